#!/usr/bin/env python3
"""Writes the shipped pick group files of data/Picks/ from picks.txt.

Usage: make_picks.py [SOURCE] [OUTPUT_FOLDER]
(defaults: picks.txt beside this script, data/Picks/ of the repository)

Each pick becomes one section of its group file: per interval the number of plucks
(RiffStrings<r>), their strings (S<f>, one digit and ","), volumes (V<f>, 3 characters
and ","), written delays (D<f>, 4 characters and ",", each from the previous pluck of
the interval) and the interval's length (D<e>); then Strings, Attack and Riffs. Lines
end with CR LF and the [Init] section with Number comes last.
"""
import os
import sys

MAX_PLUCKS = 51


class SourceError(Exception):
    pass


def parse(text):
    groups = []
    group = pick = interval = None
    spread = 6
    for number, raw in enumerate(text.splitlines(), 1):
        line = raw.split('#', 1)[0].strip()
        if not line:
            continue
        word, _, rest = line.partition(' ')
        rest = rest.strip()
        try:
            if word == 'group':
                group = {'name': rest, 'picks': []}
                groups.append(group)
                pick = interval = None
            elif word == 'pick':
                if group is None:
                    raise SourceError('pick outside a group')
                pick = {'title': rest, 'attack': 128, 'intervals': []}
                group['picks'].append(pick)
                spread = 6
                interval = None
            elif word == 'attack':
                pick['attack'] = int(rest)
            elif word == 'spread':
                spread = int(rest)
            elif word == 'interval':
                interval = {'length': int(rest), 'events': []}
                pick['intervals'].append(interval)
            else:
                time, strings, volume = line.split()
                if interval is None:
                    raise SourceError('a pluck outside an interval')
                interval['events'].append((int(time), strings, int(volume), spread))
        except (ValueError, TypeError, KeyError) as error:
            raise SourceError(f'line {number}: {raw.strip()!r}: {error}') from error
        except SourceError as error:
            raise SourceError(f'line {number}: {error}') from error
    return groups


def plucks_of(interval):
    """The plucks of an interval as (absolute time, string, volume), in time order."""
    plucks = []
    for time, strings, volume, spread in interval['events']:
        t = time
        for k, chord in enumerate(strings.split('+')):
            for j, s in enumerate(chord):
                if s not in '123456':
                    raise SourceError(f'string {s!r} in {strings!r}')
                plucks.append((t + (spread * j if '+' not in strings else 0), int(s), volume))
    plucks.sort(key=lambda p: p[0])
    return plucks


def section(number, pick):
    lines = [f'[{number}]', f'Title={pick["title"]}']
    first = 0
    steps = 0
    for r, interval in enumerate(pick['intervals'], 1):
        plucks = plucks_of(interval)
        length = interval['length']
        if not plucks or len(plucks) > MAX_PLUCKS:
            raise SourceError(f'{pick["title"]}: interval {r} has {len(plucks)} plucks')
        if plucks[-1][0] >= length:
            raise SourceError(f'{pick["title"]}: interval {r} plucks past its length {length}')
        s = v = d = ''
        previous = 0
        for time, string, volume in plucks:
            if not 0 <= volume <= 127:
                raise SourceError(f'{pick["title"]}: volume {volume}')
            delay = time - previous
            previous = time
            s += f'{string},'
            v += f'{volume:<3},'
            d += f'{delay:<4},'
        lines += [f'RiffStrings{r}={len(plucks)}', f'S{first}={s}', f'V{first}={v}', f'D{first}={d}',
                  f'D{first + len(plucks)}={length}']
        first += len(plucks) + 1
        steps += len(plucks) + 1
    lines += [f'Strings={steps}', f'Attack={pick["attack"]}', f'Riffs={len(pick["intervals"])}']
    return lines


def file_name(group):
    return 'TEST STRUM.INI' if group['name'] == 'TEST STRUM' else group['name'] + '.stm'


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    source = argv[1] if len(argv) > 1 else os.path.join(here, 'picks.txt')
    out = argv[2] if len(argv) > 2 else os.path.join(here, '..', '..', 'data', 'Picks')
    with open(source, encoding='utf-8') as f:
        groups = parse(f.read())
    os.makedirs(out, exist_ok=True)
    for group in groups:
        lines = []
        for n, pick in enumerate(group['picks']):
            lines += section(n, pick)
        lines += ['[Init]', f'Number={len(group["picks"])}']
        with open(os.path.join(out, file_name(group)), 'wb') as f:
            f.write(''.join(line + '\r\n' for line in lines).encode('utf-8'))
    print(f'{sum(len(g["picks"]) for g in groups)} picks in {len(groups)} groups written to {out}')
    return 0


if __name__ == '__main__':
    try:
        sys.exit(main(sys.argv))
    except SourceError as error:
        sys.exit(f'make_picks.py: {error}')

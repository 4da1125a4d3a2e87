#!/usr/bin/env python3
"""Writes the standard-shape file chords.dat from the readable shape list shapes.txt.

The chord types (short names, interval masks and record numbers) come from Chords.INI, so the
two shipped files cannot drift apart.  Every shape is checked before anything is written: a
shape that plays a wrong note, lacks a chord tone, needs more than four fingers or a stretch of
more than four frets stops the build with a message naming the line.

chords.dat holds one 174-byte record per chord type (little-endian, signed):
  bytes 0..121    61 words W(0)..W(60); W(0) unused; shape s (1..20) is W(3s-2), W(3s-1), W(3s).
                  Word k of a shape holds strings 2k+1 (bits 0-3 fret, bit 14 muted) and 2k+2
                  (bits 7-10 fret, bit 15 muted), frets for a chord with root A.
  bytes 122..173  13 long words L(0)..L(12); L(0) unused; L(k) gives the display order for the
                  fingered root k: field j (bits 4j..4j+3) names the shape shown in place j+1.
The program moves a shape to the root by adding root-1 to every fret and then, when the lowest
fret is 12 or more, moving it down an octave.  Display order fields are 4 bits wide, so only
shapes 1..15 can ever be named: a type holds at most 15 shapes here.

Usage: make_chords_dat.py CHORDS_INI SHAPES_TXT OUTPUT [--list]
"""

import re
import struct
import sys

RECORD_SIZE = 174
MAX_SHAPES = 15          # an order field is 4 bits wide
PLACES = 5               # display places per root
MIN_DISTINCT = 4         # different shapes every type offers at every root
STANDARD_TUNING = (8, 13, 18, 23, 27, 32)  # absolute open notes, string 1 (lowest) first
HIGHEST_FRET = 19
MAX_SPAN = 3             # highest minus lowest fretted fret of a movable shape
MAX_OPEN_FRET = 4        # highest fret of an open-position shape

NOTE_CLASSES = {
    "A": 1, "A#": 2, "BB": 2, "B": 3, "C": 4, "C#": 5, "DB": 5, "D": 6, "D#": 7, "EB": 7,
    "E": 8, "F": 9, "F#": 10, "GB": 10, "G": 11, "G#": 12, "AB": 12,
}


class DataError(Exception):
    pass


def note_class(n):
    """Folds an absolute note to 1..12 (a multiple of 12 gives 12)."""
    r = n % 12
    return 12 if r == 0 else r


# ---------------------------------------------------------------- Chords.INI

def read_profile(path):
    """Sections of an initialisation file: {section: {key: value}}, names without regard to case,
    the first section and the first key of a name winning, values trimmed."""
    sections = {}
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\r\n")
            t = line.strip()
            if t.startswith("["):
                close = t.find("]")
                name = (t[1:close] if close >= 0 else t[1:]).strip().lower()
                current = None if name in sections else sections.setdefault(name, {})
                continue
            if current is None or "=" not in line:
                continue
            key, value = line.split("=", 1)
            key = key.strip().lower()
            if not key or key.startswith(";"):
                continue
            current.setdefault(key, value.strip())
    return sections


def read_chord_types(path):
    ini = read_profile(path)
    try:
        total = int(ini["total chords"]["total"])
        raw = [ini["chord types"][str(i)] for i in range(total)]
    except (KeyError, ValueError) as e:
        raise DataError(f"{path}: chord-type table incomplete ({e})")
    types = []
    for i, value in enumerate(raw):
        parts = value.split(",")
        if len(parts) != 4:
            raise DataError(f"{path}: chord type {i} needs four comma-separated fields")
        long_name, short, mask, pointer = (p.strip() for p in parts)
        types.append({"index": i, "long": long_name, "short": short, "mask": int(mask), "record": int(pointer)})
    return types


# ---------------------------------------------------------------- shapes.txt

class Shape:
    def __init__(self, where, line_no, type_short, key, frets, flag, comment):
        self.where = where              # "file:line" for messages
        self.line_no = line_no
        self.type_short = type_short
        self.key = key                  # note class of the root the frets are written for
        self.frets = frets              # six frets, string 1 (lowest) first, None = muted
        self.open_only = flag == "open"  # an open-position chord, only at its own root
        self.nut = flag == "nut"        # movable; a standard open chord where it reaches the nut
        self.comment = comment
        self.stored = None              # frets for root A as written to the file


def parse_shapes(path):
    shapes = []
    with open(path, encoding="utf-8") as f:
        for line_no, raw in enumerate(f, 1):
            # A comment starts with '#' at the line start or after a blank ("7#9" is a name).
            parts = re.split(r"(?:^|(?<=\s))#", raw, maxsplit=1)
            text, comment = parts[0], parts[1] if len(parts) > 1 else ""
            fields = text.split()
            if not fields:
                continue
            where = f"{path}:{line_no}"
            if len(fields) not in (8, 9):
                raise DataError(f"{where}: expected 'type key f1 f2 f3 f4 f5 f6 [open]'")
            type_short, key = fields[0], fields[1].upper()
            if key not in NOTE_CLASSES:
                raise DataError(f"{where}: unknown root name '{fields[1]}'")
            frets = []
            for tok in fields[2:8]:
                if tok.lower() == "x":
                    frets.append(None)
                elif re.fullmatch(r"\d{1,2}", tok) and int(tok) <= 15:
                    frets.append(int(tok))
                else:
                    raise DataError(f"{where}: fret '{tok}' is neither x nor 0..15")
            flag = fields[8] if len(fields) == 9 else ""
            if flag not in ("", "open", "nut"):
                raise DataError(f"{where}: unknown flag '{flag}' (open or nut)")
            shapes.append(Shape(where, line_no, type_short, NOTE_CLASSES[key], frets, flag, comment.strip()))
    return shapes


# ---------------------------------------------------------------- checks

def interval_bits(mask):
    return [b for b in range(12) if mask >> b & 1]


def optional_tones(chord_type):
    """Tones a guitarist may leave out: none for chords of up to four notes; the perfect fifth
    in larger chords; also the 9th in 11th and 13th chords and the 11th in 13th chords."""
    bits = interval_bits(chord_type["mask"])
    optional = set()
    if len(bits) >= 5:
        optional.add(7)
        if chord_type["short"].endswith("11") or chord_type["short"].endswith("13"):
            optional.update({2, 5})
    return optional & set(bits)


def fingers_needed(frets):
    """Fingers a fretting hand needs for the fretted strings (fret > 0) of a fingering: the first
    finger barres every string at the lowest fret when no muted or open string lies between them;
    any other finger may cover neighbouring strings at one fret."""
    fretted = [(s, f) for s, f in enumerate(frets) if f is not None and f > 0]
    if not fretted:
        return 0
    low = min(f for _, f in fretted)

    def runs(strings, blocked):
        groups = 0
        prev = None
        for s in strings:
            if prev is None or any(blocked(t) for t in range(prev + 1, s)):
                groups += 1
            prev = s
        return groups

    barre = [s for s, f in fretted if f == low]
    count = runs(barre, lambda t: frets[t] is None or frets[t] < low)
    for fret in sorted({f for _, f in fretted if f > low}):
        strings = [s for s, f in fretted if f == fret]
        count += runs(strings, lambda t: frets[t] != fret)
    return count


def check_shape(shape, chord_type, where):
    frets = shape.frets
    sounding = [(s, f) for s, f in enumerate(frets) if f is not None]
    if len(sounding) < 2:
        raise DataError(f"{where}: a shape needs at least two sounding strings")
    wanted = set(interval_bits(chord_type["mask"]))
    heard = set()
    for s, f in sounding:
        interval = (STANDARD_TUNING[s] + f - shape.key) % 12
        if interval not in wanted:
            raise DataError(f"{where}: string {s + 1} from the bass (fret {f}) is not a tone of {chord_type['short']}")
        heard.add(interval)
    bass = (STANDARD_TUNING[sounding[0][0]] + sounding[0][1] - shape.key) % 12
    if bass != 0:
        raise DataError(f"{where}: the lowest sounding string must play the root")
    missing = wanted - heard - optional_tones(chord_type)
    if missing:
        raise DataError(f"{where}: {chord_type['short']} lacks the tones {sorted(missing)} semitones above the root")

    lowest = min(f for _, f in sounding)
    highest = max(f for _, f in sounding)
    if shape.open_only:
        if lowest != 0:
            raise DataError(f"{where}: an open-position shape needs an open string")
        if highest > MAX_OPEN_FRET:
            raise DataError(f"{where}: an open-position shape reaches beyond fret {MAX_OPEN_FRET}")
        hand = frets
    else:
        if highest - lowest > MAX_SPAN:
            raise DataError(f"{where}: a movable shape spans more than {MAX_SPAN + 1} frets")
        # Moved up the neck every sounding string is fretted.
        hand = [None if f is None else f - lowest + 1 for f in frets]
    if fingers_needed(hand) > 4:
        raise DataError(f"{where}: the shape needs more than four fingers")


def store_for_root_a(shape):
    """Frets of the shape moved to root A with its lowest fret in 0..11."""
    lowest = min(f for f in shape.frets if f is not None)
    shift = (lowest - (shape.key - 1)) % 12 - lowest
    stored = [None if f is None else f + shift for f in shape.frets]
    if max(f for f in stored if f is not None) > 15:
        raise DataError(f"{shape.where}: the shape does not fit the four-bit fret fields")
    return stored


def place(stored, root):
    """The fingering the program shows for a stored shape at a root (no capo)."""
    moved = [None if f is None else f + root - 1 for f in stored]
    if min(f for f in moved if f is not None) >= 12:
        moved = [None if f is None else f - 12 for f in moved]
    return moved


def display_order(shapes, root):
    """Five shape numbers (1-based) for the display places at a root, and how many of them
    differ.  The open-position shapes written for this root come first, then the movable shapes
    marked as open chords that reach the nut here, then the other movable shapes, each in file
    order; shapes that land on the same frets are shown once."""
    candidates = []
    for number, shape in enumerate(shapes, 1):
        frets = place(shape.stored, root)
        sounding = [f for f in frets if f is not None]
        if max(sounding) > HIGHEST_FRET:
            continue
        if shape.open_only and frets != shape.frets:
            continue
        rank = 0 if shape.open_only else 1 if shape.nut and min(sounding) == 0 else 2
        candidates.append((rank, number, tuple(frets)))
    candidates.sort(key=lambda c: (c[0], c[1]))
    order, seen = [], set()
    for _, number, frets in candidates:
        if frets not in seen:
            seen.add(frets)
            order.append(number)
    # Every place shows a shape: a type with fewer different shapes shows its first ones again
    # (an empty order field would show a shape slot that holds no shape).
    distinct = len(order)
    while order and len(order) < PLACES:
        order.append(order[len(order) - distinct])
    return order[:PLACES], distinct


# ---------------------------------------------------------------- output

def shape_words(stored):
    words = []
    for k in range(3):
        w = 0
        for half, s in enumerate((2 * k, 2 * k + 1)):
            f = stored[s]
            if f is None:
                w |= 1 << (14 + half)
            else:
                w |= f << (7 * half)
        words.append(w)
    return words


def build(types, shapes):
    by_short = {}
    for t in types:
        key = t["short"].lower()
        if key in by_short:
            raise DataError(f"short name '{t['short']}' is used twice")
        by_short[key] = t
    per_type = {t["index"]: [] for t in types}
    problems = []
    for shape in shapes:
        try:
            t = by_short.get(shape.type_short.lower())
            if t is None or t["short"] != shape.type_short:
                raise DataError(f"{shape.where}: '{shape.type_short}' is no short name of the chord-type table")
            check_shape(shape, t, shape.where)
            shape.stored = store_for_root_a(shape)
            per_type[t["index"]].append(shape)
        except DataError as e:
            problems.append(str(e))
    if problems:
        raise DataError("\n".join(problems))

    records = max(t["record"] for t in types)
    data = bytearray(RECORD_SIZE * records)
    used_records = set()
    report = []
    for t in types:
        group = per_type[t["index"]]
        if not group:
            raise DataError(f"chord type '{t['short']}' has no shapes")
        if len(group) > MAX_SHAPES:
            raise DataError(f"chord type '{t['short']}' has {len(group)} shapes; at most {MAX_SHAPES} can be shown")
        stored_forms = [tuple(s.stored) for s in group]
        for i, form in enumerate(stored_forms):
            if form in stored_forms[:i]:
                first = group[stored_forms.index(form)].line_no
                raise DataError(f"{group[i].where}: the shape of line {first} again, moved to another root")
        if not 1 <= t["record"] <= records or t["record"] in used_records:
            raise DataError(f"chord type '{t['short']}': record number {t['record']} is out of range or shared")
        used_records.add(t["record"])

        words = [0] * 61
        for s, shape in enumerate(group, 1):
            words[3 * s - 2:3 * s + 1] = shape_words(shape.stored)
        longs = [0] * 13
        orders = {}
        for root in range(1, 13):
            order, distinct = display_order(group, root)
            if distinct < MIN_DISTINCT:
                raise DataError(f"chord type '{t['short']}' has only {distinct} different shapes at root {root}")
            orders[root] = order
            longs[root] = sum(n << (4 * j) for j, n in enumerate(order))
        offset = RECORD_SIZE * (t["record"] - 1)
        struct.pack_into("<61h", data, offset, *[w - 65536 if w >= 32768 else w for w in words])
        struct.pack_into("<13i", data, offset + 122, *longs)
        report.append((t, group, orders))
    return bytes(data), report


def fret_text(frets):
    return " ".join("x" if f is None else str(f) for f in frets)


def main(argv):
    args = [a for a in argv[1:] if not a.startswith("--")]
    if len(args) != 3:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    ini_path, shapes_path, out_path = args
    try:
        types = read_chord_types(ini_path)
        data, report = build(types, parse_shapes(shapes_path))
    except (DataError, OSError) as e:
        print(f"make_chords_dat: {e}", file=sys.stderr)
        return 1
    with open(out_path, "wb") as f:
        f.write(data)
    if "--list" in argv:
        names = {v: k for k, v in NOTE_CLASSES.items() if len(k) == 1 or k[1] == "B"}
        for t, group, orders in report:
            print(f"{t['index']:2} {t['short']:8} {len(group):2} shapes")
            for root in range(1, 13):
                shown = ", ".join(fret_text(place(group[n - 1].stored, root)) for n in orders[root])
                print(f"     {names[root].capitalize():2}: {shown}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

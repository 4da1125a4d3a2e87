#!/usr/bin/env python3
"""MIDI files written by `tbn-song export`, read back by an independent reader (mido).

Usage: check_midi_export.py TBN_SONG SONGS_DIR OUT_DIR DATA_ROOT CASE

Runs one case of the table below: exports a song of SONGS_DIR (cli/tests/export) into OUT_DIR
and checks what mido reads in the file. Exit status 0 when every check holds.

The songs: twochords.tbn plays C (x32010), Am (x02210) and C again (the second C not held off)
at 120 beats per minute with one pick: the A string at 0, then the G, B and E strings together a
quarter note later (192 delay units), in a bar of 768. backing.tbn is the same song with jazz
backing and a melody of two notes (C, then E, half a bar each) on both C chords.
"""

import os
import resource
import signal
import subprocess
import sys

import mido

TICKS = 125 / 48  # file ticks per delay unit (500 to the quarter note)
NOTICE = " Copyright (C) the Guitar Tabulon developers "

# The guitar track of twochords.tbn, worked out by hand from the pick and the chords:
# (tick, kind, note, velocity); a note-on of velocity 0 ends a string that is plucked again.
HAND_WORKED_GUITAR = [
    (0, "note_on", 48, 100),  # C: A string, fret 3
    (500, "note_on", 55, 80),  # G, B, E strings a quarter note later
    (500, "note_on", 60, 80),
    (500, "note_on", 64, 80),
    (2000, "note_off", 48, 0),  # Am is held off: the C stops at its first pluck
    (2000, "note_off", 55, 0),
    (2000, "note_off", 60, 0),
    (2000, "note_off", 64, 0),
    (2000, "note_on", 45, 100),  # Am: open A string
    (2500, "note_on", 57, 80),
    (2500, "note_on", 60, 80),
    (2500, "note_on", 64, 80),
    (4000, "note_on", 45, 0),  # C again, not held off: each string ends as it is plucked again
    (4000, "note_on", 48, 100),
    (4500, "note_on", 57, 0),
    (4500, "note_on", 55, 80),
    (4500, "note_on", 60, 0),
    (4500, "note_on", 60, 80),
    (4500, "note_on", 64, 0),
    (4500, "note_on", 64, 80),
    (6000, "note_off", 48, 0),  # the end of the song
    (6000, "note_off", 55, 0),
    (6000, "note_off", 60, 0),
    (6000, "note_off", 64, 0),
]


class Failure(Exception):
    pass


def expect(what, actual, expected):
    if actual != expected:
        raise Failure(f"{what}: expected {expected!r}, got {actual!r}")


class Run:
    def __init__(self, tool, songs, out, root):
        self.tool, self.songs, self.out, self.root = tool, songs, out, root

    def export(self, song, name, *options, file_size_limit=None, status=0):
        target = os.path.join(self.out, name + ".mid")
        command = [self.tool, "export", os.path.join(self.songs, song), target, "--data-root", self.root, *options]

        def limit():
            # Writes beyond the limit fail (EFBIG) instead of stopping the program.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_size_limit, file_size_limit))

        done = subprocess.run(command, capture_output=True, text=True,
                              preexec_fn=limit if file_size_limit else None)
        if done.returncode != status:
            raise Failure(f"{' '.join(command)}: exit status {done.returncode}, expected {status}\n"
                          f"{done.stdout}{done.stderr}")
        self.stderr = done.stderr
        return target

    def read(self, song, name, *options):
        return mido.MidiFile(self.export(song, name, *options))


def timed(track, kinds=("note_on", "note_off")):
    """The track's messages of the given kinds with their absolute ticks."""
    out, tick = [], 0
    for message in track:
        tick += message.time
        if message.type in kinds:
            out.append((tick, message))
    return out


def notes(track, channel):
    events = []
    for tick, m in timed(track):
        expect("channel of a note", m.channel, channel)
        events.append((tick, m.type, m.note, m.velocity))
    return events


def end_tick(track):
    return sum(m.time for m in track)


def check_tempo_track(track, song_name, tempo=500000):
    metas = [(m.type, getattr(m, "text", None) or getattr(m, "name", None) or getattr(m, "tempo", None))
             for m in track]
    expect("tempo track", metas, [("copyright", NOTICE), ("set_tempo", tempo), ("track_name", f" {song_name} "),
                                  ("end_of_track", None)])


def check_part_header(track, channel, program, name, instrument, numerator=4, denominator=4):
    head = track[:5]
    expect("program change", (head[0].type, head[0].channel, head[0].program), ("program_change", channel, program))
    expect("time signature",
           (head[1].type, head[1].numerator, head[1].denominator, head[1].clocks_per_click,
            head[1].notated_32nd_notes_per_beat), ("time_signature", numerator, denominator, 24, 8))
    expect("track name", (head[2].type, head[2].name), ("track_name", name))
    expect("instrument name", (head[3].type, head[3].name), ("instrument_name", f" {instrument} "))
    expect("pan", (head[4].type, head[4].channel, head[4].control, head[4].value), ("control_change", channel, 10, 64))
    expect("header times", [m.time for m in head], [0] * 5)


# ---- Cases --------------------------------------------------------------------------------------


def hand_worked_guitar(run):
    """No jazz backing: a tempo track and the guitar track, whose notes are worked out by hand."""
    midi = run.read("twochords.tbn", "hand_worked")
    expect("format", midi.type, 1)
    expect("division", midi.ticks_per_beat, 500)
    expect("tracks", len(midi.tracks), 2)
    check_tempo_track(midi.tracks[0], "Two chords")
    check_part_header(midi.tracks[1], 12, 25, " Guitar ", "Acoustic Guitar (steel)")
    expect("guitar notes", notes(midi.tracks[1], 12), HAND_WORKED_GUITAR)
    expect("end of the guitar track", end_tick(midi.tracks[1]), 6000)


def smpte_division(run):
    """30 frames per second with 40 ticks a frame: division word -7640 (bytes -30 and 40)."""
    target = run.export("twochords.tbn", "smpte", "--smpte", "30", "--ticks-per-frame", "40")
    with open(target, "rb") as f:
        header = f.read(14)
    expect("header bytes", header[12:14], bytes([0x100 - 30, 40]))
    midi = mido.MidiFile(target)
    expect("division", midi.ticks_per_beat, -7640)
    # The timing changes the header only: the notes keep their ticks.
    expect("guitar notes", notes(midi.tracks[1], 12), HAND_WORKED_GUITAR)


def twelve_eight_sustained(run):
    """12/8 reads as 12/8; sustaining the last bar makes the pass one 12/8 bar (1152 units) longer."""
    plain = run.read("twochords.tbn", "twelve_eight", "--time-signature", "12/8")
    sustained = run.read("twochords.tbn", "twelve_eight_sustained", "--time-signature", "12/8", "--sustain")
    for midi in (plain, sustained):
        check_part_header(midi.tracks[1], 12, 25, " Guitar ", "Acoustic Guitar (steel)", 12, 8)
    expect("end without sustain", end_tick(plain.tracks[1]), 6000)
    expect("end with sustain", end_tick(sustained.tracks[1]), 6000 + round(1152 * TICKS))
    last = [e for e in notes(sustained.tracks[1], 12) if e[0] > 4500]
    expect("notes ended after the sustained bar", last,
           [(9000, "note_off", n, 0) for n in (48, 55, 60, 64)])


def tempo_limits(run):
    """The tempo box's limits: 0 becomes 240000, 9000000 becomes 2000000; others are kept."""
    for typed, written in (("0", 240000), ("9000000", 2000000), ("8388607", 8388607), ("750000", 750000)):
        midi = run.read("twochords.tbn", "tempo_" + typed, "--tempo", typed, "--ticks", "96")
        check_tempo_track(midi.tracks[0], "Two chords", written)
        expect("division", midi.ticks_per_beat, 96)
        expect("guitar notes", notes(midi.tracks[1], 12), HAND_WORKED_GUITAR)


def overwrite(run):
    """Saving over an existing file replaces it."""
    first = run.read("twochords.tbn", "overwrite", "--time-signature", "3/4")
    expect("first signature", first.tracks[1][1].numerator, 3)
    second = run.read("twochords.tbn", "overwrite", "--time-signature", "7/8", "--tracks", "guitar")
    expect("replaced signature", (second.tracks[1][1].numerator, second.tracks[1][1].denominator), (7, 8))
    expect("replaced file", len(second.tracks), 2)


def failed_save_keeps_the_old_file(run):
    """A file that cannot be written whole is reported and the file that was there stays as it was."""
    target = run.export("backing.tbn", "kept", "--tracks", "guitar,jazz,melody", "--seed", "3")
    with open(target, "rb") as f:
        before = f.read()
    run.export("twochords.tbn", "kept", file_size_limit=64, status=1)
    if "kept.mid cannot be written" not in run.stderr:
        raise Failure("no report of the failed save: " + run.stderr)
    with open(target, "rb") as f:
        expect("the old file", f.read(), before)
    leftovers = [n for n in os.listdir(os.path.dirname(target)) if n.startswith("kept.mid") and n != "kept.mid"]
    expect("temporary files left", leftovers, [])


def jazz_and_melody(run):
    """All three parts: tracks in the order guitar, jazz, melody, each on its channel."""
    midi = run.read("backing.tbn", "backing", "--tracks", "melody,jazz,guitar", "--seed", "11")
    expect("tracks", len(midi.tracks), 4)
    check_tempo_track(midi.tracks[0], "With backing")
    check_part_header(midi.tracks[1], 12, 25, " Guitar ", "Acoustic Guitar (steel)")
    check_part_header(midi.tracks[2], 13, 48, " Jazz ", "String Ensemble 1")
    check_part_header(midi.tracks[3], 14, 73, " Melody ", "Flute")
    expect("guitar notes", notes(midi.tracks[1], 12), HAND_WORKED_GUITAR)

    # Jazz: chord tones above 56 (C E G for C, A C E for Am), the root first at every chord.
    jazz = notes(midi.tracks[2], 13)
    starts = [(t, n) for t, kind, n, v in jazz if kind == "note_on" and v > 0]
    tones = {0: {60, 64, 67}, 2000: {57, 60, 64}, 4000: {60, 64, 67}}
    for t, n in starts:
        chord = max(c for c in tones if c <= t)
        if n not in tones[chord]:
            raise Failure(f"jazz note {n} at {t} is not a tone of the chord at {chord}")
    for chord, root in ((0, 60), (2000, 57), (4000, 60)):
        expect(f"first jazz note of the chord at {chord}", [s for s in starts if s[0] >= chord][0], (chord, root))
    expect("end of the jazz line", max(t for t, *_ in jazz), 6000)

    # Melody: C and E, half a bar each, on both C chords; the Am has none.
    melody = notes(midi.tracks[3], 14)
    expect("melody notes", [(t, n) for t, kind, n, v in melody if kind == "note_on" and v > 0],
           [(0, 60), (1000, 64), (4000, 60), (5000, 64)])
    expect("melody ends", [(t, n) for t, kind, n, v in melody if kind == "note_off"][:2], [(1000, 60), (2000, 64)])

    # The same seed gives the same file.
    again = run.export("backing.tbn", "backing_again", "--tracks", "guitar,jazz,melody", "--seed", "11")
    with open(os.path.join(run.out, "backing.mid"), "rb") as a, open(again, "rb") as b:
        expect("the file of the same seed", a.read() == b.read(), True)


def cell_range(run):
    """A range of cells: Am and C, from the start of the file."""
    midi = run.read("twochords.tbn", "range", "--range", "2-3")
    guitar = notes(midi.tracks[1], 12)
    expect("first notes", guitar[:4], [(0, "note_on", 45, 100), (500, "note_on", 57, 80), (500, "note_on", 60, 80),
                                       (500, "note_on", 64, 80)])
    expect("end of the range", end_tick(midi.tracks[1]), 4000)


CASES = {f.__name__: f for f in (hand_worked_guitar, smpte_division, twelve_eight_sustained, tempo_limits, overwrite,
                                 failed_save_keeps_the_old_file, jazz_and_melody, cell_range)}


def main(argv):
    if len(argv) != 6 or argv[5] not in CASES:
        print(__doc__ + "\nCases: " + ", ".join(CASES), file=sys.stderr)
        return 2
    tool, songs, out, root, case = argv[1:]
    os.makedirs(out, exist_ok=True)
    try:
        CASES[case](Run(tool, songs, out, root))
    except Failure as failure:
        print(f"{case}: {failure}", file=sys.stderr)
        return 1
    print(f"{case}: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

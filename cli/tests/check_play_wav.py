"""Runs "tbn-chords play ... --wav FILE" and checks the WAV file it writes with Python's own reader.

  check_play_wav.py EXE WAV ONSET_MS SECONDS ARGS [REFERENCE_ARGS]

ARGS are the play arguments separated by "|" (the WAV path is added as --wav). The file must be
16-bit stereo PCM at 44.1 kHz, silent up to the first note at ONSET_MS (within two synthesizer
blocks), clearly sounding just after it, and SECONDS long (the pass and its release). With
REFERENCE_ARGS, a second run with those arguments must write a different sound.
"""

import array
import os
import subprocess
import sys
import wave

RATE = 44100
# The synthesizer starts a note on the 64-frame block boundary nearest its time, and the note's
# attack takes a moment to rise above QUIET: two blocks of leeway.
ONSET_LEEWAY_MS = 2 * 64 * 1000.0 / RATE
QUIET = 3  # sample values (of 32767) that still count as silence
LOUD = 1000  # the first 100 ms of a strum reach at least this


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def play(exe, args, path):
    if os.path.exists(path):
        os.remove(path)
    command = [exe] + args.split("|") + ["--wav", path]
    run = subprocess.run(command, capture_output=True, text=True)
    print(" ".join(command))
    print("exit status", run.returncode)
    print("stdout:", run.stdout)
    print("stderr:", run.stderr)
    if run.returncode != 0:
        fail("tbn-chords play failed")
    if "Played " not in run.stdout:
        fail("no report of what was played")
    with wave.open(path, "rb") as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getcomptype()) != (2, 2, RATE, "NONE"):
            fail("not 16-bit stereo PCM at 44.1 kHz: %r" % (w.getparams(),))
        frames = w.getnframes()
        samples = array.array("h", w.readframes(frames))
    if sys.byteorder != "little":
        samples.byteswap()
    if len(samples) != 2 * frames:
        fail("the data chunk is shorter than the header says")
    return samples, frames


def main():
    exe, path, onset_ms, seconds, args = sys.argv[1:6]
    onset_ms = float(onset_ms)
    seconds = float(seconds)
    samples, frames = play(exe, args, path)

    first = next((i // 2 for i, v in enumerate(samples) if abs(v) > QUIET), None)
    if first is None:
        fail("the file is silent")
    first_ms = first * 1000.0 / RATE
    print("first sound at %.2f ms, expected %.2f ms; %d frames (%.3f s)" % (first_ms, onset_ms, frames, frames / RATE))
    if abs(first_ms - onset_ms) > ONSET_LEEWAY_MS:
        fail("the first note starts at %.2f ms, not at %.2f ms" % (first_ms, onset_ms))
    after = samples[2 * first : 2 * (first + RATE // 10)]
    if max(abs(v) for v in after) < LOUD:
        fail("the first 100 ms after the onset are too quiet")
    # The pass, then one second of release, rendered in chunks of 1024 frames.
    if not (seconds <= frames / RATE <= seconds + 1024.0 / RATE + 1e-9):
        fail("the sound lasts %.3f s, not %.3f s" % (frames / RATE, seconds))
    tail = samples[-2 * (RATE // 20) :]
    if max(abs(v) for v in tail) > LOUD // 10:
        fail("the sound has not died away at the end")

    if len(sys.argv) > 6:
        reference, _ = play(exe, sys.argv[6], path + ".reference.wav")
        if reference == samples:
            fail("the reference arguments gave the same sound")
    print("ok")


if __name__ == "__main__":
    main()

// Feeds any bytes as chords.dat: every chord type of a small table points at one of the records
// the bytes make up (or beyond them), and every shape of every record is read at every root and
// capo. No read may leave a record, and every fret read back lies in the range a shape can give.
#include "chordfiler.h"
#include "chordseeker.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    clsChordSeeker &finder = clsInit().GetSeeker();
    ChordFiler filer(finder);
    // The first byte picks how many records the types claim, the rest is the file.
    const int claimed = data[0] % 8;
    filer.NumberChordTypes = 4;
    for (int t = 0; t < 4; ++t) {
        filer.setChordClassInteger(t, 145);
        filer.setChordClassPointer(t, int16_t(1 + (t + claimed) % 6));
    }
    // Copied so that the reader sees exactly the bytes it is given and nothing after them.
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    QString error;
    const bool open = filer.setShapeData(QStringLiteral("chords.dat"), bytes, &error);
    if (!open && error.isEmpty())
        __builtin_trap();
    for (int capo : {0, 5, 12}) {
        (void)finder.SetCapoFretPosition(capo);
        for (int t = -1; t <= 4; ++t) {
            for (int root = -1; root <= 13; ++root) {
                const bool read = filer.GetChordFile(int16_t(t), int16_t(root));
                if (read && !open)
                    __builtin_trap();
                for (int place = 0; place <= 6; ++place) {
                    clsExpertChord held;
                    if (!filer.GetChord(place, held))
                        continue;
                    for (int s = 1; s <= 6; ++s) {
                        const int f = held.FretHeld(s);
                        if (f != -2 && (f < -12 || f > 26))
                            __builtin_trap();
                    }
                }
            }
        }
    }
    (void)finder.SetCapoFretPosition(0);
    return 0;
}

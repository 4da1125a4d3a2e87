// Feeds any bytes as Tuning.ini (from a file, as start-up reads it) through FillTuningTypes and
// ReadPresetTuning for every listed tuning. A refused preset must leave the finder unchanged.
#include "chordseeker.h"
#include "stringtable.h"
#include "systemlists.h"
#include "tuningpresets.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so each input overwrites the same file, which is then read by path as start-up reads
    // it.
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("Tuning.ini"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    static const StringTable strings;
    clsChordSeeker &finder = clsInit().GetSeeker();
    TuningList list;
    QString error;
    // A refused file must come with a description, and it ends the run.
    if (!SystemLists(strings).FillTuningTypes(path, &list, &error)) {
        if (error.isEmpty())
            __builtin_trap();
        return 0;
    }
    // Titles and numbers are parallel lists, so their sizes must match.
    if (list.titles.size() != list.numbers.size())
        __builtin_trap();
    GuitarTuningPresets tuning;
    for (int32_t n : list.numbers) {
        // Open strings 1 to 7 are kept before the read; entry 7 carries the tuning number, as the
        // check after a successful read expects.
        int16_t before[7];
        for (int s = 1; s <= 7; ++s)
            before[s - 1] = finder.OpenString(s);
        if (!tuning.ReadPresetTuning(path, n, finder, &error)) {
            for (int s = 1; s <= 7; ++s) {
                if (finder.OpenString(s) != before[s - 1])
                    __builtin_trap();
            }
        } else if (finder.OpenString(7) != n) {
            __builtin_trap();
        }
        // Each listed number must be found again in the list.
        if (GuitarTuningPresets::FindListIndex(list, n) < 0)
            __builtin_trap();
    }
    return 0;
}

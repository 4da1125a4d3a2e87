// Feeds any bytes as Chords.INI through FillChordData and AddScales (from a file, as start-up
// reads it), then uses whatever table came out: names, identification, scale listing.
#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "stringtable.h"
#include "systemlists.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Static, so every input rewrites one file in one temporary folder that lasts for the whole
    // run.
    static QTemporaryDir dir;
    static const QString path = dir.filePath(QStringLiteral("Chords.INI"));
    {
        // The block closes the file, so all the bytes are written before FillChordData reads it.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            __builtin_trap();
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    // Built once, with twelve note names under ids 501 to 611 in steps of 10.
    static const StringTable strings = [] {
        StringTable t;
        (void)t.parse("501 \"A\"\n511 \"Bb\"\n521 \"B\"\n531 \"C\"\n541 \"C#\"\n551 \"D\"\n561 \"Eb\"\n571 \"E\"\n"
                      "581 \"F\"\n591 \"F#\"\n601 \"G\"\n611 \"Ab\"\n");
        return t;
    }();
    clsChordSeeker &finder = clsInit().GetSeeker();
    ChordFiler filer(finder);
    SystemLists lists(strings);
    QString error;
    const bool table = lists.FillChordData(filer, path, &error);
    if (!table && error.isEmpty())
        __builtin_trap(); // a fault always comes with a description
    ScaleList scales;
    const bool scaleList = lists.AddScales(filer, true, path, &scales, &error);
    if (scaleList && scales.names.size() != scales.itemData.size())
        __builtin_trap();

    ChordObject chords(filer, finder, strings);
    // Task 3 is the Chord matcher, so FindChord also fills the found-chords list.
    chords.setTaskSource([] { return 3; });
    for (int t = 0; t < filer.usableTypes(); ++t) {
        (void)filer.LongName(t);
        (void)filer.ChrdTypeByStr(filer.ShortName(t));
    }
    for (int n = -2; n <= 22; ++n)
        (void)filer.IntervalName(n);
    for (int s = 1; s <= 6; ++s) {
        // Notes 13, 18, 23, 28, 33 and 38 for strings 1 to 6, all of them sounding.
        chords.setNote(s, int16_t(8 + 5 * s));
        chords.setMute(s, 0);
    }
    QString message;
    bool success = false;
    chords.FindChord(message, success, false);
    // Identified once with all six strings and once without the lowest.
    chords.FindChord(message, success, true);
    // Only the first scale's item data is matched; the loop just passes over an empty list.
    for (int32_t item : scales.itemData) {
        chords.MatchChords(1, item, true);
        (void)chords.DisplayScaleMatch();
        break;
    }
    return 0;
}

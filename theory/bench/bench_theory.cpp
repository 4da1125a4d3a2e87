// Speed of chord identification and of reading the chord and tuning tables at start-up.
//   bench_theory                 (reads the shipped data folder, or TBN_SOURCE_DATA_DIR)
#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "shippeddata.h"
#include "stringtable.h"
#include "systemlists.h"
#include "tuningpresets.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Converts the Latin-1 name and resolves it with shippedFile; every table path in these benchmarks
// goes through here.
QString dataFile(const char *name)
{
    return shippedFile(QString::fromLatin1(name));
}

// The shipped tables when they are there, otherwise a built-in table of common chord types.
struct Tables
{
    // filer is built on finder, which works because finder is declared first and members are
    // initialised in declaration order.
    Tables() : finder(clsInit().GetSeeker()), filer(finder)
    {
        (void)finder.SetNumberFrets(19);
        // SetFretboardNotes runs only after the fret count and all six open strings are set.
        const int open[6] = {8, 13, 18, 23, 27, 32};
        for (int s = 1; s <= 6; ++s)
            (void)finder.SetOpenString(s, open[s - 1]);
        (void)finder.SetFretboardNotes();
        // The string table is loaded before SystemLists, which is built on it.
        QString error;
        (void)strings.load(dataFile("Strings.txt"), &error);
        SystemLists lists(strings);
        // The built-in table is used when Chords.INI is missing or FillChordData fails.
        if (QFile::exists(dataFile("Chords.INI")) && lists.FillChordData(filer, dataFile("Chords.INI"), &error)) {
            source = "shipped Chords.INI";
        } else {
            const int masks[] = {145, 657, 1169, 2193, 661,  1681, 2705, 149, 133,  161, 1173, 4241, 2225, 3233,
                                 137, 649, 1161, 2185, 1165, 653,  1673, 273, 1297, 785, 337,  1313, 73};
            // n is 27, within ChordFiler::Capacity, so none of the setters below is ignored.
            const int n = int(sizeof masks / sizeof masks[0]);
            for (int t = 0; t < n; ++t) {
                filer.setLongName(t, QStringLiteral("type %1").arg(t));
                filer.setShortName(t, QStringLiteral("t%1").arg(t));
                filer.setChordClassInteger(t, int16_t(masks[t]));
            }
            // Makes usableTypes count exactly these types; their FilePointer stays 0, so they have
            // no shape record.
            filer.NumberChordTypes = int16_t(n);
            source = "built-in table";
        }
        // Note names become placeholders in both cases.
        for (int i = 1; i <= 12; ++i)
            filer.setNotes(i, QStringLiteral("N%1").arg(i));
    }
    clsChordSeeker &finder;
    StringTable strings;
    ChordFiler filer;
    const char *source = "";
};

// The tables and the chord are set up outside the timed loop, so only FindChord is measured.
void BM_FindChordSixStrings(benchmark::State &state)
{
    Tables t;
    ChordObject chords(t.filer, t.finder, t.strings);
    const int notes[6] = {8, 15, 20, 24, 27, 32}; // E major, all six strings
    for (int s = 1; s <= 6; ++s) {
        chords.setNote(s, int16_t(notes[s - 1]));
        chords.setMute(s, 0);
    }
    QString message;
    bool success = false;
    for (auto _ : state) {
        chords.FindChord(message, success, false);
        benchmark::DoNotOptimize(success);
    }
    state.SetLabel(t.source);
    // The number of chords found by the last run.
    state.counters["found"] = double(chords.foundChords().size());
}
BENCHMARK(BM_FindChordSixStrings);

void BM_MatchChordsScale(benchmark::State &state)
{
    Tables t;
    ChordObject chords(t.filer, t.finder, t.strings);
    for (auto _ : state) {
        // 4097 is 4096 + 1, so the product repeats the twelve mask bits in bits 12..23, the
        // doubled form MatchChordTypes expects.
        benchmark::DoNotOptimize(chords.MatchChords(4, 2741 * 4097, true));
    }
    state.SetLabel(t.source);
    state.counters["found"] = double(chords.foundChords().size());
}
BENCHMARK(BM_MatchChordsScale);

// Start-up reading of Chords.INI (types, intervals, scales), chords.dat and Tuning.ini with the
// first preset.
void BM_StartupTables(benchmark::State &state)
{
    // The benchmark is skipped, naming the first file that is missing.
    for (const char *name : {"Chords.INI", "chords.dat", "Tuning.ini", "Strings.txt"}) {
        if (!QFile::exists(dataFile(name))) {
            state.SkipWithError((QStringLiteral("missing ") + dataFile(name)).toLocal8Bit().constData());
            return;
        }
    }
    // The finder and string table are built once; each iteration reads the tables into fresh
    // objects.
    Tables t;
    for (auto _ : state) {
        ChordFiler filer(t.finder);
        SystemLists lists(t.strings);
        QString error;
        ScaleList scales;
        TuningList tunings;
        GuitarTuningPresets tuning;
        // Tuning types come first because the preset is read by the first tuning number; && stops
        // at the first failing step, whose description is left in error.
        const bool ok = lists.FillTuningTypes(dataFile("Tuning.ini"), &tunings, &error) &&
                        tuning.ReadPresetTuning(dataFile("Tuning.ini"), tunings.numbers.value(0), t.finder, &error) &&
                        filer.OpenShapeFile(dataFile("chords.dat"), &error) &&
                        lists.FillChordData(filer, dataFile("Chords.INI"), &error) &&
                        lists.AddScales(filer, true, dataFile("Chords.INI"), &scales, &error);
        if (!ok) {
            state.SkipWithError(error.toLocal8Bit().constData());
            return;
        }
        benchmark::DoNotOptimize(scales);
    }
}
// Results are reported in microseconds.
BENCHMARK(BM_StartupTables)->Unit(benchmark::kMicrosecond);

} // namespace

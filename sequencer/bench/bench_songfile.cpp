// Opening and saving a big song: 105 stored chords with melodies, 2,000 cells and a dozen picks,
// through the program's SequenceSaverClass (file read or written included).
#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "shippeddata.h"
#include "songworkspace.h"
#include "stringtable.h"
#include "systemlists.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kChords = 105;
constexpr int kCells = 2000;
constexpr int kPicks = 12;

// Builds the song once in a temporary folder, then saves it to, or reads it back from, big.tbn in
// that folder.
class BigSong
{
public:
    BigSong()
    {
        const QDir data = shippedDataFolder();
        // Any failure loading the shipped strings or chord types, or making the temporary folder,
        // aborts, since no benchmark can run without them.
        if (!strings.load(data.filePath(QStringLiteral("Strings.txt"))) || !filer.setDefaultNoteNames(strings) ||
            !SystemLists(strings).FillChordData(filer, data.filePath(QStringLiteral("Chords.INI")), nullptr) ||
            !folder.isValid())
            std::abort();
        // The workspace reads picks from the shipped Picks folder and uses the temporary folder
        // for its other two folders.
        workspace = std::make_unique<SongWorkspace>(
            strings, filer, chords, finder,
            SongWorkspace::Folders{data.filePath(QStringLiteral("Picks")), folder.path(), folder.path()});
        build();
        file = QDir(folder.path()).filePath(QStringLiteral("big.tbn"));
    }

    bool save()
    {
        // The file name is set on every save, so the song always goes to big.tbn in the temporary
        // folder.
        workspace->sequence().Filename = file;
        return workspace->saver().Save();
    }
    bool open() { return workspace->saver().Retrieve(file); }

private:
    void build()
    {
        // Each slot gets frets (k + s) % 5, in 0..4, notes equal to the open string plus that
        // fret, and eight melody notes between 40 and 63.
        for (int k = 1; k <= kChords; ++k) {
            chords.setSelection(k);
            chords.setRoot(k);
            chords.setName(QStringLiteral("m7"));
            for (int s = 1; s <= 6; ++s) {
                chords.setFret(s, int16_t((k + s) % 5));
                chords.setNote(s, int16_t(finder.OpenString(s) + (k + s) % 5));
                chords.setInterval(s, int16_t(s));
            }
            auto melody = std::make_shared<clsNotes>();
            for (int n = 0; n < 8; ++n)
                melody->AddNote(int16_t(40 + (k + n) % 24), true);
            chords.putMelodyNotes(melody);
        }
        chords.setCount(kChords);
        chords.setLastChord(kChords);
        chords.setSelection(0);

        PickSequenceClass &picks = workspace->picks();
        int32_t keys[kPicks];
        // Each of the twelve picks has twelve steps, with strings cycling 1..6 twice, 24 units
        // apart and -768 on the last step.
        for (int p = 0; p < kPicks; ++p) {
            keys[p] = picks.addToStrumCollection();
            picks.setStrumName(QStringLiteral("Pick %1").arg(p));
            for (int i = 0; i < 12; ++i) {
                picks.setStrings(i, int16_t(1 + i % 6));
                picks.setDelay(i, i == 11 ? -768 : 24);
                picks.setVolume(i, 90);
            }
            picks.processAttack(false);
            picks.setInSequence(true);
        }
        SequenceClass &song = workspace->sequence();
        for (int i = 1; i <= kCells; ++i) {
            song.setPointer(int16_t(i));
            // Cell i uses chord 1 + i % 105, which covers 1..105 (cell 105 wraps to chord 1), and
            // pick keys[i % 12].
            song.setChordNumber(int16_t(1 + i % kChords));
            song.setStrumChoice(keys[i % kPicks]);
        }
        song.Last = kCells;
        song.setPointer(0);
    }

    StringTable strings;
    clsChordSeeker &finder = clsInit().GetSeeker();
    ChordFiler filer{finder};
    ChordObject chords{filer, finder, strings};
    QTemporaryDir folder;
    std::unique_ptr<SongWorkspace> workspace;
    QString file;
};

// Built on the first call and shared by both benchmarks, so the song is made only once.
BigSong &song()
{
    static BigSong big;
    return big;
}

void BM_SaveSong(benchmark::State &state)
{
    for (auto _ : state) {
        if (!song().save())
            state.SkipWithError("the song was not saved");
    }
}
BENCHMARK(BM_SaveSong)->Unit(benchmark::kMillisecond);

void BM_OpenSong(benchmark::State &state)
{
    // Saving first makes the file exist whichever benchmark runs first.
    if (!song().save())
        state.SkipWithError("the song was not saved");
    for (auto _ : state) {
        if (!song().open())
            state.SkipWithError("the song was not opened");
    }
}
BENCHMARK(BM_OpenSong)->Unit(benchmark::kMillisecond);

} // namespace

// Exporting a song of 500 cells with its guitar, jazz and melody tracks, from building the file
// to the finished file on disk.
#include "exportrig.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// Number of song cells, about a quarter of them flagged.
constexpr int kCells = 500;

class BigExport : public ExportRig
{
public:
    // The constructor aborts instead of asserting, as a benchmark has no test failure to report a
    // broken rig.
    BigExport()
    {
        if (!ready || !folder.isValid())
            std::abort();
        // Twelve chords with a four-note melody each; picks of a bar and of half a bar.
        for (int16_t k = 1; k <= 12; ++k) {
            // Chord k has six notes each raised by k and a second value 1 + (k - 1) % 12, which
            // for k = 1 to 12 is k itself.
            FakeChord chord = chordOf(
                {int16_t(8 + k), int16_t(13 + k), int16_t(18 + k), int16_t(23 + k), int16_t(27 + k), int16_t(32 + k)},
                int16_t(1 + (k - 1) % 12));
            for (int n = 0; n < 4; ++n)
                chord.melody.push_back({int16_t(20 + k + n), float(180 * n), 180.0f});
            chords.slotTable[k] = chord;
        }
        picks.picks[1] = strum(24);
        picks.picks[2] = {{1, 0, 100}, {4, 96, 80}, {5, 0, 80}, {6, 0, 80}, {2, 96, 90}, {1, -384, 0}};
        for (int i = 1; i <= kCells; ++i)
            song.add(int16_t(1 + i % 12), 1 + i % 2, i % 4 == 1);
        player->JazzSequence = true;
        player->MelodySequence = true;
        file = QDir(folder.path()).filePath(QStringLiteral("big.mid"));
    }
    // Each call runs from InitMidi through the choices to the saved file, so every timed iteration
    // covers building and writing.
    bool exportSong()
    {
        midi->InitMidi();
        midi->selectWholeSong();
        MidiExportChoices choices;
        choices.jazz = choices.melody = true;
        choices.sustainLastBar = true;
        midi->applyChoices(choices);
        midi->ApplyChanges();
        return midi->MidiFileSave(file);
    }

    QTemporaryDir folder;
    QString file;
};

void BM_ExportSongOf500CellsWithThreeTracks(benchmark::State &state)
{
    BigExport song;
    for (auto _ : state) {
        if (!song.exportSong())
            state.SkipWithError("the file could not be written");
    }
    // Counts the events of tracks 2 to 4 as left by the last export.
    state.counters["events"] = double(song.midi->file().track(2).size() + song.midi->file().track(3).size() +
                                      song.midi->file().track(4).size());
}
BENCHMARK(BM_ExportSongOf500CellsWithThreeTracks)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // The Qt application exists for the whole benchmark run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Queuing one pass of a long sequence: the whole song is queued before much of it has sounded.

#include "mciclass.h"
#include "midioutput.h"
#include "playbackfakes.h"
#include "recordingbackend.h"
#include "sequenceclass.h"
#include "stringtable.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void BM_QueueSequencePass(benchmark::State &state)
{
    // The first argument is the number of cells; a non-zero second argument turns backing and
    // melody playback on.
    const int cells = int(state.range(0));
    const bool jazz = state.range(1) != 0;
    FakeChords chords;
    for (int16_t slot = 1; slot <= 12; ++slot) {
        FakeChord chord;
        // Roots run 2..12 for slots 1..11 and wrap to 1 for slot 12.
        chord.root = int16_t((slot % 12) + 1);
        chords.slotTable[slot] = chord;
    }
    FakePicks picks;
    picks.picks[1] = strum(4);
    // Pick 2 sounds five plucks over delays 0+192+96+96+192 = 576 units, and the final (1, -768,
    // 0) step closes its interval.
    picks.picks[2] = {{1, 0, 100}, {4, 192, 90}, {2, 96, 90}, {3, 96, 90}, {1, 192, 90}, {1, -768, 0}};
    FakeEnvironment env;
    env.task = 5;
    env.sequencer = true;
    StringTable strings;
    auto catalogue = std::make_unique<tbn::playback::RecordingCatalogue>();
    MIDIOutput output(std::move(catalogue));
    MCIClass player(output, strings);
    player.setChords(&chords);
    player.setPicks(&picks);
    player.setEnvironment(&env);
    SequenceClass sequence(&chords, &picks, strings);
    player.setSequence(&sequence);
    for (int p = 1; p <= cells; ++p) {
        sequence.setPointer(int16_t(p));
        // Cell p takes chord p % 12 + 1 and alternates picks 2 and 1, so cell 1 uses chord 2 and
        // pick 2.
        sequence.setChordNumber(int16_t(p % 12 + 1));
        sequence.setStrumChoice(p % 2 + 1);
    }
    sequence.Last = int16_t(cells);
    sequence.setStart(1);
    sequence.setFinish(int16_t(cells));
    player.JazzSequence = jazz;
    player.MelodySequence = jazz;
    player.OpenOutputDevice();
    for (auto _ : state) {
        player.MidiRequested = true;
        player.PlaySequence(false); // real waits included: the 1 ms before the queue first starts
        // Silencing the output is kept out of the timing, so each iteration measures only the
        // queuing of one pass.
        state.PauseTiming();
        player.SilenceOutput();
        state.ResumeTiming();
    }
    state.counters["cells"] = cells;
}

// Both runs use 500 cells, one plain and one with backing and melody on.
BENCHMARK(BM_QueueSequencePass)->Args({500, 0})->Args({500, 1})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

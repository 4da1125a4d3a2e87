// Speed and memory of the chord finder: the full automatic search of every root for nine chord
// types, and the memory of a result list of 100000 fingerings.
#include "chordseeker.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>

namespace {

// Heap in use, small blocks and separately mapped large ones.
std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

constexpr int kMasks[] = {145, 137, 1169, 1161, 2193, 73, 273, 1173, 1685};
constexpr int kTuning[] = {8, 13, 18, 23, 27, 32};

std::size_t SeekerBytes = 0;    // heap taken by the seeker and its search engine, measured at start
std::size_t HeapWithSeeker = 0; // heap in use right after that, with an empty result list

void Check(FinderStatus status, benchmark::State &state)
{
    if (status != FinderStatus::Ok)
        state.SkipWithError(FinderStatusText(status));
}

clsChordSeeker &StandardGuitar(benchmark::State &state)
{
    clsChordSeeker &seeker = clsInit().GetSeeker();
    Check(seeker.SetNumberFrets(19), state);
    for (int s = 1; s <= 6; ++s)
        Check(seeker.SetOpenString(s, kTuning[s - 1]), state);
    Check(seeker.SetFretboardNotes(), state);
    Check(seeker.SetCapoFretPosition(0), state);
    seeker.SetExpertFormSearch(false);
    // The most the 16-bit limit holds; every chord of the sweep has far fewer fingerings, so the
    // search is exhaustive as with any larger limit.
    Check(seeker.SetMaxAutoChords(32767), state);
    return seeker;
}

// 108 searches: roots 1..12 of nine chord types, each from an empty list, all ten passes.
void BM_AutomaticSweep(benchmark::State &state)
{
    clsChordSeeker &seeker = StandardGuitar(state);
    std::int64_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (int mask : kMasks) {
            for (int root = 1; root <= 12; ++root) {
                Check(seeker.InitChord(root, mask), state);
                Check(seeker.SetFretboardChordNotes(), state);
                seeker.InitExpertResult();
                Check(seeker.Search(), state);
                found += seeker.NumberExpertChords();
            }
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["fingerings"] = static_cast<double>(found);
    state.counters["searches"] = 108;
}
BENCHMARK(BM_AutomaticSweep)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One search for the five chord pictures, as the library chords task does it.
void BM_FivePictures(benchmark::State &state)
{
    clsChordSeeker &seeker = StandardGuitar(state);
    Check(seeker.SetMaxAutoChords(5), state);
    Check(seeker.InitChord(4, 1169), state);
    Check(seeker.SetFretboardChordNotes(), state);
    for (auto _ : state) {
        seeker.InitExpertResult();
        Check(seeker.Search(), state);
        benchmark::DoNotOptimize(seeker.NumberExpertChords());
    }
}
BENCHMARK(BM_FivePictures)->Unit(benchmark::kMicrosecond);

// Heap held by a result list of 100000 distinct fingerings (plus the seeker itself).
void BM_ResultListMemory(benchmark::State &state)
{
    clsChordSeeker &seeker = StandardGuitar(state);
    for (auto _ : state) {
        seeker.InitExpertResult();
        clsExpertChord chord;
        for (int i = 0; i < 100000; ++i) {
            int rest = i;
            for (int s = 1; s <= 6; ++s) {
                Check(chord.SetFretHeld(s, rest % 7 - 1), state);
                rest /= 7;
            }
            Check(seeker.AddExpertChord(chord), state);
        }
    }
    // the list keeps its capacity when emptied, so the figure is the same on every repetition
    state.counters["fingerings"] = seeker.NumberExpertChords();
    state.counters["list_bytes"] = static_cast<double>(HeapInUse() - HeapWithSeeker);
    state.counters["seeker_bytes"] = static_cast<double>(SeekerBytes);
    seeker.InitExpertResult();
}
BENCHMARK(BM_ResultListMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Measure the seeker before any list grows: creation plus one exhaustive search of a chord
    // with few fingerings, then an emptied list.
    const std::size_t before = HeapInUse();
    {
        clsChordSeeker &seeker = clsInit().GetSeeker();
        (void)seeker.SetNumberFrets(19);
        (void)seeker.InitChord(1, 1);
        (void)seeker.SetFretboardChordNotes();
        (void)seeker.SetMaxAutoChords(1);
        (void)seeker.Search();
        seeker.InitExpertResult();
    }
    HeapWithSeeker = HeapInUse();
    SeekerBytes = HeapWithSeeker - before;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

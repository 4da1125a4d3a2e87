// Timing and memory of the MIDI output control with the built-in synthesizer.
//
//   bench_playback                         all figures
//   bench_playback --benchmark_filter=Rss  memory only
//
// Timing: a passage at 240 beats per minute (tempo adjustment +100 %) with 48 plucks a bar; each
// pluck a note-on, re-plucks preceded by a velocity-0 note-on at the same time, times in delay
// units converted to milliseconds as the engine does. The error of each MessageSent against its
// scheduled time is taken on the offline render clock (where the message reaches the
// synthesizer) and, in the real-time variant, on the wall clock of the owner thread when the
// signal arrives there (a render thread paced like a sound card with 128-frame periods).

#include "midioutput.h"
#include "synthbackend.h"
#include "systemdevices.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace tbn::playback;

namespace {

constexpr double kMsPerDelayUnit = 2.60416666666667;
// 8 bars of 48 plucks make 384 plucks; each of the 378 after the first six also gets a velocity-0
// note-on, which makes 762 messages.
constexpr int kBars = 8;
constexpr int kPlucksPerBar = 48;
constexpr float kTempo240 = 100.0f; // 240 beats per minute

QCoreApplication &app()
{
    // Function-local statics build one QCoreApplication on first use and share it across every
    // benchmark; argc and argv stay alive as long as it does.
    static int argc = 1;
    static char name[] = "bench_playback";
    static char *argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

// Queues the passage; returns the number of messages.
int queuePassage(MIDIOutput &output)
{
    int count = 0;
    // 768 / 48 = 16 units, that is 16 × 2.604… ≈ 41.67 ms between plucks before the tempo
    // adjustment.
    const int unitsPerPluck = 768 / kPlucksPerBar;
    int lastNote[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kBars * kPlucksPerBar; ++i) {
        const double time = i * unitsPerPluck * kMsPerDelayUnit;
        const int string = i % 6;
        // The strings cycle 0 to 5, and each string's note steps through three values every six
        // plucks. For example, i = 7 is string 1 and note 40 + 5 + 1 = 46.
        const int note = 40 + string * 5 + (i / 6) % 3;
        // The first pluck on a string has no earlier note, so nothing is ended.
        if (lastNote[string] != 0) {
            output.queue(time, 0x9C, static_cast<quint8>(lastNote[string]), 0, string);
            ++count;
        }
        output.queue(time, 0x9C, static_cast<quint8>(note), 100, 128 + string);
        lastNote[string] = note;
        ++count;
    }
    return count;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // Nearest rank: with 762 values, p = 99 gives ceil(754.38) − 1 = index 754, and p = 100 gives
    // the last index, the maximum.
    const auto at = static_cast<std::size_t>(std::ceil(p / 100.0 * static_cast<double>(values.size()))) - 1;
    return values[std::min(at, values.size() - 1)];
}

void report(benchmark::State &state, const std::vector<double> &errors)
{
    std::vector<double> magnitude;
    for (double e : errors) {
        magnitude.push_back(std::fabs(e));
    }
    // The counters cover every message from every iteration, because errors is declared outside
    // the loop.
    state.counters["sent"] = static_cast<double>(errors.size());
    state.counters["p50_ms"] = percentile(magnitude, 50);
    state.counters["p99_ms"] = percentile(magnitude, 99);
    state.counters["max_ms"] = percentile(magnitude, 100);
}

SynthOptions offline()
{
    SynthOptions options;
    options.offline = true;
    options.loadInBackground = false;
    return options;
}

void BM_MessageSentErrorOfflineClock(benchmark::State &state)
{
    app();
    std::vector<double> errors;
    for (auto _ : state) {
        // Each iteration opens a fresh output, so nothing queued earlier carries over.
        MIDIOutput output(std::make_unique<SystemDeviceCatalogue>(offline()));
        if (!output.open()) {
            state.SkipWithError("the synthesizer could not be opened");
            return;
        }
        auto *synth = static_cast<SynthBackend *>(output.backend());
        QObject::connect(&output, &MIDIOutput::MessageSent, [&](qint32) { errors.push_back(output.sentLatenessMs()); });
        bool empty = false;
        QObject::connect(&output, &MIDIOutput::QueueEmpty, [&] { empty = true; });
        // Program 25 on channel status 0xCC, the MIDI program change for the channel that the 0x9C
        // note-ons use.
        output.sendNow(0xCC, 25, 0);
        output.setTempoAdjustment(kTempo240);
        queuePassage(output);
        output.start();
        std::vector<float> left(128);
        std::vector<float> right(128);
        // The offline clock advances only as blocks are rendered; events are processed after each
        // 128-frame block until QueueEmpty sets the flag.
        while (!empty) {
            synth->render(left.data(), right.data(), 128);
            QCoreApplication::processEvents();
        }
    }
    report(state, errors);
}
BENCHMARK(BM_MessageSentErrorOfflineClock)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_MessageSentErrorOwnerThreadRealTime(benchmark::State &state)
{
    app();
    using Clock = std::chrono::steady_clock;
    std::vector<double> errors;
    for (auto _ : state) {
        MIDIOutput output(std::make_unique<SystemDeviceCatalogue>(offline()));
        if (!output.open()) {
            state.SkipWithError("the synthesizer could not be opened");
            return;
        }
        auto *synth = static_cast<SynthBackend *>(output.backend());
        output.sendNow(0xCC, 25, 0);
        output.setTempoAdjustment(kTempo240);
        // Due times in real milliseconds, in the order MessageSent reports them.
        std::vector<double> due;
        const int unitsPerPluck = 768 / kPlucksPerBar;
        for (int i = 0; i < kBars * kPlucksPerBar; ++i) {
            // Halved to match the +100 % tempo adjustment.
            const double t = i * unitsPerPluck * kMsPerDelayUnit / 2.0;
            // Matches queuePassage: from the seventh pluck on, the velocity-0 message and the new
            // note-on share one time, so that time is listed twice.
            if (i >= 6) {
                due.push_back(t);
            }
            due.push_back(t);
        }
        queuePassage(output);

        std::atomic<bool> quit{false};
        const Clock::time_point begin = Clock::now();
        std::size_t next = 0;
        bool empty = false;
        QObject::connect(&output, &MIDIOutput::MessageSent, [&](qint32) {
            const double now = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
            // Any signals beyond the expected list are not counted.
            if (next < due.size()) {
                errors.push_back(now - due[next++]);
            }
        });
        QObject::connect(&output, &MIDIOutput::QueueEmpty, [&] { empty = true; });
        output.start();
        std::thread soundCard([&] {
            std::vector<float> left(128);
            std::vector<float> right(128);
            const auto period =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(128 / 48000.0));
            Clock::time_point tick = begin;
            while (!quit) {
                synth->render(left.data(), right.data(), 128);
                tick += period;
                // The sleep targets an absolute tick, so time spent rendering does not add up as
                // drift.
                std::this_thread::sleep_until(tick);
            }
        });
        while (!empty) {
            // The owner thread waits in short slices of at most 5 ms of event processing followed
            // by 200 µs of sleep. The handlers run here, so the wall-clock error includes the
            // delay before this loop reaches them.
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        // The render thread is stopped and joined before output and synth go out of scope at the
        // end of the iteration.
        quit = true;
        soundCard.join();
    }
    report(state, errors);
}
BENCHMARK(BM_MessageSentErrorOwnerThreadRealTime)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

double rssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // The VmRSS line is in kB; stod skips the spaces after the prefix and stops at the
            // unit, and dividing by 1024 gives MB.
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    // Returns 0 where the file or line is missing.
    return 0;
}

// Resident memory with the default SoundFont loaded and the program's three instruments chosen.
void BM_RssDefaultSoundFont(benchmark::State &state)
{
    app();
    // Run twice, with Arg(1) and Arg(0): once loading samples on demand and once loading them all.
    const bool dynamic = state.range(0) != 0;
    for (auto _ : state) {
        // Read before the engine and synthesizer exist, so added_mb is what they add.
        const double before = rssMb();
        SynthOptions options = offline();
        options.dynamicSampleLoading = dynamic;
        OutputEngine engine;
        SynthBackend synth(options);
        if (!synth.open(engine).empty()) {
            state.SkipWithError("the synthesizer could not be opened");
            return;
        }
        synth.sendNow({0xCC, 25, 0});
        synth.sendNow({0xCD, 48, 0});
        synth.sendNow({0xCE, 73, 0});
        synth.sendNow({0x9C, 64, 100});
        synth.sendNow({0x9D, 52, 100});
        synth.sendNow({0x9E, 76, 100});
        std::vector<float> left(4800);
        std::vector<float> right(4800);
        // Rendering after the note-ons makes the synthesizer use the samples of all three
        // instruments before memory is measured.
        synth.render(left.data(), right.data(), 4800);
        state.counters["rss_mb"] = rssMb();
        state.counters["added_mb"] = rssMb() - before;
        state.SetLabel(synth.soundFontPath() + (dynamic ? " (samples on demand)" : " (all samples)"));
    }
}
BENCHMARK(BM_RssDefaultSoundFont)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// Queue throughput: a long pass queued and dispatched on the manual clock.
void BM_QueueAndDispatch(benchmark::State &state)
{
    // Counts deliveries and does nothing else, so only the scheduler's own work is timed.
    struct Null : Scheduler::Sink
    {
        void deliver(const Scheduler::Entry &, double, double) override { ++n; }
        void queueEmpty() override {}
        std::size_t n = 0;
    } sink;
    const auto count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Scheduler s;
        for (int i = 0; i < count; ++i) {
            // Times are not in order (i = 6 gives 24.6, i = 7 gives 21.7), so the scheduler has to
            // order them.
            s.queue(i * 3.1 + (i % 7), ShortMessage{0x9C, 60, 100}, i);
        }
        s.start();
        while (s.pending() > 0) {
            // Steps of 1.333 ms, each dispatching everything due; for 10000 entries, about 23 000
            // steps.
            s.advance(1.333);
            s.dispatchDue(s.positionMs(), sink);
        }
    }
    // Keeps the delivery count observable, so the loop is not removed by optimisation.
    benchmark::DoNotOptimize(sink.n);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_QueueAndDispatch)->Arg(10000);

} // namespace

BENCHMARK_MAIN();

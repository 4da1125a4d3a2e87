#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// The queue of timed MIDI messages behind the MIDI output control. Plain C++ with no locking:
// the owner (OutputEngine) serialises every call.
//
// Times are milliseconds of "score time": the time at the reference speed (100 %). The clock
// advances by real milliseconds times the speed factor, so a tempo change takes effect from the
// current position on. Entries due at the same time go out in the order they were queued.

namespace tbn::playback {

struct ShortMessage
{
    uint8_t status = 0;
    uint8_t data1 = 0;
    uint8_t data2 = 0;

    bool operator==(const ShortMessage &) const = default;
};

// Speed factor for the control's tempo adjustment p in percent: p >= 0 speeds up by
// (100 + p) / 100, p < 0 slows down by 100 / (100 - p). Not finite values give 1.
double speedFromTempoAdjustment(double percent);

class Scheduler
{
public:
    struct Entry
    {
        double dueMs = 0;
        ShortMessage message;
        int32_t tag = 0;
    };

    // Receives what the scheduler sends; called inside dispatchDue().
    class Sink
    {
    public:
        virtual ~Sink() = default;
        // The message goes to the device now. atScoreMs/atRealMs: the clock at dispatch.
        virtual void deliver(const Entry &entry, double atScoreMs, double atRealMs) = 0;
        // The last queued message of the pass has been sent.
        virtual void queueEmpty() = 0;
    };

    // Adds an entry. Negative times count as 0.
    void queue(double dueMs, ShortMessage message, int32_t tag);

    // Starts (or resumes after pause) the clock. A start of a fresh pass arms the one
    // queue-empty notice of the pass, even when nothing is queued.
    void start();
    // Holds the clock; the queue stays.
    void pause();
    // Stops the clock and discards the queue; the position stays.
    void stop();
    // Stops the clock, discards the queue and puts the clock back to zero.
    void reset();

    void setSpeed(double factor);
    double speed() const { return speed_; }

    // Moves the clock on by realMs of real time (only while running).
    void advance(double realMs);

    // Sends, in order, every entry due at or before horizonMs (score time), when running;
    // then raises the queue-empty notice once if the queue has run empty. Returns the count sent.
    std::size_t dispatchDue(double horizonMs, Sink &sink);

    bool running() const { return running_; }
    double positionMs() const { return positionMs_; }
    // Real milliseconds the clock has run since the last reset.
    double realElapsedMs() const { return realMs_; }
    std::size_t pending() const { return entries_.size() - head_; }
    std::optional<double> nextDueMs() const;

private:
    void clearEntries();

    std::vector<Entry> entries_; // sorted by due time, stable; entries before head_ are sent
    std::size_t head_ = 0;
    double positionMs_ = 0;
    double realMs_ = 0;
    double speed_ = 1.0;
    bool running_ = false;
    bool passOpen_ = false;
    bool armed_ = false;
};

} // namespace tbn::playback

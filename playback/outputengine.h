#pragma once

#include "scheduler.h"
#include "spscring.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// The thread-safe heart of the MIDI output control: the scheduler behind a mutex, the device the
// scheduler plays on, and the road back to the owner thread.
//
// The owner (user-interface) thread queues and controls; the back end's thread (audio render
// callback, timer thread, or the caller of a manual clock) moves the clock and dispatches. What
// the dispatching thread has to report (message sent, queue empty) goes into a lock-free
// single-producer ring; one notifier call per batch tells the owner to drain it.

namespace tbn::playback {

// Where the scheduler's messages go: the device of a back end. Called on the dispatching thread
// with the engine's lock held; must not call back into the engine.
class MessageOutput
{
public:
    virtual ~MessageOutput() = default;
    virtual void play(const Scheduler::Entry &entry, double atScoreMs, double atRealMs) = 0;
};

// True when every byte of the message can go to a MIDI device: a status byte 0x80..0xFF and
// data bytes 0..127.
bool isPlayable(const ShortMessage &message);

struct OutputEvent
{
    enum class Kind : uint8_t { Sent, QueueEmpty };
    Kind kind = Kind::Sent;
    int32_t tag = 0;
    uint32_t generation = 0;
    double dueMs = 0;      // score time the message was queued for
    double atScoreMs = 0;  // score time when it went out
    double latenessMs = 0; // real milliseconds after (positive) or before (negative) its due time
};

class OutputEngine
{
public:
    static constexpr std::size_t kRingSize = 8192;

    OutputEngine() = default;
    OutputEngine(const OutputEngine &) = delete;
    OutputEngine &operator=(const OutputEngine &) = delete;

    // Called (from any thread) when events wait to be drained; at most once until the next drain.
    void setNotifier(std::function<void()> notifier) { notifier_ = std::move(notifier); }

    // Binds a back end. syncClock is called with the lock held before every control operation
    // (a wall-clock back end moves the clock up to now); wake after every control operation
    // (a timer thread recomputes its sleep). Both may be empty.
    void attach(MessageOutput *output, std::function<void()> syncClock = {}, std::function<void()> wake = {});
    void detach();

    // Control side (owner thread).
    void queue(double dueMs, ShortMessage message, int32_t tag);
    void start();
    void pause();
    void stop();
    void reset();
    void setSpeed(double factor);
    bool running() const;
    std::size_t pending() const;
    double positionMs() const;
    uint32_t generation() const { return generation_.load(std::memory_order_acquire); }

    // Back end side.
    // One render block of blockRealMs: sends what falls due before the middle of the block (so
    // each message lands on the nearest block boundary), then moves the clock on.
    void runBlock(double blockRealMs);
    // Manual clock: moves the clock on by realMs and sends everything due by then.
    void advanceAndDispatch(double realMs);
    // For back ends with their own thread: the lock, the scheduler under it, and a dispatch of
    // everything due up to the current position. dispatchLocked returns true when events wait.
    std::mutex &mutex() { return mutex_; }
    Scheduler &schedulerLocked() { return scheduler_; }
    bool dispatchLocked();
    // Tells the owner that events wait (coalesced). Call without the lock.
    void notify();

    // Errors found on a back end thread (for example a SoundFont that fails to load).
    void postError(int16_t code, std::string text);

    // Owner side: hands every waiting event of the current generation to onEvent in order and
    // every posted error to onError. Events of a queue that was stopped or reset are dropped.
    // Handlers may control the engine and may let events run (re-entrant drains are safe).
    void drain(const std::function<void(const OutputEvent &)> &onEvent,
               const std::function<void(int16_t, const std::string &)> &onError);

    // Events that did not fit into the ring since the last call.
    uint64_t takeLostEvents() { return lost_.exchange(0); }

private:
    class Sink;
    template <typename Op> void control(Op op);

    mutable std::mutex mutex_;
    Scheduler scheduler_;
    MessageOutput *output_ = nullptr;
    std::function<void()> syncClock_;
    std::function<void()> wake_;
    std::function<void()> notifier_;

    SpscRing<OutputEvent, kRingSize> ring_;
    std::atomic<uint32_t> generation_{0};
    std::atomic<bool> notifyPending_{false};
    std::atomic<uint64_t> lost_{0};
    bool eventsWaiting_ = false; // set under the lock by the sink

    std::mutex errorMutex_;
    std::vector<std::pair<int16_t, std::string>> errors_;
};

} // namespace tbn::playback

/*
 * Couples the scheduler to a device and to the owner thread. Control calls run through control(),
 * which takes the mutex, lets the back end sync its clock, applies the change and calls wake after
 * releasing the lock. The dispatching thread runs runBlock, advanceAndDispatch or dispatchLocked;
 * the Sink plays each due entry on the attached output and pushes Sent and QueueEmpty events into
 * the ring. notify() then calls the notifier at most once until drain() runs, and drain() hands on
 * errors, then the events whose generation is still current.
 */
#include "outputengine.h"

namespace tbn::playback {

bool isPlayable(const ShortMessage &message)
{
    // A status byte has its top bit set and data bytes have it clear: 0x90, 60, 100 passes, while
    // a data byte of 0x80 fails.
    return message.status >= 0x80 && message.data1 < 0x80 && message.data2 < 0x80;
}

// Runs on the dispatching thread with the lock held.
class OutputEngine::Sink : public Scheduler::Sink
{
public:
    explicit Sink(OutputEngine &engine) : engine_(engine) {}

    void deliver(const Scheduler::Entry &entry, double atScoreMs, double atRealMs) override
    {
        // An unplayable entry is not sent but still yields a Sent event below, so the owner sees
        // its tag come out.
        if (engine_.output_ != nullptr && isPlayable(entry.message)) {
            engine_.output_->play(entry, atScoreMs, atRealMs);
        }
        // Keep one slot free so that the queue-empty notice always fits.
        if (engine_.ring_.freeSlots() < 2) {
            engine_.lost_.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        OutputEvent event;
        event.kind = OutputEvent::Kind::Sent;
        event.tag = entry.tag;
        event.generation = engine_.generation_.load(std::memory_order_relaxed);
        event.dueMs = entry.dueMs;
        event.atScoreMs = atScoreMs;
        // Lateness in real time: a message due at 1000 that goes out at score time 1010 at speed 2
        // is 5 real ms late.
        event.latenessMs = (atScoreMs - entry.dueMs) / engine_.scheduler_.speed();
        engine_.ring_.push(event);
        engine_.eventsWaiting_ = true;
    }

    void queueEmpty() override
    {
        OutputEvent event;
        event.kind = OutputEvent::Kind::QueueEmpty;
        event.generation = engine_.generation_.load(std::memory_order_relaxed);
        event.atScoreMs = engine_.scheduler_.positionMs();
        // This push uses the slot that deliver leaves free; if even that is taken, the notice is
        // counted as lost.
        if (engine_.ring_.push(event)) {
            engine_.eventsWaiting_ = true;
        } else {
            engine_.lost_.fetch_add(1, std::memory_order_relaxed);
        }
    }

private:
    OutputEngine &engine_;
};

void OutputEngine::attach(MessageOutput *output, std::function<void()> syncClock, std::function<void()> wake)
{
    std::lock_guard lock(mutex_);
    output_ = output;
    syncClock_ = std::move(syncClock);
    wake_ = std::move(wake);
}

void OutputEngine::detach()
{
    std::lock_guard lock(mutex_);
    output_ = nullptr;
    syncClock_ = {};
    wake_ = {};
}

template <typename Op> void OutputEngine::control(Op op)
{
    std::function<void()> wake;
    {
        std::lock_guard lock(mutex_);
        if (syncClock_) {
            syncClock_();
        }
        op();
        wake = wake_;
    }
    // wake is copied under the lock and called after it, so a back end whose wake takes the mutex
    // does not block on this thread.
    if (wake) {
        wake();
    }
}

void OutputEngine::queue(double dueMs, ShortMessage message, int32_t tag)
{
    control([&] { scheduler_.queue(dueMs, message, tag); });
}

void OutputEngine::start()
{
    control([&] { scheduler_.start(); });
}

void OutputEngine::pause()
{
    control([&] { scheduler_.pause(); });
}

void OutputEngine::stop()
{
    control([&] {
        scheduler_.stop();
        // Bumping the generation makes drain skip every event the stopped queue left in the ring.
        generation_.fetch_add(1, std::memory_order_acq_rel);
    });
}

void OutputEngine::reset()
{
    control([&] {
        scheduler_.reset();
        generation_.fetch_add(1, std::memory_order_acq_rel);
    });
}

void OutputEngine::setSpeed(double factor)
{
    control([&] { scheduler_.setSpeed(factor); });
}

bool OutputEngine::running() const
{
    std::lock_guard lock(mutex_);
    return scheduler_.running();
}

std::size_t OutputEngine::pending() const
{
    std::lock_guard lock(mutex_);
    return scheduler_.pending();
}

double OutputEngine::positionMs() const
{
    std::lock_guard lock(mutex_);
    return scheduler_.positionMs();
}

bool OutputEngine::dispatchLocked()
{
    Sink sink(*this);
    scheduler_.dispatchDue(scheduler_.positionMs(), sink);
    const bool waiting = eventsWaiting_;
    eventsWaiting_ = false;
    return waiting;
}

void OutputEngine::runBlock(double blockRealMs)
{
    bool waiting = false;
    {
        std::lock_guard lock(mutex_);
        if (scheduler_.running()) {
            Sink sink(*this);
            // Sends what falls due within half a block: with 10 ms blocks at speed 1 from position
            // 500, entries due up to 505 go now, and later ones wait for the next block.
            scheduler_.dispatchDue(scheduler_.positionMs() + blockRealMs * scheduler_.speed() / 2.0, sink);
            scheduler_.advance(blockRealMs);
            waiting = eventsWaiting_;
            eventsWaiting_ = false;
        }
    }
    if (waiting) {
        notify();
    }
}

void OutputEngine::advanceAndDispatch(double realMs)
{
    bool waiting = false;
    {
        std::lock_guard lock(mutex_);
        scheduler_.advance(realMs);
        waiting = dispatchLocked();
    }
    if (waiting) {
        notify();
    }
}

void OutputEngine::notify()
{
    // Only the call that turns the flag from false to true reaches the notifier, so a burst of
    // events gives one call until drain clears it.
    if (!notifyPending_.exchange(true, std::memory_order_acq_rel) && notifier_) {
        notifier_();
    }
}

void OutputEngine::postError(int16_t code, std::string text)
{
    {
        std::lock_guard lock(errorMutex_);
        errors_.emplace_back(code, std::move(text));
    }
    notify();
}

void OutputEngine::drain(const std::function<void(const OutputEvent &)> &onEvent,
                         const std::function<void(int16_t, const std::string &)> &onError)
{
    // A read-modify-write, so that the reads of the ring below cannot move ahead of the clearing:
    // an event the producer adds after it always finds the flag clear and wakes us again.
    (void)notifyPending_.exchange(false, std::memory_order_acq_rel);
    std::vector<std::pair<int16_t, std::string>> errors;
    {
        std::lock_guard lock(errorMutex_);
        errors.swap(errors_);
    }
    for (const auto &[code, text] : errors) {
        onError(code, text);
    }
    while (auto event = ring_.pop()) {
        // generation() is read for each event, so a handler that stops or resets the engine makes
        // the rest of the batch drop at once.
        if (event->generation == generation()) {
            onEvent(*event);
        }
    }
}

} // namespace tbn::playback

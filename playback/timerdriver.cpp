/*
 * Drives an OutputEngine's scheduler from a worker thread against the steady clock. start binds
 * the output to the engine with two callbacks, one that syncs the clock and one that wakes the
 * thread, then launches run; stop sets quit_, wakes and joins the thread, then detaches. quit_,
 * wasRunning_ and last_ are read and written with the engine mutex held. run loops: sync the
 * clock, dispatch due messages and notify outside the lock, or otherwise sleep until the next due
 * time or a wake-up.
 */
#include "timerdriver.h"

namespace tbn::playback {

void TimerDriver::start(OutputEngine &engine, MessageOutput &output)
{
    // Stopping first means a repeated start never leaves an earlier thread running.
    stop();
    engine_ = &engine;
    {
        std::lock_guard lock(engine.mutex());
        quit_ = false;
        // Seeding wasRunning_ and last_ here makes the first sync count only time after start.
        wasRunning_ = engine.schedulerLocked().running();
        last_ = Clock::now();
    }
    engine.attach(
        &output, [this] { syncClock(); }, [this] { wakeUp_.notify_one(); });
    thread_ = std::thread([this] { run(); });
}

void TimerDriver::stop()
{
    if (engine_ == nullptr) {
        return;
    }
    {
        std::lock_guard lock(engine_->mutex());
        // quit_ is set under the mutex, so run cannot test it and then start waiting after this
        // notify has already been missed.
        quit_ = true;
    }
    wakeUp_.notify_one();
    if (thread_.joinable()) {
        thread_.join();
    }
    // Detached only after the thread has ended, so the worker no longer uses the engine.
    engine_->detach();
    engine_ = nullptr;
}

void TimerDriver::syncClock()
{
    // Only the time while the clock was running counts; the caller may change that state next.
    const auto now = Clock::now();
    Scheduler &scheduler = engine_->schedulerLocked();
    // For example, 12 ms since the last sync advances a running clock by 12 ms real; time spent
    // stopped or paused is dropped.
    if (wasRunning_) {
        scheduler.advance(std::chrono::duration<double, std::milli>(now - last_).count());
    }
    last_ = now;
    wasRunning_ = scheduler.running();
}

void TimerDriver::run()
{
    std::unique_lock lock(engine_->mutex());
    while (!quit_) {
        syncClock();
        if (engine_->dispatchLocked()) {
            // Notify runs without the lock so its receivers can take it; the loop then resyncs,
            // since time has passed meanwhile.
            lock.unlock();
            engine_->notify();
            lock.lock();
            continue; // the clock moved meanwhile
        }
        Scheduler &scheduler = engine_->schedulerLocked();
        wasRunning_ = scheduler.running();
        const auto next = scheduler.nextDueMs();
        if (scheduler.running() && next) {
            // Score distance divided by speed gives real time: next 100, position 50 and speed 0.5
            // give 100 ms, counted from last_, the latest sync; a negative wait becomes 0.
            const double waitMs = (*next - scheduler.positionMs()) / scheduler.speed();
            const auto until = last_ + std::chrono::duration_cast<Clock::duration>(
                                           std::chrono::duration<double, std::milli>(waitMs > 0 ? waitMs : 0));
            wakeUp_.wait_until(lock, until);
        } else {
            // Nothing is due or the clock is not running: sleep until a control callback or stop
            // wakes the thread.
            wakeUp_.wait(lock);
        }
    }
}

} // namespace tbn::playback

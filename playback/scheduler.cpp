/*
 * Keeps timed MIDI messages in a vector sorted by due score time and hands them to a Sink as the
 * horizon passes them. A head index marks the first unsent entry: dispatchDue() walks it forward
 * instead of erasing, and the vector is cleared when it runs empty or compacted when the sent
 * prefix grows large. A start() of a fresh pass and each queue() arm one queue-empty notice, which
 * dispatchDue() raises when the queue drains; stop() ends the pass.
 */
#include "scheduler.h"

#include <algorithm>
#include <cmath>

namespace tbn::playback {

double speedFromTempoAdjustment(double percent)
{
    if (!std::isfinite(percent)) {
        return 1.0;
    }
    if (percent >= 0) {
        return (100.0 + percent) / 100.0;
    }
    // Example: -50 gives 100 / 150, about 0.667, mirroring +50, which gives 1.5.
    return 100.0 / (100.0 - percent);
}

void Scheduler::queue(double dueMs, ShortMessage message, int32_t tag)
{
    if (!(dueMs > 0)) { // also catches NaN
        dueMs = 0;
    }
    // Insert after every entry due at the same time or earlier: equal times keep their order.
    auto first = entries_.begin() + static_cast<std::ptrdiff_t>(head_);
    // The search starts at head_, so an entry due before already-sent ones is placed at head_ and
    // goes out next.
    auto at = std::upper_bound(first, entries_.end(), dueMs, [](double t, const Entry &e) { return t < e.dueMs; });
    entries_.insert(at, Entry{dueMs, message, tag});
    armed_ = true;
}

void Scheduler::start()
{
    if (running_) {
        return;
    }
    running_ = true;
    if (!passOpen_) {
        passOpen_ = true;
        armed_ = true;
    }
}

void Scheduler::pause()
{
    running_ = false;
}

void Scheduler::stop()
{
    running_ = false;
    passOpen_ = false;
    armed_ = false;
    clearEntries();
}

void Scheduler::reset()
{
    stop();
    positionMs_ = 0;
    realMs_ = 0;
}

void Scheduler::setSpeed(double factor)
{
    if (std::isfinite(factor) && factor > 0) {
        speed_ = factor;
    }
}

void Scheduler::advance(double realMs)
{
    if (running_ && realMs > 0) {
        positionMs_ += realMs * speed_;
        realMs_ += realMs;
    }
}

std::size_t Scheduler::dispatchDue(double horizonMs, Sink &sink)
{
    if (!running_) {
        return 0;
    }
    std::size_t sent = 0;
    // The sink may not call back into the scheduler, so the vector stays put while we walk it.
    while (head_ < entries_.size() && entries_[head_].dueMs <= horizonMs) {
        sink.deliver(entries_[head_], positionMs_, realMs_);
        ++head_;
        ++sent;
    }
    if (head_ == entries_.size()) {
        clearEntries();
        if (armed_) {
            armed_ = false;
            sink.queueEmpty();
        }
    } else if (head_ > 4096 && head_ * 2 > entries_.size()) {
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(head_));
        head_ = 0;
    }
    return sent;
}

std::optional<double> Scheduler::nextDueMs() const
{
    if (head_ < entries_.size()) {
        return entries_[head_].dueMs;
    }
    return std::nullopt;
}

void Scheduler::clearEntries()
{
    entries_.clear();
    head_ = 0;
}

} // namespace tbn::playback

#pragma once

#include "outputengine.h"

#include <chrono>
#include <condition_variable>
#include <thread>

// Runs an engine's queue on a thread of its own against the steady clock: the thread sleeps until
// the next message falls due (or a control operation wakes it), moves the clock on by the real
// time that passed and dispatches. Used by devices without a render callback of their own.

namespace tbn::playback {

class TimerDriver
{
public:
    TimerDriver() = default;
    ~TimerDriver() { stop(); }
    TimerDriver(const TimerDriver &) = delete;
    TimerDriver &operator=(const TimerDriver &) = delete;

    // Binds output to the engine and starts the thread.
    void start(OutputEngine &engine, MessageOutput &output);
    // Stops the thread and unbinds.
    void stop();

private:
    using Clock = std::chrono::steady_clock;
    void syncClock(); // engine lock held
    void run();

    OutputEngine *engine_ = nullptr;
    std::thread thread_;
    std::condition_variable_any wakeUp_;
    bool quit_ = false;       // engine lock
    bool wasRunning_ = false; // engine lock
    Clock::time_point last_;  // engine lock
};

} // namespace tbn::playback

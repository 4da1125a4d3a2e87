#pragma once

#include "outputbackend.h"
#include "timerdriver.h"

#include <memory>
#include <mutex>
#include <vector>

class RtMidiOut;

// MIDI output ports of the ALSA sequencer (RtMidi); the queue runs on a timer thread.

namespace tbn::playback {

// The ports there are. Where the machine has no sequencer the list is empty and reason() says why.
class PortList
{
public:
    static PortList probe();
    const std::vector<std::string> &names() const { return names_; }
    const std::string &reason() const { return reason_; }

private:
    std::vector<std::string> names_;
    std::string reason_;
};

// Version of the port library as a number: major * 100 + minor.
int16_t portLibraryVersion();

class PortBackend : public OutputBackend, private MessageOutput
{
public:
    explicit PortBackend(unsigned port);
    ~PortBackend() override;

    std::string open(OutputEngine &engine) override;
    void close() override;
    std::string sendNow(const ShortMessage &message) override;

private:
    void play(const Scheduler::Entry &entry, double atScoreMs, double atRealMs) override;
    void send(const ShortMessage &message);

    unsigned port_;
    std::mutex portMutex_; // the port is used by the timer thread and the owner thread
    std::unique_ptr<RtMidiOut> out_;
    TimerDriver timer_;
};

} // namespace tbn::playback

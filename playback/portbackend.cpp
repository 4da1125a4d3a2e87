/*
 * Sends short messages to an ALSA sequencer port through RtMidi. open() drops any earlier port,
 * checks that the port index still exists, opens it and starts the timer driver that dispatches
 * the engine's queue; close() stops the timer before dropping the port. The timer thread's play()
 * and the owner's sendNow() both end in send(), which takes portMutex_ and does nothing while no
 * port is open.
 */
#include "portbackend.h"

#include <RtMidi.h>

#include <cstdio>

namespace tbn::playback {

namespace {

const char *const kClientName = "Guitar Tabulon";

// Length of a short message by its status byte.
std::size_t messageLength(uint8_t status)
{
    // Program change and channel pressure carry one data byte, the other channel messages two:
    // 0xC5 gives 2 bytes, 0x90 gives 3.
    switch (status & 0xF0) {
    case 0xC0:
    case 0xD0: return 2;
    case 0xF0:
        switch (status) {
        case 0xF1:
        case 0xF3: return 2;
        case 0xF2: return 3;
        default: return 1;
        }
    default: return 3;
    }
}

} // namespace

PortList PortList::probe()
{
    PortList list;
    try {
        RtMidiOut out(RtMidi::LINUX_ALSA, kClientName);
        const unsigned count = out.getPortCount();
        for (unsigned i = 0; i < count; ++i) {
            list.names_.push_back(out.getPortName(i));
        }
    } catch (const RtMidiError &error) {
        // A failure part-way through the listing leaves an empty list with the reason, not a
        // partial one.
        list.names_.clear();
        list.reason_ = error.getMessage();
    }
    return list;
}

int16_t portLibraryVersion()
{
    int major = 0;
    int minor = 0;
    // Major 1 and minor 2 give 102; a version text that does not start with a number gives 0, and
    // one with no minor part counts its minor as 0.
    if (std::sscanf(RtMidi::getVersion().c_str(), "%d.%d", &major, &minor) < 1) {
        return 0;
    }
    return static_cast<int16_t>(major * 100 + minor);
}

PortBackend::PortBackend(unsigned port) : port_(port) {}

PortBackend::~PortBackend()
{
    close();
}

std::string PortBackend::open(OutputEngine &engine)
{
    close();
    try {
        auto out = std::make_unique<RtMidiOut>(RtMidi::LINUX_ALSA, kClientName);
        // Ports can come and go between probe() and open(), so the index is checked against the
        // current count.
        if (port_ >= out->getPortCount()) {
            return "The MIDI port " + std::to_string(port_) + " is no longer there.";
        }
        out->openPort(port_, std::string(kClientName) + " output");
        std::lock_guard lock(portMutex_);
        out_ = std::move(out);
    } catch (const RtMidiError &error) {
        return "The MIDI port could not be opened: " + error.getMessage();
    }
    timer_.start(engine, *this);
    return {};
}

void PortBackend::close()
{
    timer_.stop();
    std::lock_guard lock(portMutex_);
    out_.reset();
}

std::string PortBackend::sendNow(const ShortMessage &message)
{
    {
        std::lock_guard lock(portMutex_);
        if (!out_) {
            return "The MIDI port is not open.";
        }
    }
    send(message);
    return {};
}

void PortBackend::play(const Scheduler::Entry &entry, double, double)
{
    send(entry.message);
}

void PortBackend::send(const ShortMessage &message)
{
    const unsigned char bytes[3] = {message.status, message.data1, message.data2};
    std::lock_guard lock(portMutex_);
    if (!out_) {
        return;
    }
    try {
        out_->sendMessage(bytes, messageLength(message.status));
    } catch (const RtMidiError &) {
        // A port that went away mid-play: the message is lost, playing goes on.
    }
}

} // namespace tbn::playback

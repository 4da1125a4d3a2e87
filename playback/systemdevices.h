#pragma once

#include "outputbackend.h"
#include "synthbackend.h"

#include <future>
#include <vector>

// The devices of this machine: the built-in synthesizer as device -1 and the MIDI ports of the
// ALSA sequencer as 0..n-1 (none where the machine has no sequencer).

namespace tbn::playback {

class SystemDeviceCatalogue : public DeviceCatalogue
{
public:
    explicit SystemDeviceCatalogue(SynthOptions synthOptions = {});

    int portCount() const override { return static_cast<int>(ports_.size()); }
    DeviceInfo info(int device) const override;
    std::unique_ptr<OutputBackend> create(int device) override;
    void refresh() override;

    // Starts making the built-in synthesizer (its library loaded, its settings and the synthesizer
    // itself) on a thread of its own, so that opening device -1 later only has to start the audio
    // output. The next create(-1) takes what was made; without a call it makes its own.
    void prepareSynth();

    // Why there are no ports, when the sequencer could not be reached.
    const std::string &portsUnavailableReason() const { return portsReason_; }

private:
    SynthOptions synthOptions_;
    std::future<SynthCore> preparedSynth_;
    std::vector<std::string> ports_;
    std::string portsReason_;
};

} // namespace tbn::playback

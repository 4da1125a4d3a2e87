#pragma once

#include "outputbackend.h"
#include "synthbackend.h"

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

    // Why there are no ports, when the sequencer could not be reached.
    const std::string &portsUnavailableReason() const { return portsReason_; }

private:
    SynthOptions synthOptions_;
    std::vector<std::string> ports_;
    std::string portsReason_;
};

} // namespace tbn::playback

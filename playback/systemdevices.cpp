/*
 * Lists this machine's output devices and builds a backend for one of them. Index -1 is the
 * built-in synthesizer, and 0..portCount()-1 are the ports from the latest probe; any other index
 * gives empty info and no backend. prepareSynth() may build a synthesizer core on its own thread,
 * which create(-1) hands on and a port's create() drops.
 */
#include "systemdevices.h"

#include "portbackend.h"

namespace tbn::playback {

SystemDeviceCatalogue::SystemDeviceCatalogue(SynthOptions synthOptions) : synthOptions_(std::move(synthOptions))
{
    refresh();
}

void SystemDeviceCatalogue::refresh()
{
    const PortList list = PortList::probe();
    ports_ = list.names();
    portsReason_ = list.reason();
}

void SystemDeviceCatalogue::prepareSynth()
{
    // valid() stays true until the future is moved out or cleared, so repeated calls start only
    // one build.
    if (!preparedSynth_.valid()) {
        preparedSynth_ = std::async(std::launch::async, makeSynthCore, synthOptions_);
    }
}

DeviceInfo SystemDeviceCatalogue::info(int device) const
{
    if (device == -1) {
        return {"Built-in synthesizer", synthVersion()};
    }
    if (device >= 0 && device < portCount()) {
        return {ports_[static_cast<std::size_t>(device)], portLibraryVersion()};
    }
    return {};
}

std::unique_ptr<OutputBackend> SystemDeviceCatalogue::create(int device)
{
    if (device == -1) {
        if (preparedSynth_.valid()) {
            return std::make_unique<SynthBackend>(synthOptions_, std::move(preparedSynth_));
        }
        return std::make_unique<SynthBackend>(synthOptions_);
    }
    if (device >= 0 && device < portCount()) {
        // A port is used instead: the synthesizer made ahead is not kept.
        preparedSynth_ = {};
        return std::make_unique<PortBackend>(static_cast<unsigned>(device));
    }
    return nullptr;
}

} // namespace tbn::playback

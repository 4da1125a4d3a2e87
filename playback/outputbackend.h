#pragma once

#include "scheduler.h"

#include <cstdint>
#include <memory>
#include <string>

// A device the MIDI output control can open: the built-in synthesizer, a MIDI port, or the
// recording device of the tests. Every member is called on the owner thread.

namespace tbn::playback {

class OutputEngine;

// Error code a device posts (OutputEngine::postError) when it fails after opening, for example
// when the synthesizer's SoundFont cannot be loaded; the control then closes the device.
constexpr int16_t kDeviceFailedLater = 3;

class OutputBackend
{
public:
    virtual ~OutputBackend() = default;

    // Opens the device and binds it to the engine. Returns an empty text on success, otherwise
    // what went wrong (the device is then closed again).
    virtual std::string open(OutputEngine &engine) = 0;
    // Unbinds from the engine and releases the device; stops every thread of the back end.
    virtual void close() = 0;
    // Sends a message at once. Returns an empty text on success.
    virtual std::string sendNow(const ShortMessage &message) = 0;

    virtual bool volumeSupported() const { return false; }
    virtual bool leftRightVolumeSupported() const { return false; }
    // Device volume per side, 0..65535. Only called when volumeSupported().
    virtual void setVolume(int32_t left, int32_t right)
    {
        (void)left;
        (void)right;
    }
};

struct DeviceInfo
{
    std::string name;
    int16_t version = 0;
};

// The devices there are: -1 (always the built-in synthesizer or its stand-in) and the ports
// 0..portCount() - 1.
class DeviceCatalogue
{
public:
    virtual ~DeviceCatalogue() = default;
    virtual int portCount() const = 0;
    // Empty name for a device that does not exist.
    virtual DeviceInfo info(int device) const = 0;
    // nullptr for a device that does not exist.
    virtual std::unique_ptr<OutputBackend> create(int device) = 0;
    // Looks for ports again (a port may have come or gone).
    virtual void refresh() {}
};

} // namespace tbn::playback

#pragma once

#include "outputbackend.h"
#include "outputengine.h"

#include <vector>

// A device that keeps every message it is given, for tests: queued messages with their due time,
// the clock when they went out and their tag; immediate messages marked as such. Its clock is
// manual: nothing is sent until advance() is called.

namespace tbn::playback {

class RecordingBackend : public OutputBackend, private MessageOutput
{
public:
    struct Record
    {
        ShortMessage message;
        int32_t tag = 0;
        double dueMs = 0;       // score time it was queued for (immediate: the clock at sending)
        double sentScoreMs = 0; // score time when it went out
        double sentRealMs = 0;  // real time of the clock when it went out
        bool immediate = false;
    };

    // openError: when not empty, open() fails with this text.
    explicit RecordingBackend(std::string openError = {}) : openError_(std::move(openError)) {}
    ~RecordingBackend() override { close(); }

    std::string open(OutputEngine &engine) override;
    void close() override;
    std::string sendNow(const ShortMessage &message) override;
    bool volumeSupported() const override { return true; }
    bool leftRightVolumeSupported() const override { return true; }
    void setVolume(int32_t left, int32_t right) override;

    // The manual clock: moves on by realMs and sends what is due.
    void advance(double realMs);

    bool isOpen() const { return engine_ != nullptr; }
    const std::vector<Record> &records() const { return records_; }
    void clearRecords() { records_.clear(); }
    int32_t leftVolume() const { return left_; }
    int32_t rightVolume() const { return right_; }

private:
    void play(const Scheduler::Entry &entry, double atScoreMs, double atRealMs) override;

    std::string openError_;
    OutputEngine *engine_ = nullptr;
    std::vector<Record> records_;
    int32_t left_ = -1;
    int32_t right_ = -1;
};

// Devices for tests: -1 and portCount ports, each a RecordingBackend. The last device created
// stays reachable so a test can drive its clock.
class RecordingCatalogue : public DeviceCatalogue
{
public:
    explicit RecordingCatalogue(int ports = 0, std::string openError = {})
        : ports_(ports), openError_(std::move(openError))
    {}

    int portCount() const override { return ports_; }
    DeviceInfo info(int device) const override;
    std::unique_ptr<OutputBackend> create(int device) override;

    // The device made by the last create(); valid while the control keeps it open.
    RecordingBackend *last() const { return last_; }

private:
    int ports_;
    std::string openError_;
    RecordingBackend *last_ = nullptr;
};

} // namespace tbn::playback

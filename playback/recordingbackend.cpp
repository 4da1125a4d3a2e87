/*
 * Keeps messages in memory for tests instead of sending them. open attaches the backend to the
 * engine with no clock sync or wake, so nothing plays until advance() drives advanceAndDispatch,
 * and each due entry then reaches play() as one record. The catalogue makes one such backend for
 * each device from -1 below its port count and keeps the last one.
 */
#include "recordingbackend.h"

namespace tbn::playback {

std::string RecordingBackend::open(OutputEngine &engine)
{
    if (!openError_.empty()) {
        return openError_;
    }
    engine_ = &engine;
    engine.attach(this);
    return {};
}

void RecordingBackend::close()
{
    if (engine_ != nullptr) {
        engine_->detach();
        engine_ = nullptr;
    }
}

std::string RecordingBackend::sendNow(const ShortMessage &message)
{
    if (engine_ == nullptr) {
        return "The recording device is not open.";
    }
    // An immediate record carries the current position as both its due and its sent score time,
    // and 0 as its real time.
    const double now = engine_->positionMs();
    records_.push_back(Record{message, 0, now, now, 0, true});
    return {};
}

void RecordingBackend::setVolume(int32_t left, int32_t right)
{
    left_ = left;
    right_ = right;
}

void RecordingBackend::advance(double realMs)
{
    if (engine_ != nullptr) {
        engine_->advanceAndDispatch(realMs);
    }
}

void RecordingBackend::play(const Scheduler::Entry &entry, double atScoreMs, double atRealMs)
{
    records_.push_back(Record{entry.message, entry.tag, entry.dueMs, atScoreMs, atRealMs, false});
}

DeviceInfo RecordingCatalogue::info(int device) const
{
    if (device == -1) {
        return {"Recording synthesizer", 100};
    }
    if (device >= 0 && device < ports_) {
        return {"Recording port " + std::to_string(device + 1), 100};
    }
    return {};
}

std::unique_ptr<OutputBackend> RecordingCatalogue::create(int device)
{
    if (device < -1 || device >= ports_) {
        return nullptr;
    }
    auto backend = std::make_unique<RecordingBackend>(openError_);
    last_ = backend.get();
    return backend;
}

} // namespace tbn::playback

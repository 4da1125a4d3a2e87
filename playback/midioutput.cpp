/*
 * Implements the MIDI output control over a device catalogue, an output engine that holds and
 * times the queue, and at most one open backend. Every action checks its preconditions and reports
 * a failure through fail, which emits Error at once. open creates a backend for the selected
 * device, opens it on the engine and only then keeps it, so backend_ is null exactly while state()
 * reports Closed. Device threads reach the control only through the engine's notifier. The
 * notifier queues deliverEvents on the owner's thread, where the waiting events become
 * MessageSent, QueueEmpty or Error.
 */
#include "midioutput.h"

#include "systemdevices.h"

#include <QMetaObject>
#include <QtDebug>

#include <algorithm>
#include <cmath>

using namespace tbn::playback;

MIDIOutput::MIDIOutput(QObject *parent) : MIDIOutput(std::make_unique<SystemDeviceCatalogue>(), parent) {}

MIDIOutput::MIDIOutput(std::unique_ptr<DeviceCatalogue> devices, QObject *parent)
    : QObject(parent), devices_(std::move(devices))
{
    // Device threads only ever post this one call; it runs on the owner's thread.
    engine_.setNotifier([this] {
        // Qt::QueuedConnection makes the call run later from the event loop, even when the
        // notifier fires on the owner's thread, so a signal is never raised in the middle of the
        // call that fired the notifier.
        QMetaObject::invokeMethod(
            this, [this] { deliverEvents(); }, Qt::QueuedConnection);
    });
}

MIDIOutput::~MIDIOutput()
{
    if (backend_) {
        backend_->close();
        backend_.reset();
    }
}

qint16 MIDIOutput::deviceCount() const
{
    // portCount is clamped to 0..32767 so that it fits the qint16 property.
    return static_cast<qint16>(std::clamp(devices_->portCount(), 0, 32767));
}

QString MIDIOutput::deviceName() const
{
    return QString::fromStdString(devices_->info(device_).name);
}

qint16 MIDIOutput::driverVersion() const
{
    return devices_->info(device_).version;
}

qint16 MIDIOutput::state() const
{
    if (!backend_) {
        return Closed;
    }
    return engine_.running() ? Playing : Open;
}

bool MIDIOutput::volumeSupported() const
{
    return backend_ && backend_->volumeSupported();
}

bool MIDIOutput::leftRightVolumeSupported() const
{
    return backend_ && backend_->leftRightVolumeSupported();
}

void MIDIOutput::setLeftVolume(qint32 volume)
{
    leftVolume_ = std::clamp(volume, 0, 65535);
    applyVolume();
}

void MIDIOutput::setRightVolume(qint32 volume)
{
    rightVolume_ = std::clamp(volume, 0, 65535);
    applyVolume();
}

void MIDIOutput::applyVolume()
{
    if (backend_ && backend_->volumeSupported()) {
        // A device with only one volume gets the left volume for both sides.
        backend_->setVolume(leftVolume_, backend_->leftRightVolumeSupported() ? rightVolume_ : leftVolume_);
    }
}

void MIDIOutput::setTempoAdjustment(float percent)
{
    // NaN or infinity leaves the previous adjustment and engine speed in place.
    if (!std::isfinite(percent)) {
        fail(BadValue, QStringLiteral("The tempo adjustment must be a number of percent."));
        return;
    }
    tempoAdjustment_ = percent;
    engine_.setSpeed(speedFromTempoAdjustment(percent));
}

double MIDIOutput::speedFactor() const
{
    return speedFromTempoAdjustment(tempoAdjustment_);
}

void MIDIOutput::setAction(int action)
{
    switch (action) {
    case ActionOpen: open(); break;
    case ActionClose: close(); break;
    case ActionReset: reset(); break;
    case ActionStart: start(); break;
    case ActionStop: stop(); break;
    // Queue and send use the message, data, time and tag properties set before the action; action
    // 8 falls to the default and fails with BadAction.
    case ActionQueue: queue(time_, message_, data1_, data2_, tag_); break;
    case ActionSend: sendNow(message_, data1_, data2_); break;
    case ActionPause: pause(); break;
    default: fail(BadAction, QStringLiteral("%1 is not an action of the MIDI output control.").arg(action)); break;
    }
}

bool MIDIOutput::open()
{
    if (backend_) {
        fail(AlreadyOpen, QStringLiteral("The MIDI output device is already open."));
        return false;
    }
    std::unique_ptr<OutputBackend> backend = devices_->create(device_);
    if (!backend) {
        fail(BadDevice, QStringLiteral("There is no MIDI output device %1.").arg(device_));
        return false;
    }
    // The backend is opened with the engine it will take the queue from. On failure the local
    // pointer is dropped and backend_ stays null, so state() still reports Closed.
    const std::string problem = backend->open(engine_);
    if (!problem.empty()) {
        fail(OpenFailed, QString::fromStdString(problem));
        return false;
    }
    backend_ = std::move(backend);
    // Speed and volume may have been set while the control was closed; they are applied to the new
    // device here.
    engine_.setSpeed(speedFactor());
    applyVolume();
    return true;
}

void MIDIOutput::close()
{
    engine_.reset();
    if (backend_) {
        backend_->close();
        backend_.reset();
    }
    // A late failure of the device just closed is of no interest any more.
    engine_.drain([](const OutputEvent &) {}, [](int16_t, const std::string &) {});
}

void MIDIOutput::reset()
{
    engine_.reset();
}

bool MIDIOutput::start()
{
    if (!backend_) {
        fail(NotOpen, QStringLiteral("The MIDI output device is not open."));
        return false;
    }
    engine_.start();
    return true;
}

void MIDIOutput::stop()
{
    engine_.stop();
}

void MIDIOutput::pause()
{
    engine_.pause();
}

bool MIDIOutput::queue(double timeMs, quint8 status, quint8 data1, quint8 data2, qint32 tag)
{
    if (!backend_) {
        fail(NotOpen, QStringLiteral("The MIDI output device is not open."));
        return false;
    }
    if (!std::isfinite(timeMs)) {
        fail(BadValue, QStringLiteral("The time of a queued MIDI message must be a number of milliseconds."));
        return false;
    }
    // Bytes below 0x80 are data bytes, not status bytes; the two data bytes themselves are not
    // checked here.
    if (status < 0x80) {
        fail(BadMessage, QStringLiteral("%1 is not a MIDI status byte.").arg(status));
        return false;
    }
    engine_.queue(timeMs, ShortMessage{status, data1, data2}, tag);
    return true;
}

bool MIDIOutput::sendNow(quint8 status, quint8 data1, quint8 data2)
{
    if (!backend_) {
        fail(NotOpen, QStringLiteral("The MIDI output device is not open."));
        return false;
    }
    if (status < 0x80) {
        fail(BadMessage, QStringLiteral("%1 is not a MIDI status byte.").arg(status));
        return false;
    }
    const ShortMessage message{status, data1, data2};
    if (!isPlayable(message)) {
        return true; // data values above 127 cannot go to a MIDI device: dropped, as queued ones are
    }
    const std::string problem = backend_->sendNow(message);
    if (!problem.empty()) {
        fail(SendFailed, QString::fromStdString(problem));
        return false;
    }
    return true;
}

void MIDIOutput::refreshDevices()
{
    devices_->refresh();
}

void MIDIOutput::deliverEvents()
{
    engine_.drain(
        [this](const OutputEvent &event) {
            if (event.kind == OutputEvent::Kind::Sent) {
                // Set before the emit, so a slot connected to MessageSent can read
                // sentLatenessMs() for this very message.
                sentLatenessMs_ = event.latenessMs;
                emit MessageSent(event.tag);
            } else {
                emit QueueEmpty();
            }
        },
        [this](int16_t code, const std::string &text) {
            // The device is closed before Error goes out, so a slot already sees state() Closed
            // and can open again.
            if (code == SoundFontFailed && backend_) {
                engine_.reset();
                backend_->close();
                backend_.reset();
            }
            emit Error(code, QString::fromStdString(text));
        });
    // A nonzero count of lost events is only logged; no signal tells the caller about it.
    if (const uint64_t lost = engine_.takeLostEvents()) {
        qWarning("MIDI output: %llu events were lost because the program did not take them in time",
                 static_cast<unsigned long long>(lost));
    }
}

void MIDIOutput::fail(ErrorCode code, const QString &text)
{
    emit Error(code, text);
}

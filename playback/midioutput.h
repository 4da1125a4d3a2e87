#pragma once

#include "outputbackend.h"
#include "outputengine.h"

#include <QObject>
#include <QString>

#include <memory>

// The MIDI output control: one invisible instance (MIDIOutput1) on the main window.
//
// It opens a device (-1 the built-in synthesizer, 0..deviceCount() - 1 the MIDI ports), sends
// short messages at once and keeps a queue of time-stamped messages, each with a 32-bit tag, that
// it sends in time order once started. Times are milliseconds from the start of the queue at the
// reference tempo; the tempo adjustment stretches them.
//
// Two faces over one implementation:
//  - properties and an action number, for callers that set the message, data, time and tag and
//    then write the action (1 open, 2 close, 3 reset, 4 start, 5 stop, 6 queue, 7 send, 9 pause);
//  - typed calls (open(), queue(time, status, data1, data2, tag), start(), ...).
//
// The signals are raised on the thread that owns the control, never on a device thread.
// MessageSent and QueueEmpty always arrive through the event loop (also on the manual clock of
// the tests). Error is raised at once when an action fails, and through the event loop for
// failures found later on a device thread (a SoundFont that cannot be loaded).
class MIDIOutput : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint32 device READ device WRITE setDevice)
    Q_PROPERTY(qint16 deviceCount READ deviceCount)
    Q_PROPERTY(QString deviceName READ deviceName)
    Q_PROPERTY(qint16 driverVersion READ driverVersion)
    Q_PROPERTY(qint16 state READ state)
    Q_PROPERTY(qint32 leftVolume READ leftVolume WRITE setLeftVolume)
    Q_PROPERTY(qint32 rightVolume READ rightVolume WRITE setRightVolume)
    Q_PROPERTY(qint32 tag READ tag WRITE setTag)
    Q_PROPERTY(quint8 message READ message WRITE setMessage)
    Q_PROPERTY(quint8 data1 READ data1 WRITE setData1)
    Q_PROPERTY(quint8 data2 READ data2 WRITE setData2)
    Q_PROPERTY(double time READ time WRITE setTime)
    Q_PROPERTY(float tempoAdjustment READ tempoAdjustment WRITE setTempoAdjustment)

public:
    // Codes of the Error signal. 8 is kept for notices that are not errors; the control raises
    // none, so a caller may treat every code other than 0 and 8 as an error.
    enum ErrorCode : qint16 {
        NoError = 0,
        BadDevice = 1,  // no device with the selected number
        OpenFailed = 2, // the device could not be opened (no sound output, port gone)
        SoundFontFailed = tbn::playback::kDeviceFailedLater, // the SoundFont could not be loaded; the device closes
        NotOpen = 4,                                         // start, queue or send on a closed device
        AlreadyOpen = 5,                                     // open on an open device
        BadMessage = 6,                                      // not a MIDI status byte
        BadAction = 7,                                       // unknown action number
        BadValue = 9,                                        // a time or tempo adjustment that is not a finite number
        SendFailed = 10,                                     // the device refused an immediate message
    };
    Q_ENUM(ErrorCode)

    enum Action : int {
        ActionOpen = 1,
        ActionClose = 2,
        ActionReset = 3,
        ActionStart = 4,
        ActionStop = 5,
        ActionQueue = 6,
        ActionSend = 7,
        ActionPause = 9,
    };
    Q_ENUM(Action)

    enum State : qint16 { Closed = 0, Open = 1, Playing = 2 };

    // The devices of this machine (built-in synthesizer and MIDI ports).
    explicit MIDIOutput(QObject *parent = nullptr);
    // Devices from the given catalogue (tests: tbn::playback::RecordingCatalogue).
    explicit MIDIOutput(std::unique_ptr<tbn::playback::DeviceCatalogue> devices, QObject *parent = nullptr);
    ~MIDIOutput() override;

    // ---- properties ----
    qint32 device() const { return device_; }
    void setDevice(qint32 device) { device_ = device; } // used by the next open and the queries below
    qint16 deviceCount() const;                         // ports; devices are -1 .. deviceCount() - 1
    QString deviceName() const;                         // of the selected device; empty if none
    qint16 driverVersion() const;                       // of the selected device
    qint16 state() const;                               // 0 closed, 1 open, 2 playing the queue
    bool volumeSupported() const;                       // of the open device
    bool leftRightVolumeSupported() const;
    qint32 leftVolume() const { return leftVolume_; }
    void setLeftVolume(qint32 volume); // 0..65535 (clipped)
    qint32 rightVolume() const { return rightVolume_; }
    void setRightVolume(qint32 volume);
    qint32 tag() const { return tag_; }
    void setTag(qint32 tag) { tag_ = tag; }
    quint8 message() const { return message_; }
    void setMessage(quint8 status) { message_ = status; }
    quint8 data1() const { return data1_; }
    void setData1(quint8 value) { data1_ = value; }
    quint8 data2() const { return data2_; }
    void setData2(quint8 value) { data2_ = value; }
    double time() const { return time_; }
    void setTime(double ms) { time_ = ms; }
    float tempoAdjustment() const { return tempoAdjustment_; }
    // Percent: p >= 0 plays (100 + p) / 100 times as fast, p < 0 slows down by 100 / (100 - p).
    void setTempoAdjustment(float percent);
    // Runs an action (see Action) with the properties set before.
    void setAction(int action);

    // ---- typed calls ----
    bool open();  // the selected device
    void close(); // stops and empties the queue too
    void reset(); // empties the queue, clock to zero
    bool start(); // starts (or resumes) sending the queue in time order
    void stop();  // stops sending and discards the queue
    void pause(); // holds the queue; start() resumes
    bool queue(double timeMs, quint8 status, quint8 data1, quint8 data2, qint32 tag);
    bool sendNow(quint8 status, quint8 data1, quint8 data2);

    // Looks for MIDI ports again.
    void refreshDevices();
    double speedFactor() const;
    // The open device (nullptr when closed), for previews and tests that drive its clock.
    tbn::playback::OutputBackend *backend() const { return backend_.get(); }
    // Raises the signals for every event that waits now (normally the event loop does this).
    void deliverEvents();
    // While MessageSent is raised: how many real milliseconds after its due time the message
    // went to the device (negative: before).
    double sentLatenessMs() const { return sentLatenessMs_; }

signals:
    void MessageSent(qint32 MessageTag);
    void QueueEmpty();
    void Error(qint16 ErrorCode, const QString &ErrorMessage);

private:
    void fail(ErrorCode code, const QString &text);
    void applyVolume();

    std::unique_ptr<tbn::playback::DeviceCatalogue> devices_;
    tbn::playback::OutputEngine engine_;
    std::unique_ptr<tbn::playback::OutputBackend> backend_;
    qint32 device_ = -1;
    qint32 leftVolume_ = 65535;
    qint32 rightVolume_ = 65535;
    qint32 tag_ = 0;
    quint8 message_ = 0;
    quint8 data1_ = 0;
    quint8 data2_ = 0;
    double time_ = 0;
    float tempoAdjustment_ = 0;
    double sentLatenessMs_ = 0;
};

/*
 * Drives MIDIOutput through a RecordingCatalogue whose backends record what they are given and
 * send queued messages only as the test moves their clock, so timing is exact to the millisecond.
 * SignalLog keeps the control's signals in arrival order. Those signals travel through the event
 * loop, so each check follows pump(). The fixtures open device -1 in the engine's order and queue
 * through either the properties or the typed methods, then check order, pause, stop, tempo,
 * errors, volume and closing. A last test runs a queue on a real timer thread against the wall
 * clock.
 */
#include "coreapplication.h"
#include "midioutput.h"
#include "recordingbackend.h"
#include "timerdriver.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace tbn::playback;

namespace {

// How the log below writes a message sent: "S" and its tag (appended: GCC 12 reports a false
// overlap for "S" + std::to_string(...) in an optimised build).
std::string sentEvent(qint32 tag)
{
    std::string event = "S";
    event += std::to_string(tag);
    return event;
}

// Records the control's signals in the order they arrive, and on which thread.
struct SignalLog
{
    // Each handler calls note() before recording, so offThread counts any signal delivered away
    // from the application's thread.
    explicit SignalLog(MIDIOutput &output)
    {
        QObject::connect(&output, &MIDIOutput::MessageSent, [this](qint32 tag) {
            note();
            events.push_back(sentEvent(tag));
        });
        QObject::connect(&output, &MIDIOutput::QueueEmpty, [this] {
            note();
            events.push_back("E");
        });
        QObject::connect(&output, &MIDIOutput::Error, [this](qint16 code, const QString &text) {
            note();
            errors.push_back(code);
            errorTexts.push_back(text);
        });
    }
    void note()
    {
        if (QThread::currentThread() != testApplication().thread()) {
            ++offThread;
        }
    }
    int count(const std::string &what) const
    {
        // Matches whole entries: count("S1") is not raised by "S11", and count("E") gives the
        // number of QueueEmpty signals.
        return static_cast<int>(std::count(events.begin(), events.end(), what));
    }

    std::vector<std::string> events;
    std::vector<qint16> errors;
    std::vector<QString> errorTexts;
    int offThread = 0;
};

// Delivers signals queued to the event loop; until this runs, messages the device sent are not yet
// in the log.
void pump()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

class Control : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testApplication();
        // Two ports beside device -1, so the valid devices are -1, 0 and 1; devices is a raw
        // pointer that stays valid while output owns the catalogue.
        auto catalogue = std::make_unique<RecordingCatalogue>(2);
        devices = catalogue.get();
        output = std::make_unique<MIDIOutput>(std::move(catalogue));
        log = std::make_unique<SignalLog>(*output);
    }

    // Opens device -1 the way the engine of the program does: device, action 1, action 3.
    void openDevice()
    {
        output->setDevice(-1);
        output->setAction(MIDIOutput::ActionOpen);
        output->setAction(MIDIOutput::ActionReset);
        ASSERT_EQ(output->state(), MIDIOutput::Open);
        // Read after opening, so it is the backend made for this open; a later open needs last()
        // read again.
        recorder = devices->last();
    }

    void queueByProperties(double time, quint8 status, quint8 d1, quint8 d2, qint32 tag)
    {
        output->setTag(tag);
        output->setMessage(status);
        output->setData1(d1);
        output->setData2(d2);
        output->setTime(time);
        output->setAction(MIDIOutput::ActionQueue);
        // Cleared so that a later message queued through the properties does not carry this tag.
        output->setTag(0);
    }

    // Moves the clock in 1 ms steps so each message goes out at the step where it falls due, then
    // pumps once. The loop runs while t < ms, so advance(265.67) makes 266 steps.
    void advance(double ms)
    {
        for (double t = 0; t < ms; t += 1.0) {
            recorder->advance(1.0);
        }
        pump();
    }

    RecordingCatalogue *devices = nullptr;
    RecordingBackend *recorder = nullptr;
    std::unique_ptr<MIDIOutput> output;
    std::unique_ptr<SignalLog> log;
};

// Properties drives the control through setters and setAction, Typed through queue() and the
// action methods; OrderOfUse runs each test with both.
enum class Surface { Properties, Typed };

class OrderOfUse : public Control, public ::testing::WithParamInterface<Surface>
{
protected:
    void enqueue(double time, quint8 status, quint8 d1, quint8 d2, qint32 tag)
    {
        if (GetParam() == Surface::Properties) {
            queueByProperties(time, status, d1, d2, tag);
        } else {
            ASSERT_TRUE(output->queue(time, status, d1, d2, tag));
        }
    }
    void act(MIDIOutput::Action action)
    {
        if (GetParam() == Surface::Properties) {
            output->setAction(action);
            return;
        }
        switch (action) {
        case MIDIOutput::ActionStart: output->start(); break;
        case MIDIOutput::ActionStop: output->stop(); break;
        case MIDIOutput::ActionReset: output->reset(); break;
        case MIDIOutput::ActionPause: output->pause(); break;
        default: FAIL() << "not used here";
        }
    }
};

TEST_P(OrderOfUse, APassSendsInTimeOrderWithTagsThenOneQueueEmpty)
{
    openDevice();
    enqueue(20.0, 0x9C, 64, 100, 2);
    enqueue(0.0, 0xCC, 25, 0, 1);
    enqueue(20.0, 0x9C, 67, 90, 3); // same time: after tag 2
    enqueue(40.0, 0x8C, 64, 0, 4);
    act(MIDIOutput::ActionStart);
    EXPECT_EQ(output->state(), MIDIOutput::Playing);

    // After 39 steps the messages due at 0 and 20 are out but not tag 4 at 40. Sending follows
    // time order, and equal times keep queue order (2 before 3).
    advance(39);
    EXPECT_EQ(log->events, (std::vector<std::string>{"S1", "S2", "S3"}));
    advance(100);
    EXPECT_EQ(log->events, (std::vector<std::string>{"S1", "S2", "S3", "S4", "E"}));
    EXPECT_EQ(log->offThread, 0);

    const auto &records = recorder->records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].message, (ShortMessage{0xCC, 25, 0}));
    EXPECT_EQ(records[1].message, (ShortMessage{0x9C, 64, 100}));
    EXPECT_EQ(records[2].message, (ShortMessage{0x9C, 67, 90}));
    EXPECT_EQ(records[3].message, (ShortMessage{0x8C, 64, 0}));
    for (const auto &r : records) {
        EXPECT_GE(r.sentScoreMs, r.dueMs); // the manual clock moves in 1 ms steps
        EXPECT_LE(r.sentScoreMs, r.dueMs + 1.0);
    }

    // Stop and reset after a finished pass return to Open without a second QueueEmpty, which the
    // count below checks.
    act(MIDIOutput::ActionStop);
    act(MIDIOutput::ActionReset);
    EXPECT_EQ(output->state(), MIDIOutput::Open);
    advance(100);
    EXPECT_EQ(log->count("E"), 1);
    EXPECT_TRUE(log->errors.empty());
}

TEST_P(OrderOfUse, PauseHoldsTheQueueAndStartResumesIt)
{
    openDevice();
    enqueue(10, 0x9C, 60, 100, 1);
    enqueue(50, 0x9C, 62, 100, 2);
    act(MIDIOutput::ActionStart);
    // Tag 1 (due 10) goes out; the pause at 20 holds the score time there, so 1000 ms later
    // nothing more has been sent.
    advance(20);
    act(MIDIOutput::ActionPause);
    EXPECT_EQ(output->state(), MIDIOutput::Open);
    advance(1000);
    EXPECT_EQ(log->events, (std::vector<std::string>{"S1"}));
    act(MIDIOutput::ActionStart);
    // Tag 2 is due at 50, 30 ms after the paused 20: after 29 steps it is still waiting, and two
    // more steps send it.
    advance(29);
    EXPECT_EQ(log->events, (std::vector<std::string>{"S1"}));
    advance(2);
    EXPECT_EQ(log->events, (std::vector<std::string>{"S1", "S2", "E"}));
}

INSTANTIATE_TEST_SUITE_P(Surfaces, OrderOfUse, ::testing::Values(Surface::Properties, Surface::Typed));

TEST_F(Control, SignalsComeThroughTheEventLoopOnly)
{
    openDevice();
    output->queue(0, 0x9C, 60, 100, 7);
    output->start();
    // Drives the device directly, without pump(): the message is sent, but its report still waits
    // in the event loop.
    recorder->advance(1);
    EXPECT_TRUE(log->events.empty()); // sent, but not yet reported
    EXPECT_EQ(recorder->records().size(), 1u);
    pump();
    EXPECT_EQ(log->events, (std::vector<std::string>{"S7", "E"}));
}

TEST_F(Control, StopDropsReportsOfTheDiscardedQueue)
{
    openDevice();
    output->queue(0, 0x9C, 60, 100, 1);
    output->queue(50, 0x9C, 62, 100, 2);
    output->start();
    recorder->advance(5); // tag 1 sent, its report still waiting
    // Stopping before pump() drops both the waiting report of tag 1 and the queue, so tag 2 (due
    // 50) never goes out.
    output->setAction(MIDIOutput::ActionStop);
    pump();
    advance(100);
    EXPECT_TRUE(log->events.empty());
    EXPECT_EQ(recorder->records().size(), 1u);
    EXPECT_EQ(output->state(), MIDIOutput::Open);
}

TEST_F(Control, QueueEmptyHandlerCanRunTheNextPass)
{
    openDevice();
    int passes = 0;
    // The handler ends each pass with stop and reset before queuing the next, tagging pass n as
    // n*10+1 and n*10+2 (11, 12, then 21, 22). The third QueueEmpty makes passes 3 and queues
    // nothing more.
    QObject::connect(output.get(), &MIDIOutput::QueueEmpty, [&] {
        output->setAction(MIDIOutput::ActionStop);
        output->setAction(MIDIOutput::ActionReset);
        if (++passes < 3) {
            output->queue(0, 0x9C, 60, 100, passes * 10 + 1);
            output->queue(5, 0x8C, 60, 0, passes * 10 + 2);
            output->start();
        }
    });
    output->queue(0, 0x9C, 60, 100, 1);
    output->queue(5, 0x8C, 60, 0, 2);
    output->start();
    for (int round = 0; round < 5; ++round) {
        advance(20); // each pass is queued by the handler, then needs the clock
    }
    EXPECT_EQ(passes, 3);
    EXPECT_EQ(log->events, (std::vector<std::string>{"S1", "S2", "E", "S11", "S12", "E", "S21", "S22", "E"}));
}

// A tempo percent and the real ms at which a message due at score 200 ms should go out.
struct TempoCase
{
    float percent;
    double realMsForDue200;
};

class ControlTempo : public Control, public ::testing::WithParamInterface<TempoCase>
{
};

TEST_P(ControlTempo, StretchesQueuedTimes)
{
    openDevice();
    // The cases imply a speed factor of 1 + p/100 for p >= 0 and 1/(1 + |p|/100) below 0. For
    // example, 25 % gives 200/1.25 = 160 ms and -100 % gives 200/0.5 = 400 ms.
    output->setTempoAdjustment(GetParam().percent);
    output->queue(200, 0x9C, 60, 100, 1);
    output->start();
    // One step short of the due real time nothing is sent; two more steps send it.
    advance(GetParam().realMsForDue200 - 1);
    EXPECT_TRUE(log->events.empty());
    advance(2);
    ASSERT_EQ(log->events, (std::vector<std::string>{"S1", "E"}));
    EXPECT_NEAR(recorder->records().at(0).sentRealMs, GetParam().realMsForDue200, 1.0);
}

// 240 beats per minute: +100 %, 60 beats per minute: -100 %, 90: -33.3 %.
INSTANTIATE_TEST_SUITE_P(Percent, ControlTempo,
                         ::testing::Values(TempoCase{0, 200}, TempoCase{100, 100}, TempoCase{-100, 400},
                                           TempoCase{25, 160}, TempoCase{-100.0f / 3.0f, 266.67}));

TEST_F(Control, TempoChangeWhilePlayingAppliesFromNowOn)
{
    openDevice();
    output->queue(100, 0x9C, 60, 100, 1);
    output->start();
    advance(50);
    output->setTempoAdjustment(-100); // half speed: the remaining 50 ms take 100
    // The 50 ms already played are not stretched, so tag 1 goes out near real 150 ms rather than
    // 200.
    advance(99);
    EXPECT_TRUE(log->events.empty());
    advance(2);
    EXPECT_EQ(log->count("S1"), 1);
}

TEST_F(Control, ImmediateMessagesGoOutAtOnce)
{
    openDevice();
    output->setMessage(0xCC);
    output->setData1(25);
    output->setData2(0);
    // ActionSend sends the message set in the properties at once, as sendNow() does with typed
    // values; both reach the device marked immediate.
    output->setAction(MIDIOutput::ActionSend);
    ASSERT_TRUE(output->sendNow(0x9C, 64, 127));
    ASSERT_EQ(recorder->records().size(), 2u);
    EXPECT_TRUE(recorder->records()[0].immediate);
    EXPECT_EQ(recorder->records()[0].message, (ShortMessage{0xCC, 25, 0}));
    EXPECT_EQ(recorder->records()[1].message, (ShortMessage{0x9C, 64, 127}));
    pump();
    EXPECT_TRUE(log->events.empty()); // immediate messages raise no MessageSent
    EXPECT_TRUE(log->errors.empty());
}

TEST_F(Control, DataAbove127IsDroppedButItsTagStillComesBack)
{
    openDevice();
    // Data bytes 200 and 240 are above 127, so neither message reaches the device; the queued tag
    // 5 is still reported, followed by QueueEmpty, and no error is raised.
    ASSERT_TRUE(output->sendNow(0x8C, 200, 0));
    output->queue(0, 0x8C, 240, 0, 5);
    output->start();
    advance(2);
    EXPECT_TRUE(recorder->records().empty());
    EXPECT_EQ(log->events, (std::vector<std::string>{"S5", "E"}));
    EXPECT_TRUE(log->errors.empty());
}

TEST_F(Control, StopResetAndPauseOnAClosedDeviceAreHarmless)
{
    // On a closed device these actions do nothing and raise no error.
    output->setAction(MIDIOutput::ActionStop);
    output->setAction(MIDIOutput::ActionReset);
    output->setAction(MIDIOutput::ActionPause);
    output->setAction(MIDIOutput::ActionClose);
    pump();
    EXPECT_TRUE(log->errors.empty());
    EXPECT_EQ(output->state(), MIDIOutput::Closed);
}

// name becomes the instance's name, openFirst opens device -1 before action runs, and code is the
// one error expected.
struct ErrorCase
{
    const char *name;
    std::function<void(MIDIOutput &)> action;
    bool openFirst;
    qint16 code;
};

class ControlErrors : public Control, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(ControlErrors, RaiseAClearErrorAtOnce)
{
    if (GetParam().openFirst) {
        openDevice();
    }
    GetParam().action(*output);
    // Checked without pump(), so the error must be emitted during the call itself.
    ASSERT_EQ(log->errors.size(), 1u);
    EXPECT_EQ(log->errors[0], GetParam().code);
    EXPECT_NE(log->errors[0], 8);
    EXPECT_FALSE(log->errorTexts[0].isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlErrors,
    ::testing::Values(
        ErrorCase{"UnknownAction", [](MIDIOutput &o) { o.setAction(8); }, true, MIDIOutput::BadAction},
        ErrorCase{"NotAStatusByte", [](MIDIOutput &o) { o.queue(0, 0x40, 1, 2, 0); }, true, MIDIOutput::BadMessage},
        ErrorCase{"NotAStatusByteNow", [](MIDIOutput &o) { o.sendNow(0, 0, 0); }, true, MIDIOutput::BadMessage},
        ErrorCase{"TimeNotANumber", [](MIDIOutput &o) { o.queue(std::nan(""), 0x90, 1, 2, 0); }, true,
                  MIDIOutput::BadValue},
        ErrorCase{"TempoNotANumber", [](MIDIOutput &o) { o.setTempoAdjustment(INFINITY); }, false,
                  MIDIOutput::BadValue},
        ErrorCase{"OpenTwice", [](MIDIOutput &o) { o.setAction(1); }, true, MIDIOutput::AlreadyOpen},
        ErrorCase{"NoSuchDevice",
                  [](MIDIOutput &o) {
                      // With two ports, 2 is one past the last device.
                      o.setDevice(2);
                      o.setAction(1);
                  },
                  false, MIDIOutput::BadDevice},
        ErrorCase{"StartClosed", [](MIDIOutput &o) { o.setAction(4); }, false, MIDIOutput::NotOpen},
        ErrorCase{"QueueClosed", [](MIDIOutput &o) { o.setAction(6); }, false, MIDIOutput::NotOpen},
        ErrorCase{"SendClosed", [](MIDIOutput &o) { o.setAction(7); }, false, MIDIOutput::NotOpen}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Control, BadTempoKeepsThePreviousSpeed)
{
    // A NaN adjustment is rejected, so +100 % stays and the speed factor is still 2.0.
    output->setTempoAdjustment(100);
    output->setTempoAdjustment(NAN);
    EXPECT_FLOAT_EQ(output->tempoAdjustment(), 100);
    EXPECT_DOUBLE_EQ(output->speedFactor(), 2.0);
}

TEST(ControlOpen, AFailedOpenReportsTheDevicesReasonAndStaysClosed)
{
    testApplication();
    // No ports, and "no sound here" is the text the failed open must report as its error.
    MIDIOutput output(std::make_unique<RecordingCatalogue>(0, "no sound here"));
    SignalLog log(output);
    EXPECT_FALSE(output.open());
    ASSERT_EQ(log.errors, (std::vector<qint16>{MIDIOutput::OpenFailed}));
    EXPECT_EQ(log.errorTexts[0], "no sound here");
    EXPECT_EQ(output.state(), MIDIOutput::Closed);
}

TEST_F(Control, DeviceListNamesAndVersions)
{
    EXPECT_EQ(output->deviceCount(), 2);
    output->setDevice(-1);
    EXPECT_EQ(output->deviceName(), "Recording synthesizer");
    output->setDevice(1);
    EXPECT_EQ(output->deviceName(), "Recording port 2");
    EXPECT_EQ(output->driverVersion(), 100);
    output->setDevice(2);
    EXPECT_TRUE(output->deviceName().isEmpty());
}

TEST_F(Control, VolumeReachesTheOpenDeviceClipped)
{
    EXPECT_FALSE(output->volumeSupported());
    // Volumes set while closed are clipped to 0..65535 at once (70000 reads back as 65535) and
    // reach the device when it opens; -5 later becomes 0.
    output->setLeftVolume(45874);
    output->setRightVolume(70000);
    EXPECT_EQ(output->rightVolume(), 65535);
    openDevice();
    EXPECT_TRUE(output->volumeSupported());
    EXPECT_TRUE(output->leftRightVolumeSupported());
    EXPECT_EQ(recorder->leftVolume(), 45874);
    EXPECT_EQ(recorder->rightVolume(), 65535);
    output->setLeftVolume(-5);
    EXPECT_EQ(recorder->leftVolume(), 0);
}

TEST_F(Control, CloseWhilePlayingStopsAndEmptiesTheQueue)
{
    openDevice();
    output->queue(0, 0x9C, 60, 100, 1);
    output->queue(10, 0x9C, 60, 100, 2);
    output->start();
    recorder->advance(1);
    // Closing while playing: tag 1 was sent, but its report and tag 2 are dropped.
    output->setAction(MIDIOutput::ActionClose);
    EXPECT_EQ(output->state(), MIDIOutput::Closed);
    pump();
    EXPECT_TRUE(log->events.empty());
    openDevice();
    EXPECT_EQ(output->state(), MIDIOutput::Open);
    // The reopened backend runs its clock 100 ms past tag 2's time, yet nothing comes, because
    // close emptied the queue.
    devices->last()->advance(100);
    pump();
    EXPECT_TRUE(log->events.empty());
}

// A device whose queue runs on a timer thread against the real clock.
class TimedRecorder : public OutputBackend, private MessageOutput
{
public:
    // Stops the timer thread before tags and timer_ are destroyed.
    ~TimedRecorder() override { close(); }
    // Starts the timer thread, which calls play() for each message as it falls due; the empty
    // string reports success.
    std::string open(OutputEngine &engine) override
    {
        timer_.start(engine, *this);
        return {};
    }
    void close() override { timer_.stop(); }
    std::string sendNow(const ShortMessage &) override { return {}; }
    std::vector<int32_t> tags; // written on the timer thread, read after QueueEmpty

private:
    void play(const Scheduler::Entry &entry, double, double) override { tags.push_back(entry.tag); }
    TimerDriver timer_;
};

class TimedCatalogue : public DeviceCatalogue
{
public:
    int portCount() const override { return 0; }
    DeviceInfo info(int) const override { return {"timed", 1}; }
    std::unique_ptr<OutputBackend> create(int) override
    {
        auto b = std::make_unique<TimedRecorder>();
        last = b.get();
        return b;
    }
    TimedRecorder *last = nullptr;
};

// Polls for up to 10 s, processing events so queued signals reach the log and sleeping 1 ms
// between rounds; it returns whether done() holds at the end.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return done();
}

TEST(TimerThread, SendsInOrderAndReportsOnTheOwnerThread)
{
    testApplication();
    auto catalogue = std::make_unique<TimedCatalogue>();
    TimedCatalogue *devices = catalogue.get();
    MIDIOutput output(std::move(catalogue));
    SignalLog log(output);
    ASSERT_TRUE(output.open());
    output.setTempoAdjustment(100);
    std::vector<int32_t> expected;
    for (int32_t i = 0; i < 30; ++i) {
        // (i / 3) * 4 puts tags 0-2 at 0 ms, 3-5 at 4 ms and so on up to 27-29 at 36 ms. At +100 %
        // the pass takes about 18 ms of real time, and within each group queue order must hold.
        output.queue((i / 3) * 4.0, 0x9C, 60, 100, i); // groups of three due at the same time
        expected.push_back(i);
    }
    output.start();
    ASSERT_TRUE(waitFor([&] { return log.count("E") == 1; }));
    EXPECT_EQ(devices->last->tags, expected);
    // Every entry but the final "E" should be a send report, in tag order.
    std::vector<std::string> sent(log.events.begin(), log.events.end() - 1);
    ASSERT_EQ(sent.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(sent[static_cast<std::size_t>(i)], sentEvent(i));
    }
    EXPECT_EQ(log.offThread, 0);

    // Paused, nothing further goes out; resumed, the rest follows.
    output.stop();
    output.reset();
    output.queue(0, 0x9C, 60, 100, 100);
    // Tag 101 is due 60 s of score time later, so the pause reliably finds it still waiting.
    output.queue(60000, 0x9C, 60, 100, 101);
    output.start();
    ASSERT_TRUE(waitFor([&] { return log.count("S100") == 1; }));
    output.pause();
    const double held = output.state();
    EXPECT_EQ(held, MIDIOutput::Open);
    output.setTempoAdjustment(1e6f); // resumed at a huge speed, the far message comes at once
    output.start();
    ASSERT_TRUE(waitFor([&] { return log.count("E") == 2; }));
    EXPECT_EQ(log.count("S101"), 1);
}

} // namespace

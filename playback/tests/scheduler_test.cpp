/*
 * Tests the playback scheduler against a manual clock: each test queues tagged messages with due
 * times, starts the scheduler, then steps the clock with advance and dispatchDue, and checks what
 * reached the sink. CollectingSink records each delivery with its tag, due time and the position
 * it was dispatched at, and counts queue-empty notices. The cases cover ordering by time and then
 * by queueing order, start, pause, stop and reset, the single notice per pass, immediate dispatch
 * of negative and NaN times, and how a speed from a tempo adjustment stretches real time.
 */
#include "scheduler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tbn::playback;

namespace {

// One delivery as the sink saw it: the entry's tag and due time, and the score position that
// dispatchDue was called with.
struct Sent
{
    int32_t tag;
    double due;
    double atScore;
};

class CollectingSink : public Scheduler::Sink
{
public:
    // The third argument is ignored; atScoreMs is whatever position runFor passed to dispatchDue.
    void deliver(const Scheduler::Entry &entry, double atScoreMs, double) override
    {
        sent.push_back({entry.tag, entry.dueMs, atScoreMs});
    }
    // Tests compare this count exactly, so a repeated notice shows up as a failure.
    void queueEmpty() override { ++empties; }

    // Tags in delivery order, so a single EXPECT_EQ checks the whole sequence.
    std::vector<int32_t> tags() const
    {
        std::vector<int32_t> out;
        for (const Sent &s : sent) {
            out.push_back(s.tag);
        }
        return out;
    }

    std::vector<Sent> sent;
    int empties = 0;
};

ShortMessage noteOn(uint8_t note)
{
    // 0x9C is a MIDI note-on status whose low nibble selects channel 12; velocity 100.
    return {0x9C, note, 100};
}

// Moves the clock in steps of stepMs and dispatches at each step, as a manual clock does.
void runFor(Scheduler &s, CollectingSink &sink, double ms, double stepMs = 1.0)
{
    // The number of steps is ms/stepMs rounded up: ms 40 at step 1 gives 40 steps, and ms 1.5
    // gives 2 steps (t = 0 and t = 1).
    for (double t = 0; t < ms; t += stepMs) {
        s.advance(stepMs);
        // Dispatching at the position just reached means a message goes out at the first step
        // whose position reaches its due time.
        s.dispatchDue(s.positionMs(), sink);
    }
}

TEST(Scheduler, SendsInTimeOrderWhateverTheQueueingOrder)
{
    Scheduler s;
    CollectingSink sink;
    s.queue(30, noteOn(3), 3);
    s.queue(10, noteOn(1), 1);
    s.queue(20, noteOn(2), 2);
    s.start();
    // 40 steps put the position at 40, past the latest due time of 30.
    runFor(s, sink, 40);
    EXPECT_EQ(sink.tags(), (std::vector<int32_t>{1, 2, 3}));
    for (const Sent &x : sink.sent) {
        EXPECT_GE(x.atScore, x.due); // never before its time on the manual clock
        // With 1 ms steps, a message is sent at the first step at or past its due time, so it is
        // less than one step late.
        EXPECT_LT(x.atScore, x.due + 1.0);
    }
}

TEST(Scheduler, MessagesDueAtTheSameTimeKeepTheirQueueingOrder)
{
    Scheduler s;
    CollectingSink sink;
    s.queue(5, noteOn(1), 1);
    // Ten messages share due time 10; the expected order shows they keep their queueing order,
    // while tag 2, queued after them but due at 5, goes ahead of them.
    for (int32_t tag = 10; tag < 20; ++tag) {
        s.queue(10, noteOn(static_cast<uint8_t>(tag)), tag);
    }
    s.queue(5, noteOn(2), 2); // queued late, due earlier
    s.start();
    runFor(s, sink, 20);
    EXPECT_EQ(sink.tags(), (std::vector<int32_t>{1, 2, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST(Scheduler, NothingIsSentBeforeStartOrWhilePaused)
{
    Scheduler s;
    CollectingSink sink;
    s.queue(0, noteOn(1), 1);
    s.queue(50, noteOn(2), 2);
    // Before start, the 100 steps must not move the position, which stays at 0.
    runFor(s, sink, 100);
    EXPECT_TRUE(sink.sent.empty());
    EXPECT_EQ(s.positionMs(), 0);

    s.start();
    runFor(s, sink, 20);
    // The position is now 20: the message due at 0 is sent and the one due at 50 is not.
    EXPECT_EQ(sink.tags(), (std::vector<int32_t>{1}));
    s.pause();
    runFor(s, sink, 500);
    EXPECT_EQ(sink.tags(), (std::vector<int32_t>{1}));
    // While paused, 500 steps leave the position at 20.
    EXPECT_DOUBLE_EQ(s.positionMs(), 20);
    s.start(); // resumes where it stood
    // 29 steps bring the position to 49, one short of 50; the next 2 steps reach 51 and send tag
    // 2.
    runFor(s, sink, 29);
    EXPECT_EQ(sink.tags(), (std::vector<int32_t>{1}));
    runFor(s, sink, 2);
    EXPECT_EQ(sink.tags(), (std::vector<int32_t>{1, 2}));
    // Only one notice in the whole test, after tag 2 emptied the queue.
    EXPECT_EQ(sink.empties, 1);
}

TEST(Scheduler, StopDiscardsTheQueueAndResetAlsoRewindsTheClock)
{
    Scheduler s;
    CollectingSink sink;
    s.queue(10, noteOn(1), 1);
    s.queue(100, noteOn(2), 2);
    s.start();
    runFor(s, sink, 50);
    // Stop at position 50: tag 1 (due at 10) was sent, tag 2 (due at 100) is discarded, and the
    // position is kept.
    s.stop();
    EXPECT_FALSE(s.running());
    EXPECT_EQ(s.pending(), 0u);
    EXPECT_DOUBLE_EQ(s.positionMs(), 50);
    s.start();
    // The position passes 100 here, yet tag 2 never comes because stop discarded it.
    runFor(s, sink, 100);
    EXPECT_EQ(sink.tags(), (std::vector<int32_t>{1}));

    // Reset rewinds both the score position and the real elapsed time.
    s.reset();
    EXPECT_EQ(s.positionMs(), 0);
    EXPECT_EQ(s.realElapsedMs(), 0);
    EXPECT_FALSE(s.running());
}

TEST(Scheduler, QueueEmptyComesOnceAfterTheLastMessageOfAPass)
{
    Scheduler s;
    CollectingSink sink;
    for (int i = 0; i < 5; ++i) {
        // Due times 0, 10, 20, 30 and 40.
        s.queue(i * 10.0, noteOn(60), i);
    }
    s.start();
    // 39 steps: position 39, so the message due at 40 is still pending and no notice has come.
    runFor(s, sink, 39);
    EXPECT_EQ(sink.empties, 0);
    runFor(s, sink, 2);
    EXPECT_EQ(sink.sent.size(), 5u);
    EXPECT_EQ(sink.empties, 1);
    runFor(s, sink, 100); // stays empty: no second notice
    s.start();            // a start while playing is no new pass
    runFor(s, sink, 10);
    EXPECT_EQ(sink.empties, 1);

    // More messages queued while still playing make one more notice when they are sent.
    s.queue(s.positionMs() + 5, noteOn(61), 9);
    // Ten steps pass the new message's due time of position + 5, so tag 9 is sent and brings a
    // second notice.
    runFor(s, sink, 10);
    EXPECT_EQ(sink.empties, 2);

    // Next pass after stop and reset.
    s.stop();
    s.reset();
    s.queue(1, noteOn(62), 10);
    s.start();
    runFor(s, sink, 10);
    // The pass started after reset gives the third notice once tag 10 is sent.
    EXPECT_EQ(sink.empties, 3);
}

TEST(Scheduler, StartingAnEmptyQueueStillEndsThePass)
{
    Scheduler s;
    CollectingSink sink;
    s.start();
    // The first dispatch on an empty queue already gives the notice; the second gives none.
    s.dispatchDue(s.positionMs(), sink);
    s.dispatchDue(s.positionMs(), sink);
    EXPECT_EQ(sink.empties, 1);
}

TEST(Scheduler, PauseDoesNotRepeatTheNotice)
{
    Scheduler s;
    CollectingSink sink;
    s.queue(0, noteOn(1), 1);
    s.start();
    // Two steps send the message due at 0 and give the one notice.
    runFor(s, sink, 2);
    s.pause();
    // Pausing and starting again resumes the same pass, so the next two steps add no notice.
    s.start();
    runFor(s, sink, 2);
    EXPECT_EQ(sink.empties, 1);
}

TEST(Scheduler, NegativeAndNanTimesAreDueAtOnce)
{
    Scheduler s;
    CollectingSink sink;
    s.queue(5, noteOn(1), 1);
    s.queue(-20, noteOn(2), 2);
    s.queue(std::nan(""), noteOn(3), 3);
    s.start();
    // One dispatch at position 0 with no advance: -20 and NaN count as due, while 5 waits.
    s.dispatchDue(s.positionMs(), sink);
    EXPECT_EQ(sink.tags(), (std::vector<int32_t>{2, 3}));
}

// A tempo adjustment in percent and the speed factor expected for it.
struct TempoCase
{
    double percent;
    double factor;
};

class TempoAdjustment : public ::testing::TestWithParam<TempoCase>
{
};

TEST_P(TempoAdjustment, GivesTheSpeedFactor)
{
    EXPECT_DOUBLE_EQ(speedFromTempoAdjustment(GetParam().percent), GetParam().factor);
}

// The cases fit 1 + p/100 for positive p (100 gives 2, 50 gives 1.5) and 100/(100 - p) for
// negative p (-100 gives 0.5, -300 gives 0.25); NaN gives 1.
INSTANTIATE_TEST_SUITE_P(Percent, TempoAdjustment,
                         ::testing::Values(TempoCase{0, 1.0}, TempoCase{100, 2.0}, TempoCase{50, 1.5},
                                           TempoCase{-100, 0.5}, TempoCase{-50, 100.0 / 150.0}, TempoCase{-300, 0.25},
                                           TempoCase{std::nan(""), 1.0}));

TEST(Scheduler, SpeedStretchesRealTime)
{
    struct Case
    {
        double percent;
        double realMsToReachDue; // for a message due at 120 ms
    };
    // With speed 2 (100%), 59 one-ms steps reach position 118, short of 120; 2 more steps reach
    // 122. With speed 0.5, 239 steps reach 119.5 and 2 more reach 120.5. With speed 1.5 (50%), 79
    // steps reach 118.5 and 2 more reach 121.5.
    for (const Case c : {Case{0, 120}, Case{100, 60}, Case{-100, 240}, Case{50, 80}}) {
        SCOPED_TRACE(c.percent);
        Scheduler s;
        CollectingSink sink;
        s.setSpeed(speedFromTempoAdjustment(c.percent));
        s.queue(120, noteOn(1), 1);
        s.start();
        runFor(s, sink, c.realMsToReachDue - 1);
        EXPECT_TRUE(sink.sent.empty());
        runFor(s, sink, 1.5);
        EXPECT_EQ(sink.sent.size(), 1u);
    }
}

TEST(Scheduler, SpeedChangeTakesEffectFromTheCurrentPosition)
{
    Scheduler s;
    CollectingSink sink;
    s.queue(100, noteOn(1), 1);
    s.start();
    runFor(s, sink, 50); // position 50 at speed 1
    s.setSpeed(0.5);     // the remaining 50 ms take 100 ms
    // At speed 0.5 each 1 ms step moves the position by 0.5: 99 steps reach 99.5, and 2 more reach
    // 100.5, which sends the message.
    runFor(s, sink, 99);
    EXPECT_TRUE(sink.sent.empty());
    runFor(s, sink, 2);
    EXPECT_EQ(sink.sent.size(), 1u);
    s.setSpeed(0); // refused: the clock would stand still
    s.setSpeed(-1);
    // Both refused values leave the last accepted speed in place.
    EXPECT_DOUBLE_EQ(s.speed(), 0.5);
}

} // namespace

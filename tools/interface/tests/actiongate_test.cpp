/*
 * Checks ActionGate's queue of waiting work. Work given to whenIdle runs at once when no action
 * runs, and counts as an action while it runs. Work that arrives while a Scope is alive waits in
 * arrival order until the outermost scope has ended and the event loop has turned. `later` always
 * posts work to the event loop. Work queued by running work waits for that work to finish.
 */
#include "actiongate.h"
#include "coreapplication.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

class ActionGateTest : public ::testing::Test
{
protected:
    // Returns a callback that appends `what` to log, so the tests can compare the order of runs.
    std::function<void()> note(const QString &what)
    {
        return [this, what] { log << what; };
    }
    ActionGate gate;
    QStringList log;
};

} // namespace

TEST_F(ActionGateTest, IdleWorkRunsAtOnceAndCountsAsRunning)
{
    bool busyInside = false;
    gate.whenIdle([&] {
        busyInside = gate.busy();
        log << QStringLiteral("ran");
    });
    EXPECT_EQ(log, QStringList{QStringLiteral("ran")});
    // Checked from inside the work itself, because the gate is idle again once whenIdle returns.
    EXPECT_TRUE(busyInside) << "a switch run from the gate holds back re-entries that arrive meanwhile";
    EXPECT_FALSE(gate.busy());
}

TEST_F(ActionGateTest, WorkArrivingWhileAnActionRunsWaitsUntilItIsOverAndKeepsItsOrder)
{
    {
        const ActionGate::Scope action(gate);
        gate.whenIdle(note(QStringLiteral("tab")));
        {
            const ActionGate::Scope nested(gate);
            gate.whenIdle(note(QStringLiteral("resize")));
        }
        QCoreApplication::processEvents(); // events let run inside the action
        EXPECT_TRUE(log.isEmpty());
    }
    EXPECT_TRUE(log.isEmpty()) << "not inside the code that ended the action either";
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QStringList{QStringLiteral("tab"), QStringLiteral("resize")}));
}

TEST_F(ActionGateTest, LaterWorkRunsAfterTheCurrentEventEvenWhenIdle)
{
    gate.later(note(QStringLiteral("switch")));
    EXPECT_TRUE(log.isEmpty());
    // Even with the gate idle, this work is queued behind the posted work instead of running at
    // once.
    gate.whenIdle(note(QStringLiteral("next"))); // behind the waiting work
    EXPECT_TRUE(log.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QStringList{QStringLiteral("switch"), QStringLiteral("next")}));
}

TEST_F(ActionGateTest, WaitingWorkThatFindsAnActionRunningWaitsForItsEnd)
{
    gate.later(note(QStringLiteral("release")));
    {
        const ActionGate::Scope action(gate); // began before the posted run came round
        QCoreApplication::processEvents();
        EXPECT_TRUE(log.isEmpty());
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(log, QStringList{QStringLiteral("release")});
}

TEST_F(ActionGateTest, WorkQueuedByRunningWorkWaitsForIt)
{
    // The inner work is queued while the outer work runs, and the event loop turns there, yet it
    // may run only after "outer" has been logged.
    gate.later([this] {
        gate.whenIdle(note(QStringLiteral("inner")));
        QCoreApplication::processEvents();
        log << QStringLiteral("outer");
    });
    // Two turns of the event loop let the posted outer work run and then give the waiting inner
    // work room to run.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(log, (QStringList{QStringLiteral("outer"), QStringLiteral("inner")}));
}

// The Standard chords demonstration in the running program: its steps, its waits (shortened
// here), the end state, and the user ending it with Escape.
#include "mciclass.h"
#include "mdiform1.h"
#include "program.h"
#include "programfixture.h"
#include "recordingbackend.h"
#include "sound.h"
#include "standarddemo.h"

#include <QAction>
#include <QTabBar>
#include <QtTest/QTest>

class StandardDemoTest : public RunningProgramTest
{
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        ASSERT_TRUE(started);
        followDemo();
    }
    // The demonstration runs quickly and its steps are noted.
    void followDemo()
    {
        window->show();
        parts->demoStarting = [this](StandardDemoClass &demo) {
            demo.waitScale = 0.005;
            demo.stepTaken = [this, &demo](const QString &step) {
                steps << step;
                stored << c.context.storedChords();
                if (step == QLatin1String("finish"))
                    playWaits = demo.playWaits();
                if (step == stopAt)
                    QTest::keyClick(window, Qt::Key_Escape);
            };
        };
    }
    void TearDown() override
    {
        parts->demoStarting = nullptr;
        RunningProgramTest::TearDown();
    }
    // The end state: nothing stored, Library chords chosen.
    void expectEndState()
    {
        EXPECT_EQ(c.context.storedChords(), 0);
        EXPECT_EQ(c.context.CurrentTask, Task::Library);
        EXPECT_EQ(window->taskTabs()->currentIndex(), Task::Library - 1);
    }

    QStringList steps;
    QList<int> stored;
    QList<int> playWaits; // the play steps' waits, taken when the demonstration finishes
    QString stopAt;
};

TEST_F(StandardDemoTest, StoresThreeChordsPlaysThemAndClearsThemAtTheEnd)
{
    parts->runStandardDemo();
    const QStringList expected = {"root 3",   "shape 0", "play 3",     "store",   "root 8",   "shape 1", "play 3",
                                  "store",    "root 7",  "chord type", "shape 1", "play 2",   "store",   "task 4",
                                  "stored 1", "play 4",  "stored 2",   "play 4",  "stored 0", "play 4",  "finish"};
    EXPECT_EQ(steps, expected);
    // A chord stored at each store step.
    EXPECT_EQ(stored.at(steps.indexOf("root 8")), 1);
    EXPECT_EQ(stored.at(steps.indexOf("root 7")), 2);
    EXPECT_EQ(stored.at(steps.indexOf("task 4")), 3);
    EXPECT_EQ(stored.at(steps.indexOf("finish")), 3);
    expectEndState();
}

TEST_F(StandardDemoTest, PlayStepsWaitTwelveMillisecondsAHundredTimesAPartLessOne)
{
    parts->runStandardDemo();
    EXPECT_EQ(playWaits, (QList<int>{201 * 12, 201 * 12, 101 * 12, 301 * 12, 301 * 12, 301 * 12}));
}

TEST_F(StandardDemoTest, WithAMidiErrorPendingPlayStepsReturnAtOnce)
{
    // A device that cannot be opened: the error stays pending.
    program.reset();
    startProgram(std::make_unique<tbn::playback::RecordingCatalogue>(0, "no sound here"));
    ASSERT_TRUE(started);
    followDemo();
    ASSERT_TRUE(parts->sound().midiErrorPending());
    parts->runStandardDemo();
    EXPECT_EQ(playWaits, QList<int>(6, 0));
    expectEndState();
}

TEST_F(StandardDemoTest, EscapeEndsItAtOnceAndClearsWhatItStored)
{
    stopAt = QStringLiteral("root 7");
    parts->runStandardDemo();
    EXPECT_EQ(steps.last(), QStringLiteral("finish"));
    EXPECT_FALSE(steps.contains(QStringLiteral("chord type")));
    EXPECT_EQ(stored.last(), 2); // two chords were stored before Escape
    expectEndState();
}

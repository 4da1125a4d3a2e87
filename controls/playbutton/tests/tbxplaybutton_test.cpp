/*
 * Tests the play control through its two toggles, found by object name, and records each raised
 * signal as a letter so that one step's events can be compared as a string. The fixture makes a
 * fresh control for each test. The tests walk the state machine by mouse, keyboard and the Value
 * property, and check enabling, a host guard, and that a superseded press reports nothing. They
 * also check the declared order of the signals and the twips layout, both as numbers and on a
 * shown widget.
 */
#include "qttestenvironment.h"
#include "tbxplaybutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMetaMethod>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using TbnPlayer::tbxPlayButton;

namespace {

// Called during static initialisation, before any test runs; the variable itself is never read.
[[maybe_unused]] const ::testing::Environment *const qtEnvironment =
    addQtTestEnvironment<QApplication>("playbutton_tests");

// What the toggles show: play/stop down, pause down, pause usable.
struct Look
{
    bool play;
    bool pause;
    bool pauseEnabled;
    // Defaulted equality lets EXPECT_EQ compare whole looks, and the operator<< below prints them
    // on failure.
    bool operator==(const Look &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Look &look)
{
    return out << "{play " << look.play << ", pause " << look.pause << ", pause enabled " << look.pauseEnabled << "}";
}

const Look Stopped{false, false, false};
const Look Playing{true, false, true};
// Paused keeps play down: a pause press never releases play/stop.
const Look Paused{true, true, true};

class PlayButton : public ::testing::Test
{
protected:
    void SetUp() override
    {
        button = std::make_unique<tbxPlayButton>();
        button->setObjectName(QStringLiteral("strummerButton"));
        button->resize(150, 45);
        // Found by the object names the constructor sets, so tests need no access to private
        // members.
        play = button->findChild<QAbstractButton *>(QStringLiteral("SSRibbon1"));
        pause = button->findChild<QAbstractButton *>(QStringLiteral("SSRibbon2"));
        ASSERT_TRUE(play && pause);
        // P, A and S record ePlay, ePause and eStop in the order they are raised.
        QObject::connect(button.get(), &tbxPlayButton::ePlay, [this] { events += "P"; });
        QObject::connect(button.get(), &tbxPlayButton::ePause, [this] { events += "A"; });
        QObject::connect(button.get(), &tbxPlayButton::eStop, [this] { events += "S"; });
    }

    Look look() const { return {play->isChecked(), pause->isChecked(), pause->isEnabled()}; }

    // Runs one step and returns the events it raised: P ePlay, A ePause, S eStop.
    template <typename Step> std::string raised(Step step)
    {
        // Cleared first, so only this step's events come back.
        events.clear();
        step();
        return events;
    }

    std::unique_ptr<tbxPlayButton> button;
    QAbstractButton *play = nullptr;
    QAbstractButton *pause = nullptr;
    std::string events;
};

} // namespace

TEST_F(PlayButton, StartsStoppedWithPauseDisabled)
{
    EXPECT_EQ(look(), Stopped);
    EXPECT_FALSE(button->Value());
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayButton, EventsAreDeclaredPlayPauseStop)
{
    const QMetaObject &meta = tbxPlayButton::staticMetaObject;
    const int play = meta.indexOfSignal("ePlay()");
    const int pause = meta.indexOfSignal("ePause()");
    const int stop = meta.indexOfSignal("eStop()");
    ASSERT_GE(play, 0);
    // The signal indexes must be consecutive, in play, pause, stop order.
    EXPECT_EQ(pause, play + 1);
    EXPECT_EQ(stop, play + 2);
}

// Every transition of the state machine, by mouse, with the events each one raises.
TEST_F(PlayButton, MousePressesWalkThroughTheStates)
{
    button->show();
    struct Step
    {
        const char *press; // "play" or "pause"
        std::string events;
        Look after;
    };
    const Step steps[] = {
        {"pause", "", Stopped},  // pause is disabled while stopped
        {"play", "P", Playing},  // stopped -> playing
        {"pause", "A", Paused},  // playing -> paused
        {"pause", "A", Playing}, // paused -> playing (the host resumes)
        {"play", "S", Stopped},  // playing -> stopped
        {"play", "P", Playing},  //
        {"pause", "A", Paused},  //
        {"play", "S", Stopped},  // paused -> stopped: releasing play also releases pause
    };
    int n = 0;
    for (const Step &step : steps) {
        QAbstractButton *target = QString::fromLatin1(step.press) == QLatin1String("play") ? play : pause;
        // The step index goes into any failure message to identify the row.
        EXPECT_EQ(raised([&] { QTest::mouseClick(target, Qt::LeftButton); }), step.events) << "step " << n;
        EXPECT_EQ(look(), step.after) << "step " << n;
        ++n;
    }
}

TEST_F(PlayButton, ValueMovesBetweenStoppedAndPlayingLikeAPress)
{
    struct Step
    {
        bool value;
        std::string events;
        Look after;
    };
    // Repeating true raises nothing, as setChecked to the current state emits no toggled.
    const Step steps[] = {
        {false, "", Stopped}, // already up: nothing happens
        {true, "P", Playing}, {true, "", Playing}, {false, "S", Stopped}, {true, "P", Playing},
    };
    for (const Step &step : steps) {
        EXPECT_EQ(raised([&] { button->setValue(step.value); }), step.events) << step.value;
        EXPECT_EQ(look(), step.after);
        EXPECT_EQ(button->Value(), step.value);
    }
    // From paused, the host's stop releases both toggles.
    pause->click();
    ASSERT_EQ(look(), Paused);
    // Written through the property system, this still reaches setValue; releasing play also
    // releases pause, so a single S restores Stopped.
    EXPECT_EQ(raised([&] { button->setProperty("Value", false); }), "S");
    EXPECT_EQ(look(), Stopped);
}

// A host that ignores ePlay and eStop while its guard "Tag" is "D".
TEST_F(PlayButton, HostGuardIgnoresEventsButTheButtonStillShowsPlaying)
{
    int started = 0;
    int stopped = 0;
    QObject::connect(button.get(), &tbxPlayButton::ePlay, [&] {
        // The guard only changes what the host does; the control still raises P, as checked below.
        if (button->property("Tag").toString() != QLatin1String("D"))
            ++started;
    });
    QObject::connect(button.get(), &tbxPlayButton::eStop, [&] {
        if (button->property("Tag").toString() != QLatin1String("D"))
            ++stopped;
    });
    button->setProperty("Tag", QStringLiteral("D"));
    EXPECT_EQ(raised([&] { button->setValue(true); }), "P");
    // Guard cleared before the stop, so that stop is counted.
    button->setProperty("Tag", QString());
    EXPECT_EQ(started, 0);
    EXPECT_EQ(look(), Playing);

    EXPECT_EQ(raised([&] { button->setValue(false); }), "S");
    EXPECT_EQ(stopped, 1);
}

TEST_F(PlayButton, EnabledKeepsPauseDisabledUntilPlayIsPressed)
{
    button->show();
    button->setValue(true);
    ASSERT_EQ(look(), Playing);

    button->setEnabled(false);
    EXPECT_FALSE(button->Enabled());
    EXPECT_FALSE(play->isEnabled());
    EXPECT_FALSE(pause->isEnabled());
    EXPECT_EQ(raised([&] {
                  // Both clicks hit disabled toggles, so nothing is raised and play stays down.
                  QTest::mouseClick(play, Qt::LeftButton);
                  QTest::mouseClick(pause, Qt::LeftButton);
              }),
              "");
    EXPECT_TRUE(play->isChecked());

    button->setProperty("Enabled", true);
    EXPECT_TRUE(button->Enabled());
    EXPECT_TRUE(play->isEnabled());
    // Re-enabling leaves pause disabled although play is down; only a later play/stop press
    // enables it.
    EXPECT_EQ(look(), (Look{true, false, false})); // still playing, but pause is not usable
    EXPECT_EQ(raised([&] { QTest::mouseClick(pause, Qt::LeftButton); }), "");

    EXPECT_EQ(raised([&] { QTest::mouseClick(play, Qt::LeftButton); }), "S");
    // Releasing and pressing play again makes pause usable once more.
    EXPECT_EQ(raised([&] { QTest::mouseClick(play, Qt::LeftButton); }), "P");
    EXPECT_EQ(look(), Playing);
}

TEST_F(PlayButton, ValueStillWorksWhileDisabled)
{
    button->setEnabled(false);
    // setChecked works on a disabled button, so setValue still raises events.
    EXPECT_EQ(raised([&] { button->setValue(true); }), "P");
    EXPECT_TRUE(play->isChecked());
    EXPECT_FALSE(pause->isEnabled()); // the whole control is disabled
    EXPECT_EQ(raised([&] { button->setValue(false); }), "S");
}

TEST_F(PlayButton, KeyboardSpaceAndEnterPressTheFocusedToggle)
{
    button->show();
    button->activateWindow();
    // Keyboard focus needs an active window, hence the wait before giving focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(button.get()));
    button->setFocus();
    EXPECT_TRUE(play->hasFocus()); // the control hands its focus to play

    // Space is handled by the base button; the Return and Enter below go through Ribbon's
    // keyPressEvent.
    EXPECT_EQ(raised([&] { QTest::keyClick(play, Qt::Key_Space); }), "P");
    // Tab reaches pause because play is down and pause is now enabled.
    QTest::keyClick(play, Qt::Key_Tab);
    ASSERT_TRUE(pause->hasFocus());
    EXPECT_EQ(raised([&] { QTest::keyClick(pause, Qt::Key_Return); }), "A");
    EXPECT_EQ(look(), Paused);
    EXPECT_EQ(raised([&] { QTest::keyClick(pause, Qt::Key_Space); }), "A");
    QTest::keyClick(pause, Qt::Key_Backtab);
    ASSERT_TRUE(play->hasFocus());
    EXPECT_EQ(raised([&] { QTest::keyClick(play, Qt::Key_Enter); }), "S");
    EXPECT_EQ(look(), Stopped);

    // A disabled control ignores the keyboard.
    button->setEnabled(false);
    EXPECT_EQ(raised([&] {
                  QTest::keyClick(play, Qt::Key_Space);
                  QTest::keyClick(play, Qt::Key_Return);
              }),
              "");
    EXPECT_EQ(look(), Stopped);
}

// A press that arrives while an earlier one lets window events run is the one that reports.
TEST_F(PlayButton, PressDuringPendingEventsReportsOnlyTheFinalState)
{
    QMetaObject::invokeMethod(
        button.get(), [this] { button->setValue(false); }, Qt::QueuedConnection);
    // setValue(true) toggles play, and its handler's processEvents runs the queued
    // setValue(false). That nested press bumps the counter and raises S; when the outer handler
    // resumes, its press number is stale, so its P is dropped.
    EXPECT_EQ(raised([&] { button->setValue(true); }), "S");
    EXPECT_EQ(look(), Stopped);
}

TEST(PlayButtonLayout, HeightIsThreeTenthsOfTheWidthAndTheTogglesShareIt)
{
    struct Case
    {
        int width, height, half;
    };
    // Width, expected height and play's width; pause gets the rest. 1015 gives 304.5, which also
    // rounds to the even 304, and -30 counts as zero.
    const Case cases[] = {
        {1500, 450, 750}, {1005, 302, 502}, // 301.5 rounds to the even neighbour
        {1015, 304, 507}, {0, 0, 0},        {-30, 0, 0}, {3000, 900, 1500},
    };
    for (const Case &c : cases) {
        const tbxPlayButton::Layout layout = tbxPlayButton::layoutFor(c.width);
        EXPECT_EQ(layout.height, c.height) << c.width;
        EXPECT_EQ(layout.playStop, QRect(0, 0, c.half, c.height)) << c.width;
        EXPECT_EQ(layout.pause.left(), c.half) << c.width;
        EXPECT_EQ(layout.pause.width(), std::max(c.width, 0) - c.half) << c.width;
        EXPECT_EQ(layout.pause.height(), c.height) << c.width;
    }
}

TEST_F(PlayButton, WidgetFollowsTheLayoutOnEveryResize)
{
    button->show();
    for (int width : {100, 67, 200}) {
        button->resize(width, 10);
        // The requested height of 10 is replaced: 67 → 1005 twips → 302 → 20.13, so 20 pixels, the
        // same as qRound(20.1).
        EXPECT_EQ(button->height(), qRound(0.3 * width)) << width;
        EXPECT_EQ(play->geometry().left(), 0);
        // No gap and no overlap: play's last column is the one just before pause's first.
        EXPECT_EQ(play->geometry().right() + 1, pause->geometry().left()) << width;
        EXPECT_EQ(pause->geometry().right() + 1, width);
        // For 67 pixels the halves are 33 and 34.
        EXPECT_LE(std::abs(play->width() - pause->width()), 1);
        EXPECT_EQ(play->height(), button->height());
    }
    // 100 pixels: 1500 twips, 450 high, 30 pixels.
    EXPECT_EQ(button->heightForWidth(100), 30);
}

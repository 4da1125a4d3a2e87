// The Designer chords, Chord matcher and Stored chords tools in the running program.
#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "guitar.h"
#include "guitargeometry.h"
#include "guitarview.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "program.h"
#include "programfixture.h"
#include "rootpanel.h"
#include "sequenceclass.h"
#include "sound.h"
#include "starter.h"
#include "storedstrip.h"
#include "temposound.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <utility>

namespace {

// The chord model's note number for C. Roots count from A as 1, so Bb is 2, B is 3 and C is 4;
// button index 3 is C.
constexpr int kC = 4;

// The program as started by RunningProgramTest. The window is shown, so the tests' visibility
// checks on pictures and the fretboard hold.
class ChordToolsInProgramTest : public RunningProgramTest
{
protected:
    void SetUp() override
    {
        RunningProgramTest::SetUp();
        window->show();
    }

    void enterTask(int task)
    {
        // Tasks are numbered from 1 and tabs from 0, so task - 1 is the tab index.
        window->tasks().tabChosen(task - 1);
        QCoreApplication::processEvents();
    }
    // A left click on the fretboard window at the marker of string s (1 = lowest), fret f.
    void clickFretboard(int s, int f)
    {
        Guitar &g = parts->guitar();
        // The marker's centre comes from the layout in twips; dividing by 15 (twips per pixel)
        // gives the point in the guitar widget's pixels.
        const Guitar::Shape m = g.Shape2(g.ShapeFromFretString(f, s));
        const QPointF twips = g.layout()->toWindow(m.onWindow.centre());
        QTest::mouseClick(parts->guitarView(), Qt::LeftButton, {}, (twips / 15.0).toPoint());
    }
    void clickCMajor()
    {
        // C major from the lowest string up: string 2 at fret 3, string 3 at fret 2, string 4
        // open, string 5 at fret 1, string 6 open. String 1 is not clicked.
        for (auto [s, f] : {std::pair{2, 3}, {3, 2}, {4, 0}, {5, 1}, {6, 0}})
            clickFretboard(s, f);
    }
    QListWidget *found() { return window->control<QListWidget>(QStringLiteral("lstMain")); }
    void press(const char *button) { window->control<QPushButton>(QLatin1String(button))->click(); }
};

// Storing one chord lets the Stored task be entered. Deleting that chord resets everything: back
// to Library, root 1 (A), type 0, tempo 0.384, an empty sequence.
TEST_F(ChordToolsInProgramTest, DeletingTheOnlyStoredChordResetsTheProgram)
{
    ASSERT_TRUE(started);
    window->rootPanel()->button(5)->click(); // D
    press("Saver");
    ASSERT_EQ(c.context.storedChords(), 1);
    // Without stored chords the task is refused; with one it is entered.
    enterTask(Task::Stored);
    ASSERT_EQ(c.context.CurrentTask, Task::Stored);
    EXPECT_FALSE(window->guitar()->isEnabled()) << "the fretboard takes no clicks here";
    QLabel *picture = window->storedStrip()->existingPicture(0);
    ASSERT_NE(picture, nullptr);
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(window->storedChordPointer(), 1);
    EXPECT_EQ(c.context.Sequence->ChordNumber(), 1) << "the clicked chord went to the song";
    EXPECT_EQ(picture->frameShape(), QFrame::Box);

    press("Deleter");
    QCoreApplication::processEvents(); // the switch back runs once the tool has returned
    EXPECT_EQ(c.context.storedChords(), 0);
    EXPECT_EQ(window->storedChordPointer(), 0);
    EXPECT_FALSE(picture->isVisible());
    EXPECT_EQ(c.context.CurrentTask, Task::Library);
    EXPECT_EQ(chords().ChordType(), 0);
    // The root is back to the default, on the buttons as in the chord model.
    EXPECT_EQ(chords().Root(), 1);
    EXPECT_TRUE(window->rootPanel()->button(0)->isChecked());
    EXPECT_FALSE(window->rootPanel()->button(5)->isChecked());
    EXPECT_FALSE(window->rootPanel()->keyItem(5)->isChecked());
    EXPECT_EQ(found()->count(), 0);
    EXPECT_EQ(window->control<QListWidget>(QStringLiteral("List1"))->currentRow(), 0);
    EXPECT_DOUBLE_EQ(window->tempoPanel()->Tempo(), 0.384);
    EXPECT_EQ(c.context.Sequence->Last, 0);
}

// Deleting the last stored chord starts the banks and the player again: one bank on the slider,
// a fresh player with its defaults (the device's condition kept).
TEST_F(ChordToolsInProgramTest, FlushingEveryChordStartsTheBanksAndThePlayerAgain)
{
    ASSERT_TRUE(started);
    window->rootPanel()->button(3)->click(); // C
    for (int n = 0; n < 16; ++n)
        press("Saver");
    ASSERT_EQ(c.context.storedChords(), 16);
    ASSERT_EQ(chords().Last(), 30);
    QScrollBar *banks = window->storedStrip()->bankSlider();
    ASSERT_EQ(banks->maximum(), 2);
    // A QPointer turns null when the player is deleted, which shows whether the flush replaced it.
    QPointer<MCIClass> before = &parts->sound().player();
    // Non-default values, so that a fresh player can be told from the old one by its defaults.
    before->JazzSequence = true;
    before->GuitarVol = 40;
    before->numberNotes = 3;
    before->setJazzOctave(12);

    enterTask(Task::Stored);
    ASSERT_EQ(c.context.CurrentTask, Task::Stored);
    // Nothing in the sequence refers to a stored chord, so DeleteAll removes all 16.
    press("DeleteAll"); // nothing is in the sequence: every chord goes
    QCoreApplication::processEvents();
    EXPECT_EQ(c.context.storedChords(), 0);
    EXPECT_EQ(chords().Last(), 15);
    EXPECT_EQ(banks->maximum(), 1);
    EXPECT_EQ(c.context.CurrentTask, Task::Library);

    MCIClass &after = parts->sound().player();
    EXPECT_TRUE(before.isNull()) << "the old player is gone";
    EXPECT_EQ(c.context.Player, &after);
    EXPECT_FALSE(after.JazzSequence);
    EXPECT_EQ(after.GuitarVol, 127);
    EXPECT_EQ(after.numberNotes, 8);
    EXPECT_EQ(after.JazzOctave(), 0);
    EXPECT_TRUE(after.MIDIError.isEmpty());
    EXPECT_NEAR(after.Tempo(), 0.384, 1e-6);
}

TEST_F(ChordToolsInProgramTest, DesignerStoresCMajorClickedOnTheFretboard)
{
    ASSERT_TRUE(started);
    window->rootPanel()->button(3)->click(); // C
    enterTask(Task::Designer);
    ASSERT_EQ(c.context.CurrentTask, Task::Designer);
    EXPECT_TRUE(window->guitar()->isEnabled());
    clickCMajor();
    c.dialogues.requests.clear();
    press("Saver");
    EXPECT_TRUE(c.dialogues.requests.isEmpty()) << "a complete chord is stored without a question";
    ASSERT_EQ(c.context.storedChords(), 1);
    // Slot 1 is the first stored chord; slot 0 holds the current chord.
    const clsChord *stored = chords().slot(1);
    EXPECT_EQ(stored->RootNote, kC);
    // Type 0 is the first major type, and the stored description is its short name.
    EXPECT_EQ(stored->Description(), c.context.Filer().ShortName(0));
    const int frets[6] = {0, 3, 2, 0, 1, 0};
    // Only strings 2 to 6 were clicked, so string 1 is not compared; frets[s - 1] lines up with
    // string s.
    for (int s = 2; s <= 6; ++s)
        EXPECT_EQ(stored->Frets(s), frets[s - 1]) << s;
    EXPECT_TRUE(window->storedStrip()->existingPicture(0)->isVisible());
}

// The matcher recognises the clicked C major, lists it as root name plus long type name with
// nothing selected, and sets the chord model's root to C.
TEST_F(ChordToolsInProgramTest, MatcherNamesX32010InTheFoundList)
{
    ASSERT_TRUE(started);
    enterTask(Task::Matcher);
    ASSERT_EQ(c.context.CurrentTask, Task::Matcher);
    auto *modes = window->control<QListWidget>(QStringLiteral("List1"));
    EXPECT_EQ(modes->currentRow(), 0) << "chord mode chosen on entry";
    clickCMajor();
    ASSERT_GT(found()->count(), 0);
    EXPECT_EQ(found()->item(0)->text().trimmed(),
              c.context.Filer().Notes(kC) + QLatin1Char(' ') + c.context.Filer().LongName(0));
    EXPECT_TRUE(found()->selectedItems().isEmpty());
    EXPECT_EQ(chords().Root(), kC);
    EXPECT_EQ(window->rootPanel()->chordNamePanel()->text(), chords().ChordLabel(true));

    // The melody-match list sets the chord model's melody flags.
    modes->setCurrentRow(1);
    EXPECT_TRUE(chords().MelodyInChord());
    modes->setCurrentRow(0);
    EXPECT_FALSE(chords().leadNotes());
}

} // namespace

// The Sequencer task in the running program: entering and leaving it, a real drag of a stored
// chord from the strip into the grid, editing through the main window's buttons, keys and menus,
// and a run played on the recording device with the strum picture and the fretboard following.

#include "chordobject.h"
#include "chordseeker.h"
#include "dialogueservice.h"
#include "guitar.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "midioutput.h"
#include "program.h"
#include "programfixture.h"
#include "recordingbackend.h"
#include "rootpanel.h"
#include "sequenceclass.h"
#include "sequencegrid.h"
#include "sequencer.h"
#include "sequencerparts.h"
#include "sound.h"
#include "storedstrip.h"
#include "stringpanel.h"
#include "tbxplaybutton.h"

#include "chdpics.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <string>
#include <vector>

using tbn::playback::RecordingBackend;
using tbn::playback::RecordingCatalogue;

namespace {

// Stored chords 1, 2 and 3: C, G and D major, as the Library chords task gives them.
constexpr int kRootButtons[] = {3, 10, 5};

class SequencerInProgramTest : public RunningProgramTest
{
protected:
    void SetUp() override
    {
        auto devices = std::make_unique<RecordingCatalogue>();
        catalogue = devices.get();
        startProgram(std::move(devices));
        ASSERT_TRUE(started);
        window->show();
        for (const int root : kRootButtons) {
            window->rootPanel()->button(root)->click();
            emit window->ChordPictures()->stdClick(0);
            window->control<QPushButton>(QStringLiteral("Saver"))->click();
        }
        ASSERT_EQ(c.context.storedChords(), 3);
        c.dialogues.requests.clear();
    }

    void enterTask(int task)
    {
        window->tasks().tabChosen(task - 1);
        QCoreApplication::processEvents();
    }
    Sequencer *sequencer() const { return parts->sequencer().sequencer(); }
    SequenceGrid *grid() const { return sequencer()->grid(); }
    SequenceClass &song() const { return *c.context.Sequence; }
    QPoint centre(int cell) const
    {
        const int columns = sequencer()->GridColumns();
        return grid()->squareRect((cell - 1) / columns, (cell - 1) % columns).center();
    }
    // Chords (1-based) into cells 1, 2 ... as a drop puts them there.
    void place(const std::vector<int> &chordsInCells)
    {
        const int columns = sequencer()->GridColumns();
        for (size_t i = 0; i < chordsInCells.size(); ++i)
            emit grid()->chordDropped(int(i) / columns, int(i) % columns, chordsInCells[i] - 1);
    }
    void select(int from, int to)
    {
        QTest::mousePress(grid()->viewport(), Qt::LeftButton, {}, centre(from));
        QTest::mouseMove(grid()->viewport(), centre(to));
        QTest::mouseRelease(grid()->viewport(), Qt::LeftButton, {}, centre(to));
    }
    void press(const char *button) { window->control<QPushButton>(QLatin1String(button))->click(); }
    std::string cells() const
    {
        std::string out;
        for (int i = 1; i <= song().Last; ++i)
            out += song().LimitAt(i) <= 0 ? '.' : char('A' + song().ChordPointer(i) - 1);
        return out;
    }

    RecordingCatalogue *catalogue = nullptr;
};

TEST_F(SequencerInProgramTest, EnteringLaysOutTheSequencerAndLeavingUnloadsIt)
{
    const QRect middle = window->control(QStringLiteral("SSPanel2"))->geometry();
    const QRect pickPanel = window->control(QStringLiteral("SSPanel5"))->geometry();
    const QRect area = window->guitarArea()->geometry();
    enterTask(Task::Sequencer);
    ASSERT_EQ(c.context.CurrentTask, Task::Sequencer);
    ASSERT_NE(sequencer(), nullptr);
    EXPECT_EQ(sequencer()->parentWidget(), window->guitarArea());
    EXPECT_TRUE(grid()->isVisible());
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("Grid1")), grid());
    EXPECT_TRUE(c.context.SequencerVisible);
    EXPECT_TRUE(window->storedStrip()->dragEnabled());
    EXPECT_FALSE(window->control(QStringLiteral("SSPanel1"))->isVisible());
    // The panels close up to the top, and the Sequencer has the room.
    EXPECT_LT(window->control(QStringLiteral("SSPanel2"))->y(), middle.y());
    EXPECT_EQ(window->control(QStringLiteral("SSPanel5"))->geometry().bottom(), pickPanel.bottom());
    EXPECT_GT(window->guitarArea()->height(), area.height());
    EXPECT_EQ(sequencer()->height(), window->guitarArea()->height());
    EXPECT_EQ(window->control<QPushButton>(QStringLiteral("Saver"))->text(), c.context.strings.text(309));
    EXPECT_EQ(window->control<QPushButton>(QStringLiteral("DeleteAll"))->text(), c.context.strings.text(274));
    EXPECT_EQ(window->action(QStringLiteral("DeleteAllM"))->text(), c.context.strings.text(295));
    EXPECT_TRUE(window->control(QStringLiteral("SeqDisp"))->isVisible());
    EXPECT_TRUE(window->action(QStringLiteral("SeqM"))->isEnabled());
    auto *picks = window->control<QListWidget>(QStringLiteral("lstMain"));
    EXPECT_TRUE(picks->isVisible());
    EXPECT_GT(picks->count(), 0);
    EXPECT_TRUE(window->control(QStringLiteral("chkMute"))->isVisible());
    EXPECT_FALSE(window->stringPanel()->button(0)->isEnabled());
    EXPECT_FALSE(window->guitar()->isVisible()); // the sequencer alone fills the area
    EXPECT_EQ(window->tutorialPanel()->toPlainText().left(20), c.context.strings.text(256).left(20));

    // Set-up - Display switches to one row above the guitar and back.
    QAction *layout = window->action(QStringLiteral("SeqM"));
    layout->trigger();
    EXPECT_TRUE(window->control<QToolButton>(QStringLiteral("SeqDisp"))->isChecked());
    EXPECT_TRUE(window->guitar()->isVisible());
    EXPECT_EQ(sequencer()->visibleRows(), 1);
    EXPECT_EQ(layout->text(), c.context.strings.text(253));
    layout->trigger();
    EXPECT_FALSE(window->guitar()->isVisible());
    EXPECT_EQ(layout->text(), c.context.strings.text(437));

    QPointer<Sequencer> open = sequencer();
    enterTask(Task::Library);
    EXPECT_TRUE(open.isNull());
    EXPECT_FALSE(c.context.SequencerVisible);
    EXPECT_FALSE(window->storedStrip()->dragEnabled());
    EXPECT_TRUE(window->control(QStringLiteral("SSPanel1"))->isVisible());
    EXPECT_EQ(window->control(QStringLiteral("SSPanel2"))->geometry(), middle);
    EXPECT_EQ(window->control(QStringLiteral("SSPanel5"))->geometry(), pickPanel);
    EXPECT_EQ(window->guitarArea()->geometry(), area);
    EXPECT_EQ(window->control<QPushButton>(QStringLiteral("Saver"))->text(), c.context.strings.text(127));
    EXPECT_FALSE(window->control(QStringLiteral("SeqDisp"))->isVisible());
    EXPECT_FALSE(window->action(QStringLiteral("SeqM"))->isEnabled());
    EXPECT_TRUE(window->guitar()->isVisible());
}

TEST_F(SequencerInProgramTest, AStoredChordIsDraggedFromTheStripIntoTheGrid)
{
    enterTask(Task::Sequencer);
    QLabel *picture = window->storedStrip()->existingPicture(1); // stored chord 2
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(picture->isVisible());

    // The button goes down on the picture through the window system, as the pointer's does.
    QWindow *handle = window->windowHandle();
    const QPoint on = picture->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, handle->mapFromGlobal(picture->mapToGlobal(on)));
    // While the drag runs the pointer crosses the grid and lets go over the fourth square.
    QWidget *view = grid()->viewport();
    const QPoint target = centre(4);
    bool tracked = false;
    QTimer::singleShot(0, view, [&] {
        QTest::mouseMove(view, centre(2));
        QTest::mouseMove(view, target);
        tracked = grid()->selection().single() && grid()->currentCell() == 4;
        QTest::mouseRelease(view, Qt::LeftButton, {}, target);
    });
    QTest::mouseMove(picture, on + QPoint(0, -QApplication::startDragDistance() - 4)); // the drag starts

    EXPECT_TRUE(tracked) << "the square under the pointer is selected while dragging";
    EXPECT_EQ(cells(), "...B");
    EXPECT_EQ(grid()->lastCell(), 4);
    EXPECT_EQ(song().finish(), 4);
    EXPECT_TRUE(song().Change);
    EXPECT_FALSE(grid()->grab().isNull());
}

TEST_F(SequencerInProgramTest, ANewSongIsShownAtOnce)
{
    enterTask(Task::Sequencer);
    place({1, 2, 3});
    parts->sequencer().clearGrid(); // as a song file is about to be read
    EXPECT_EQ(song().Last, 0);
    EXPECT_EQ(grid()->lastCell(), 0);
    place({1, 2, 3});
    parts->startupHooks().initPicks(); // the song and the picks made afresh
    QCoreApplication::processEvents(); // the grid follows once the event is handled
    ASSERT_EQ(song().Last, 0);
    EXPECT_EQ(grid()->lastCell(), 0);
    place({3});
    EXPECT_EQ(cells(), "C");
    EXPECT_EQ(grid()->lastCell(), 1);
}

TEST_F(SequencerInProgramTest, SongFilesReplaceTheGridWhileItIsOpen)
{
    enterTask(Task::Sequencer);
    place({1, 2, 3});
    const QString file = c.context.paths.userPath(QStringLiteral("Sequences/grid.tbn"));
    c.dialogues.inputs = {QStringLiteral("Grid song"), QString()};
    c.dialogues.fileNames = {file};
    window->action(QStringLiteral("FileChoice(1)"))->trigger();
    ASSERT_TRUE(QFile::exists(file));

    // A longer, changed song: opening the file drops it (not saved) and the grid shows the file's.
    place({1, 2, 3, 2, 1, 3});
    c.dialogues.answers = {DialogueService::Answer::No};
    c.dialogues.fileNames = {file};
    window->action(QStringLiteral("FileChoice(0)"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(c.context.CurrentTask, Task::Sequencer);
    ASSERT_NE(sequencer(), nullptr);
    EXPECT_EQ(cells(), "ABC");
    EXPECT_EQ(grid()->lastCell(), 3);
    EXPECT_FALSE(song().Change);

    // File - New (the stored chords go with the song): the grid is empty when it is next shown.
    window->action(QStringLiteral("NewM"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(song().Last, 0);
    window->rootPanel()->button(kRootButtons[0])->click();
    emit window->ChordPictures()->stdClick(0);
    press("Saver");
    enterTask(Task::Sequencer);
    ASSERT_NE(sequencer(), nullptr);
    EXPECT_EQ(grid()->lastCell(), 0);
}

TEST_F(SequencerInProgramTest, RunsAreEditedThroughTheButtonsKeysAndMenus)
{
    enterTask(Task::Sequencer);
    place({1, 2, 3, 1});
    EXPECT_EQ(cells(), "ABCA");

    // Copy 1..2 with the Copy button, paste at 5 with the Paste button.
    select(1, 2);
    press("Backer");
    EXPECT_TRUE(window->control(QStringLiteral("Saver"))->isEnabled());
    EXPECT_TRUE(window->action(QStringLiteral("PasteM"))->isEnabled());
    select(5, 5);
    press("Saver");
    EXPECT_EQ(cells(), "ABCAAB");
    EXPECT_FALSE(window->control(QStringLiteral("Saver"))->isEnabled());

    // Insert from the keyboard, delete from the Edit menu.
    select(2, 3);
    QTest::keyClick(grid(), Qt::Key_Insert);
    EXPECT_EQ(cells(), "A..BCAAB");
    select(2, 3);
    window->action(QStringLiteral("DeleteM"))->trigger();
    EXPECT_EQ(cells(), "ABCAAB");

    // Shift+Insert pastes once (what Copy remembered), and does not insert.
    select(1, 1);
    window->action(QStringLiteral("Copy2M"))->trigger();
    select(7, 7);
    QTest::keyClick(grid(), Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(cells(), "ABCAABA");

    // A pick from the list goes to the selected run.
    auto *picks = window->control<QListWidget>(QStringLiteral("lstMain"));
    ASSERT_GT(picks->count(), 0);
    select(2, 3);
    QListWidgetItem *last = picks->item(picks->count() - 1);
    picks->setCurrentItem(last);
    emit picks->itemClicked(last);
    const int32_t key = last->data(Qt::UserRole).toInt();
    EXPECT_EQ(song().StrumFromPointer(2), key);
    EXPECT_EQ(song().StrumFromPointer(3), key);

    // The mute box shows a run's mixed flags grey; a click sets them all, Edit - Hold off follows.
    auto *mute = window->control<QCheckBox>(QStringLiteral("chkMute"));
    select(4, 5); // A after C (muted), A after A (rings on)
    EXPECT_EQ(mute->checkState(), Qt::PartiallyChecked);
    mute->click();
    EXPECT_EQ(mute->checkState(), Qt::Checked);
    EXPECT_TRUE(song().MuteAt(4));
    EXPECT_TRUE(song().MuteAt(5));
    window->action(QStringLiteral("MuteM"))->trigger();
    EXPECT_EQ(mute->checkState(), Qt::Unchecked);
    EXPECT_FALSE(song().MuteAt(4));
    // Its check mark follows the current cell.
    EXPECT_EQ(window->action(QStringLiteral("MuteM"))->isChecked(), song().MuteAt(song().SequencerPointer()));

    // The right button opens the Edit menu as a pop-up.
    QTest::mousePress(grid()->viewport(), Qt::RightButton, {}, centre(2));
    QTest::mouseRelease(grid()->viewport(), Qt::RightButton, {}, centre(2));
    QMenu *edit = window->menu(QStringLiteral("mnuEdit"));
    EXPECT_TRUE(edit->isVisible());
    edit->hide();
}

TEST_F(SequencerInProgramTest, APlayedRunMovesTheStrumPictureAndTheFretboardShowsEachChord)
{
    enterTask(Task::Sequencer);
    place({1, 2, 3, 1});
    window->control<QToolButton>(QStringLiteral("SeqDisp"))->click(); // guitar and sequencer
    EXPECT_TRUE(window->guitar()->isVisible());
    EXPECT_EQ(sequencer()->visibleRows(), 1);
    select(1, 3);

    struct Shown
    {
        int cell;
        QRect marker;
        std::vector<int> held;
    };
    std::vector<Shown> shown;
    Guitar &guitar = parts->guitar();
    QObject::connect(&parts->sound().player(), &MCIClass::strumPicturePositioned, window, [&](int cell) {
        std::vector<int> held;
        for (int s = 1; s <= 6; ++s)
            held.push_back(guitar.HeldMarker(s));
        shown.push_back({cell, sequencer()->strumPicture()->geometry(), held});
    });
    window->PlayButton()->setValue(true);
    for (int step = 0; step < 20 && shown.size() < 3; ++step) {
        catalogue->last()->advance(500);
        QCoreApplication::processEvents();
        parts->sound().output().deliverEvents();
    }
    EXPECT_TRUE(sequencer()->strumPicture()->isVisible());
    window->PlayButton()->setValue(false);

    ASSERT_GE(shown.size(), 3u);
    const ChordObject &chords = c.context.Chords();
    for (int i = 0; i < 3; ++i) {
        const Shown &s = shown[size_t(i)];
        EXPECT_EQ(s.cell, i + 1);
        const QRect square = grid()->squareRect(0, i);
        EXPECT_EQ(s.marker.right(), square.right()) << i;
        EXPECT_EQ(s.marker.top(), square.top()) << i;
        for (int string = 1; string <= 6; ++string) {
            const int fret = chords.ChordFret(i + 1, string);
            const int expected = chords.ChordMute(i + 1, string) < 0 ? -1 : guitar.ShapeFromFretString(fret, string);
            if (expected >= 0) {
                EXPECT_EQ(s.held[size_t(string - 1)], expected) << "cell " << i + 1 << " string " << string;
            }
        }
    }
}

} // namespace

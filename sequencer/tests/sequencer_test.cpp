// The Sequencer window on its own (headless), around a stand-in for the main window: the grid's
// layout, selection by mouse and keys, the edit commands, dragging stored chords in, the mute box,
// the two layouts and the strum picture.

#include "fakesequencerhost.h"
#include "playbackfakes.h"
#include "qttestenvironment.h"
#include "sequencegrid.h"
#include "sequencer.h"
#include "shippeddata.h"
#include "stringtable.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

// Registers a QApplication-based test environment; the pointer is kept only so that the
// registration runs, hence maybe_unused.
[[maybe_unused]] const auto *const qtEnvironment = addQtTestEnvironment<QApplication>("sequencer_window_tests");

class SequencerWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(strings.load(shippedFile(QStringLiteral("Strings.txt"))));
        // Pick 2 has two plucks before its closing entry, which is why cells given pick 2 below
        // report limit 2.
        picks.picks[1] = strum(4);
        picks.picks[2] = {{1, 10, 100}, {2, 10, 100}, {1, -768, 0}};
        // The host reaches the song through this lambda, which reads song.get() on every call.
        song = std::make_unique<SequenceClass>(&chords, &picks, strings);
        host = std::make_unique<FakeSequencerHost>([this] { return song.get(); });
    }
    // The window is destroyed here, while the host, song and strings it was built from still
    // exist.
    void TearDown() override { window.reset(); }

    // Cells 1..n: chords 1, 2, 3, 4, 5, 1, 2 ... with pick 1.
    void fill(int n)
    {
        for (int i = 1; i <= n; ++i) {
            song->setPointer(int16_t(i));
            // Chords cycle from 1 to 5: cell 6 gets (6-1)%5+1 = 1, and cell 7 gets 2.
            song->setChordNumber(int16_t((i - 1) % 5 + 1));
            song->setStrumChoice(1);
        }
        song->Last = int16_t(n);
    }
    void enter()
    {
        // Each test fills the song before calling this, so the window lays out that song at entry.
        window = std::make_unique<Sequencer>(*host, strings);
        window->Exec(1);
    }
    // The song read back: a letter per cell (A = chord 1), '.' for an empty cell.
    std::string cells() const
    {
        std::string out;
        for (int i = 1; i <= song->Last; ++i) {
            // Cells with limit 0 or less print '.', and the others print the chord letter, with
            // chord 1 as 'A'.
            out += song->LimitAt(i) <= 0 ? '.' : char('A' + song->ChordPointer(i) - 1);
        }
        return out;
    }
    SequenceGrid *grid() const { return window->grid(); }
    QWidget *view() const { return grid()->viewport(); }
    QPoint centre(int cell) const
    {
        const int columns = window->GridColumns();
        // Cells count from 1, while rows and columns count from 0: with 20 columns, cell 23 is row
        // 1, column 2.
        return grid()->squareRect((cell - 1) / columns, (cell - 1) % columns).center();
    }
    // Presses the left button on one cell, moves to another and lets go.
    void drag(int from, int to)
    {
        // Mouse events go to the viewport as a full press, move and release.
        QTest::mousePress(view(), Qt::LeftButton, {}, centre(from));
        QTest::mouseMove(view(), centre(to));
        QTest::mouseRelease(view(), Qt::LeftButton, {}, centre(to));
    }
    void click(int cell) { drag(cell, cell); }
    // Keys go to the grid itself, not to its viewport.
    void key(int k, Qt::KeyboardModifiers modifiers = {}) { QTest::keyClick(grid(), Qt::Key(k), modifiers); }

    StringTable strings;
    FakeChords chords;
    FakePicks picks;
    std::unique_ptr<SequenceClass> song;
    std::unique_ptr<FakeSequencerHost> host;
    std::unique_ptr<Sequencer> window;
};

TEST_F(SequencerWindow, EnteringLaysTheSongOutAndSelectsItWhole)
{
    fill(40);
    enter();
    // 1000 pixels less the scroll bar, squares of 47 + 2.
    const int columns = (1000 - grid()->verticalScrollBar()->sizeHint().width()) / 49;
    EXPECT_EQ(window->GridColumns(), columns);
    EXPECT_EQ(window->ChordRowHeight(), 78);
    EXPECT_EQ(window->visibleRows(), 400 / 80);
    EXPECT_GE(grid()->rows() * columns, 40 + columns); // a spare row to drop into
    EXPECT_EQ(grid()->lastCell(), 40);
    // On entry the whole song, cells 1 to 40, is selected, and the host is told so.
    EXPECT_EQ(song->Start(), 1);
    EXPECT_EQ(song->finish(), 40);
    EXPECT_TRUE(host->wholeSong);
    EXPECT_TRUE(host->sequencerVisible);
    EXPECT_FALSE(host->stringControls);
    EXPECT_EQ(host->guitarOffset, -1); // the sequencer alone
    EXPECT_EQ(host->captions["Saver"], "Paste");
    EXPECT_EQ(host->captions["Backer"], "Copy");
    EXPECT_EQ(host->captions["DeleteAll"], "Insert");
    EXPECT_EQ(host->captions["DeleteAllM"], "&Insert");
    EXPECT_EQ(host->captions["SeqM"], strings.text(437));
    EXPECT_EQ(host->tips["lstMain"], strings.text(435));
    EXPECT_EQ(host->storedTip, 263);
    EXPECT_FALSE(host->shown["SSPanel1"]);
    // The edit buttons stay off until there is a selection inside the song; only the mute box is
    // on.
    for (const char *name : {"Saver", "Backer", "Deleter", "DeleteAll", "PasteM", "Copy2M", "lstMain"}) {
        EXPECT_FALSE(host->enabled[QLatin1String(name)]) << name;
    }
    EXPECT_TRUE(host->enabled["chkMute"]);
    EXPECT_EQ(host->pickCount(), 3);
    EXPECT_EQ(host->tipList, "291 050 292 023 022");
    EXPECT_EQ(host->messages.last(), strings.text(256) + "+roll");
    EXPECT_TRUE(window->strumPicture()->isHidden());
}

TEST_F(SequencerWindow, TheMouseSelectsARunAndASquare)
{
    fill(40);
    enter();
    const int columns = window->GridColumns();
    drag(2, columns + 3); // anchor top left, down one row and one column to the right
    EXPECT_EQ(song->Start(), 2);
    EXPECT_EQ(song->finish(), columns + 3);
    EXPECT_EQ(grid()->runStart(), 2); // the run is shaded in the order of the cells
    EXPECT_EQ(grid()->runFinish(), columns + 3);
    EXPECT_EQ(host->mute, Qt::PartiallyChecked);
    EXPECT_EQ(host->pickSelected, -1);
    EXPECT_TRUE(host->enabled["Deleter"]);
    EXPECT_TRUE(host->enabled["lstMain"]);
    EXPECT_FALSE(host->wholeSong);

    // Dragging from 5 back to 4 still gives start 4 and finish 5, because the run is ordered by
    // cell number.
    drag(5, 4); // from the right to the left in one row
    EXPECT_EQ(song->Start(), 4);
    EXPECT_EQ(song->finish(), 5);

    // Cell 7 gets mute and pick 2 before the click, so the single selection shows a checked box
    // and pick 2's list entry.
    song->setPointer(7);
    song->setMuteValue(true);
    song->setStrumChoice(2);
    click(7);
    EXPECT_EQ(song->Start(), 7);
    EXPECT_EQ(song->finish(), 7);
    EXPECT_EQ(host->mute, Qt::Checked);
    EXPECT_TRUE(host->muteMenu);
    EXPECT_EQ(host->pickSelected, 1); // pick 2's entry
    EXPECT_EQ(host->messages.last(), "roll from -1");
}

TEST_F(SequencerWindow, ASquareBeyondTheSongDisablesEditingAndSelectsTheSong)
{
    fill(5);
    enter();
    // Cell 9 lies past the 5-cell song: editing and the mute box are switched off, and the
    // selection falls back to the whole song, 1 to 5.
    click(9);
    for (const char *name : {"lstMain", "DeleteAll", "Deleter", "Backer", "chkMute"}) {
        EXPECT_FALSE(host->enabled[QLatin1String(name)]) << name;
    }
    EXPECT_EQ(song->Start(), 1);
    EXPECT_EQ(song->finish(), 5);
    EXPECT_TRUE(host->wholeSong);
}

TEST_F(SequencerWindow, TheRightButtonOpensTheEditMenu)
{
    fill(5);
    enter();
    click(2);
    // A right press and release at cell 4, after cell 2 was selected, opens one menu and leaves
    // the selection at 2.
    QTest::mousePress(view(), Qt::RightButton, {}, centre(4));
    QTest::mouseRelease(view(), Qt::RightButton, {}, centre(4));
    ASSERT_EQ(host->popUps.size(), 1u);
    EXPECT_EQ(song->Start(), 2); // the selection stays
}

TEST_F(SequencerWindow, ArrowKeysMoveAndWidenTheSelection)
{
    fill(30);
    enter();
    click(3);
    key(Qt::Key_Right);
    EXPECT_EQ(song->Start(), 4);
    EXPECT_EQ(song->finish(), 4);
    // Shift keeps the start at 4 and moves only the finish, so two presses take it to 6.
    key(Qt::Key_Right, Qt::ShiftModifier);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(song->Start(), 4);
    EXPECT_EQ(song->finish(), 6);
    // Down moves one row, that is GridColumns cells, so the start goes from 4 to 4 plus the column
    // count.
    key(Qt::Key_Down);
    EXPECT_EQ(song->Start(), 4 + window->GridColumns());
    key(Qt::Key_Up);
    key(Qt::Key_Up); // at the top row: stays
    EXPECT_EQ(song->Start(), 4);
}

TEST_F(SequencerWindow, TheKeyboardTableSendsActionsOfEnabledButtons)
{
    fill(6);
    enter();
    struct Case
    {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char *button;
        int16_t action;
    };
    // Each entry gives a key, its modifiers, the host button that must be enabled, and the action
    // number sent to the host.
    const Case cases[] = {
        {Qt::Key_Delete, {}, "Deleter", 18},           {Qt::Key_X, Qt::ControlModifier, "Deleter", 18},
        {Qt::Key_V, Qt::ControlModifier, "Saver", 20}, {Qt::Key_Insert, Qt::ShiftModifier, "Saver", 20},
        {Qt::Key_Insert, {}, "DeleteAll", 23},         {Qt::Key_C, Qt::ControlModifier, "Backer", 17},
    };
    for (const Case &c : cases) {
        // With every button off, the key must send nothing; then only its own button is switched
        // on, and exactly one action must arrive.
        host->enabled.clear();
        host->actions.clear();
        key(c.key, c.modifiers);
        EXPECT_TRUE(host->actions.empty()) << c.button << " disabled";
        host->enabled[QLatin1String(c.button)] = true;
        key(c.key, c.modifiers);
        EXPECT_EQ(host->actions, std::vector<int16_t>{c.action}) << c.button;
    }
    host->enabled["DeleteAll"] = true;
    host->enabled["Saver"] = true;
    host->actions.clear();
    key(Qt::Key_Insert, Qt::ShiftModifier); // pastes once, and does not insert
    EXPECT_EQ(host->actions, std::vector<int16_t>{20});
    // Plain X is no command; only Ctrl+X deletes.
    EXPECT_EQ(SequenceGrid::keyCommand(Qt::Key_X, {}), SequenceGrid::Key::None);
}

TEST_F(SequencerWindow, InsertAndDeleteThroughTheWindow)
{
    fill(6); // ABCDEA
    enter();
    // Cells 3 and 4 are selected, and action 23, the one the Insert key sends, opens two empty
    // cells there, each carrying chord 2 from cell 2.
    drag(3, 4);
    window->Exec(23);
    EXPECT_EQ(cells(), "AB..CDEA");
    EXPECT_EQ(song->ChordPointer(3), 2);
    EXPECT_EQ(grid()->lastCell(), 8);
    EXPECT_TRUE(song->Change);
    EXPECT_TRUE(host->wholeSong);
    EXPECT_LT(grid()->runFinish(), grid()->runStart()); // the whole song: nothing shaded
    EXPECT_FALSE(host->enabled["DeleteAll"]);
    EXPECT_EQ(host->messages.last(), strings.text(256) + "+roll");

    // Cells 2 and 3 now hold B and an empty cell; action 18, the Delete key's, removes both and
    // selects the whole song, now 6 cells long.
    drag(2, 3);
    window->Exec(18);
    EXPECT_EQ(cells(), "A.CDEA");
    EXPECT_EQ(grid()->lastCell(), 6);
    EXPECT_EQ(song->Start(), 1);
    EXPECT_EQ(song->finish(), 6);
}

TEST_F(SequencerWindow, CopyThenPasteOverTheCopiedRun)
{
    fill(5); // ABCDE
    enter();
    drag(1, 3);
    // Action 17, the copy key's, takes cells 1 to 3 (ABC) and turns on the paste button and menu.
    window->Exec(17);
    EXPECT_TRUE(host->enabled["Saver"]);
    EXPECT_TRUE(host->enabled["PasteM"]);
    EXPECT_FALSE(host->enabled["RestartM"]);
    EXPECT_EQ(host->messages.last(), strings.text(349) + "+roll");
    click(2);
    // Pasting ABC at cell 2 overwrites B, C and D, so ABCDE becomes AABCE.
    window->Exec(20);
    EXPECT_EQ(cells(), "AABCE");
    EXPECT_FALSE(host->enabled["Saver"]); // the edit commands wait for the next selection
    EXPECT_EQ(host->messages.last(), "roll from 2");

    click(8); // beyond the end: the paste lands there
    // Clicking cell 8, past the end, selects the whole song AABCE; copying it and pasting at 8
    // leaves cells 6 and 7 empty and ends the song at 12.
    window->Exec(17);
    window->Exec(20);
    EXPECT_EQ(cells(), "AABCE..AABCE");
}

TEST_F(SequencerWindow, APickGoesToTheSelectedRun)
{
    fill(4);
    enter();
    drag(2, 3);
    // List index 1 is pick 2's entry; action 5 gives it to the run 2 to 3 and leaves cell 4 on
    // pick 1.
    host->pickSelected = 1;
    window->Exec(5);
    EXPECT_EQ(song->StrumFromPointer(2), 2);
    EXPECT_EQ(song->StrumFromPointer(3), 2);
    EXPECT_EQ(song->StrumFromPointer(4), 1);
    EXPECT_EQ(host->messages.last(), strings.text(289) + "+roll");
}

TEST_F(SequencerWindow, TheMuteBoxSetsTheRunAndShowsGreyForMixedCells)
{
    fill(6);
    enter();
    song->setPointer(5);
    // Cell 5's mute is cleared before the run 2 to 4 is selected, and the box shows grey for that
    // run.
    song->setMuteValue(false);
    drag(2, 4);
    EXPECT_EQ(host->mute, Qt::PartiallyChecked);
    window->muteMenuChosen(); // grey becomes checked
    EXPECT_EQ(host->mute, Qt::Checked);
    for (int i = 2; i <= 5; ++i) {
        // Only cells 2 to 4 become muted; cell 5, outside the run, keeps its cleared flag.
        EXPECT_EQ(song->MuteAt(i), i <= 4) << i;
    }
    host->mute = Qt::Unchecked;
    // An unchecked box clears the mute of every cell in the run and marks the song as changed.
    window->muteClicked();
    EXPECT_FALSE(song->MuteAt(2));
    EXPECT_FALSE(song->MuteAt(4));
    EXPECT_TRUE(song->Change);
}

TEST_F(SequencerWindow, DroppingAStoredChordPictureExtendsTheSong)
{
    fill(3);
    enter();
    // The pick list is filled so that a drop can give its cell a pick taken from that list.
    host->fillPickList();
    auto *source = new QLabel(&host->area_);
    // Only a label named by pictureName is taken as a stored chord picture; the second label's
    // name does not match.
    source->setObjectName(SequenceGrid::pictureName(4));
    source->setGeometry(0, 0, 20, 20);
    source->show();
    auto *stranger = new QLabel(&host->area_);
    stranger->setObjectName(QStringLiteral("Label2"));

    auto dragFrom = [&](QLabel *from, int cell) {
        // Pressed through the window system, so that the drag knows where the pointer is.
        QWindow *window = from->window()->windowHandle();
        QTest::mousePress(window, Qt::LeftButton, {}, window->mapFromGlobal(from->mapToGlobal(QPoint(5, 5))));
        // The pointer moves and lets go while the drag runs.
        const QPoint target = centre(cell);
        // QDrag::exec blocks in its own event loop, so the moves and the release are queued on a
        // zero timer and run inside that loop.
        QTimer::singleShot(0, view(), [this, target] {
            // The first move stops five pixels short, so the pointer is over the view before it
            // reaches the target.
            QTest::mouseMove(view(), target - QPoint(5, 5));
            QTest::mouseMove(view(), target);
            QTest::mouseRelease(view(), Qt::LeftButton, {}, target);
        });
        auto *mime = new QMimeData;
        // The payload is the stored chord's number, 4, as decimal text under the grid's own
        // format.
        mime->setData(SequenceGrid::DragFormat, QByteArray::number(4));
        auto *drag = new QDrag(from);
        drag->setMimeData(mime);
        // Returns the action the drop accepted: CopyAction when the grid took it, IgnoreAction
        // otherwise.
        return drag->exec(Qt::CopyAction);
    };

    // The chord is dropped on cell 6 of a 3-cell song, so cells 4 and 5 stay empty and the song
    // now ends at 6.
    EXPECT_EQ(dragFrom(source, 6), Qt::CopyAction);
    EXPECT_EQ(cells(), "ABC..E");
    EXPECT_EQ(song->StrumFromPointer(6), 2); // the second pick of the list
    EXPECT_EQ(song->finish(), 6);
    EXPECT_EQ(grid()->lastCell(), 6);
    EXPECT_TRUE(grid()->selection().single());
    EXPECT_EQ(grid()->currentCell(), 6);
    EXPECT_TRUE(song->Change);
    EXPECT_EQ(dragFrom(stranger, 8), Qt::IgnoreAction); // only stored-chord pictures are taken
    EXPECT_EQ(song->Last, 6);
    EXPECT_EQ(dragFrom(source, 8), Qt::CopyAction); // and the next drag is taken again
    EXPECT_EQ(song->Last, 8);
}

TEST_F(SequencerWindow, TheGuitarLayoutShowsOneRowThatFollowsThePlayedCell)
{
    fill(40);
    // seqDisp and a lesson together open the guitar layout: one visible row, in a window one row
    // plus GridGap high.
    host->seqDisp = true;
    song->bLessonChoice = true; // a lesson opens with the guitar, its notes in the panel
    song->Comments = QStringLiteral("Play along");
    enter();
    EXPECT_EQ(window->visibleRows(), 1);
    EXPECT_EQ(grid()->visibleRows(), 1);
    EXPECT_EQ(window->height(), Sequencer::GridGap + 78);
    EXPECT_EQ(host->guitarOffset, (Sequencer::GridGap + 78) / 2);
    EXPECT_TRUE(host->practicePressed);
    EXPECT_EQ(host->messages.last(), "notes:Play along");
    EXPECT_EQ(host->captions["SeqM"], strings.text(253));

    const int columns = window->GridColumns();
    window->showStrumPicture(true);
    // For each played cell the grid scrolls that row to the top, clamped to the last row, and puts
    // the marker on the square's top right corner; the host's quick display is told each cell in
    // turn.
    for (const int p : {1, columns, columns + 1, 3 * columns + 2, 40}) {
        window->PositionStrumPicture(p);
        // With c columns, cell c + 1 is row 1 and cell 3c + 2 is row 3, column 1.
        const int row = (p - 1) / columns;
        EXPECT_EQ(grid()->topRow(), std::min(row, grid()->rows() - 1)) << p;
        const QRect square = grid()->squareRect(row, (p - 1) % columns);
        const QRect marker = window->strumPicture()->geometry();
        EXPECT_EQ(marker.right(), square.right()) << p; // at the square's top right corner
        EXPECT_EQ(marker.top(), square.top()) << p;
        EXPECT_TRUE(window->strumPicture()->isVisible()) << p;
    }
    EXPECT_EQ(host->quickDisplays, (std::vector<int>{1, columns, columns + 1, 3 * columns + 2, 40}));
}

TEST_F(SequencerWindow, TheSequencerLayoutScrollsOnlyWhenThePlayedCellLeavesTheView)
{
    fill(400);
    enter();
    const int columns = window->GridColumns();
    const int visible = window->visibleRows();
    window->showStrumPicture(true);
    // Cell 2 is already in view in the first row, so nothing scrolls.
    window->PositionStrumPicture(2);
    EXPECT_EQ(grid()->topRow(), 0);
    window->PositionStrumPicture(columns * (visible - 1) + 1); // the last row in view
    EXPECT_EQ(grid()->topRow(), 0);
    EXPECT_TRUE(host->quickDisplays.empty());            // no guitar shown
    window->PositionStrumPicture(columns * visible + 1); // the row below: it becomes the top row
    EXPECT_EQ(grid()->topRow(), visible);
    window->PositionStrumPicture(400); // near the end: the last full view
    EXPECT_EQ(grid()->topRow(), grid()->rows() - visible);
    grid()->setTopRow(0); // scrolled away by the user: the marker is hidden, not misplaced
    EXPECT_FALSE(window->strumPicture()->isVisible());
}

TEST_F(SequencerWindow, OnlyTheRowsInViewArePainted)
{
    fill(32767);
    enter();
    // One row more than visibleRows, times the columns, bounds the pictures a single paint may ask
    // for.
    const int inView = (window->visibleRows() + 1) * window->GridColumns();
    host->pictureRequests = 0;
    view()->grab();
    EXPECT_GT(host->pictureRequests, 0);
    EXPECT_LE(host->pictureRequests, inView);
    // Scrolled to the bottom, the same bound still holds.
    grid()->setTopRow(grid()->verticalScrollBar()->maximum());
    host->pictureRequests = 0;
    view()->grab();
    EXPECT_LE(host->pictureRequests, inView);
    // The rows hold every one of the 32767 cells.
    EXPECT_GE(grid()->rows() * window->GridColumns(), 32767);
    EXPECT_LE((grid()->rows() - 1) * window->GridColumns(), 32767); // no row beyond the last cell
}

TEST_F(SequencerWindow, TheMarkerFindsEveryCellOfTheLongestSong)
{
    fill(32767);
    enter();
    host->seqDisp = true; // one row above the guitar
    // seqDisp is set after entry, so sequenceGuitar(false) switches to the one-row layout, and
    // each played cell's row becomes the top row, right down to cell 32767.
    window->sequenceGuitar(false);
    const int columns = window->GridColumns();
    window->showStrumPicture(true);
    for (const int p : {16383, 16384, 32766, 32767}) {
        window->PositionStrumPicture(p);
        const int row = (p - 1) / columns;
        EXPECT_EQ(grid()->topRow(), row) << p;
        const QRect square = grid()->squareRect(row, (p - 1) % columns);
        EXPECT_EQ(window->strumPicture()->geometry().right(), square.right()) << p;
        EXPECT_EQ(window->strumPicture()->geometry().top(), square.top()) << p;
        EXPECT_TRUE(window->strumPicture()->isVisible()) << p;
        // The host's quick display receives each cell, the last one included.
        EXPECT_EQ(host->quickDisplays.back(), p);
    }
}

TEST_F(SequencerWindow, LeavingGivesCellZeroItsPickBack)
{
    fill(3);
    // Cell 0 holds pick 2 when the sequencer is entered.
    song->setPointer(0);
    song->setStrumChoice(2);
    enter();
    song->setPointer(0);
    song->setStrumChoice(1); // the pick set-up changed the working pick meanwhile
    // Action 2 leaves the sequencer: cell 0 gets back the pick it had at entry, the start goes to
    // 0, and the host's captions, panel and pick list are put back.
    window->Exec(2);
    EXPECT_EQ(song->StrumFromPointer(0), 2);
    EXPECT_EQ(song->Start(), 0);
    EXPECT_EQ(host->captions["Backer"], strings.text(224));
    EXPECT_EQ(host->captions["Saver"], strings.text(127));
    EXPECT_FALSE(host->sequencerVisible);
    EXPECT_TRUE(host->shown["SSPanel1"]);
    EXPECT_EQ(host->guitarOffset, 0);
    EXPECT_EQ(host->pickCount(), 0);
    window.reset(); // unloading
    // Destroying the window sets the host back: string controls and practice on, colour off, and
    // one silencing call counted.
    EXPECT_TRUE(host->stringControls);
    EXPECT_TRUE(host->practiceEnabled);
    EXPECT_FALSE(host->coloured);
    EXPECT_EQ(host->silenced, 1);
}

} // namespace

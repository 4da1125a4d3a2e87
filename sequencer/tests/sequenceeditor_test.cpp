// The grid's edits on the song: the selection rule, copy and paste, insert, delete, dropping a
// chord and giving a run a pick.

#include "enginesupport.h"
#include "sequenceeditor.h"

#include <string>

namespace {

class Editor : public Engine
{
protected:
    void SetUp() override
    {
        Engine::SetUp();
        picks.picks[2] = {{1, 10, 100}, {2, 10, 100}, {1, -768, 0}}; // two plucks: limit 2
        editor = std::make_unique<SequenceEditor>([this] { return sequence.get(); });
    }

    // A song of one chord per letter ("AABB": chords 1, 1, 2, 2), each with pick 1, mute flags set
    // by the automatic rule.
    void song(const std::string &cells)
    {
        for (size_t i = 0; i < cells.size(); ++i) {
            sequence->setPointer(int16_t(i + 1));
            sequence->setChordNumber(int16_t(cells[i] - 'A' + 1));
            sequence->setStrumChoice(1);
        }
        sequence->Last = int16_t(cells.size());
        sequence->Change = false;
    }
    // The song read back: a letter per cell, '.' for an empty one.
    std::string cells() const
    {
        std::string out;
        for (int i = 1; i <= sequence->Last; ++i) {
            out += sequence->LimitAt(i) <= 0 ? '.' : char('A' + sequence->ChordPointer(i) - 1);
        }
        return out;
    }
    void select(int start, int finish)
    {
        sequence->setStart(int16_t(start));
        sequence->setFinish(int16_t(finish));
    }

    std::unique_ptr<SequenceEditor> editor;
};

TEST(GridCells, NumberingRowByRow)
{
    EXPECT_EQ(GridCells::cellAt(0, 0, 8), 1);
    EXPECT_EQ(GridCells::cellAt(2, 3, 8), 20);
    struct Case
    {
        int p, row, column;
    };
    for (const Case c : {Case{1, 0, 1}, Case{8, 0, 8}, Case{9, 1, 1}, Case{20, 2, 4}, Case{32767, 4095, 7}}) {
        EXPECT_EQ(GridCells::RowFromPointer(c.p, 8), c.row) << c.p;
        EXPECT_EQ(GridCells::ColumnFromPointer(c.p, 8), c.column) << c.p;
    }
}

TEST(GridCells, TheSelectionRuleReadsTheRectangleInTheOrderOfTheCells)
{
    // Eight columns, a song of 30 cells.
    struct Case
    {
        GridSelection selection;
        int start, finish;
    };
    const Case cases[] = {
        {GridSelection::square(1, 2), 11, 11},
        {GridSelection::square(5, 0), 41, 30}, // beyond the song: the run ends at Last
        {{0, 1, 0, 4}, 2, 5},                  // one row, anchor at the left
        {{0, 4, 0, 1}, 2, 5},                  // one row, anchor at the right
        {{0, 1, 2, 3}, 2, 20},                 // anchor top left
        {{2, 3, 0, 1}, 2, 20},                 // anchor bottom right
        {{0, 3, 2, 1}, 4, 18},                 // anchor top right: down to the bottom row's left
        {{2, 1, 0, 3}, 4, 18},                 // anchor bottom left: from the top row's right
        {{0, 2, 3, 2}, 3, 27},                 // one column
    };
    for (const Case &c : cases) {
        const CellRun run = runFromSelection(c.selection, 8, 30);
        EXPECT_EQ(run.start, c.start) << c.selection.row << "," << c.selection.col;
        EXPECT_EQ(run.finish, c.finish) << c.selection.row << "," << c.selection.col;
    }
}

TEST_F(Editor, ASingleSquareBeyondTheSongDisablesEditingAndSelectsTheWholeSong)
{
    song("ABCDE");
    const SequenceEditor::Applied applied = editor->applySelection(GridSelection::square(1, 3), 4);
    EXPECT_FALSE(applied.editable);
    EXPECT_TRUE(applied.wholeSong);
    EXPECT_EQ(sequence->Start(), 1);
    EXPECT_EQ(sequence->finish(), 5);
    EXPECT_EQ(editor->pasteTarget(), 8); // a paste still lands where the user clicked
    EXPECT_EQ(mci->Start, 1);            // the player follows
    EXPECT_EQ(mci->finish, 5);
}

TEST_F(Editor, ASelectionWithinTheSongIsClampedToItsEnd)
{
    song("ABCDE");
    const SequenceEditor::Applied run = editor->applySelection({0, 2, 1, 3}, 4); // cells 3..8
    EXPECT_TRUE(run.editable);
    EXPECT_FALSE(run.single);
    EXPECT_EQ(sequence->Start(), 3);
    EXPECT_EQ(sequence->finish(), 5);

    chords.selected = 0;
    const SequenceEditor::Applied one = editor->applySelection(GridSelection::square(0, 1), 4);
    EXPECT_TRUE(one.single);
    EXPECT_FALSE(one.wholeSong);
    EXPECT_EQ(sequence->SequencerPointer(), 2);
    EXPECT_EQ(chords.selected, 0); // the current cell changes, the chord selection does not
}

TEST_F(Editor, InsertOpensEmptyCellsCarryingThePreviousChord)
{
    song("AABBCC");
    select(3, 4);
    ASSERT_TRUE(editor->InsertChords());
    EXPECT_EQ(cells(), "AA..BBCC");
    EXPECT_EQ(sequence->ChordPointer(3), 1);
    EXPECT_EQ(sequence->ChordPointer(4), 1);
    EXPECT_EQ(sequence->finish(), 8);
    EXPECT_TRUE(sequence->Change);
    // Each moved cell's automatic mute flag follows the cell now before it: a chord after the
    // spaces of another chord stops it, a repeated chord rings on.
    const bool expected[] = {false, false, false, true, false, true, false};
    for (int i = 2; i <= 8; ++i) {
        EXPECT_EQ(sequence->MuteAt(i), expected[i - 2]) << i;
    }
}

TEST_F(Editor, InsertAtTheFirstCellCarriesTheFirstChord)
{
    song("BA");
    select(1, 1);
    ASSERT_TRUE(editor->InsertChords());
    EXPECT_EQ(cells(), ".BA");
    EXPECT_EQ(sequence->ChordPointer(1), 2);
}

TEST_F(Editor, DeleteMovesTheRestOfTheSongUp)
{
    song("ABCDE");
    select(2, 3);
    editor->DeleteChords();
    EXPECT_EQ(sequence->Last, 3);
    EXPECT_EQ(cells(), "ADE");
    EXPECT_EQ(sequence->LimitAt(4), 0); // the vacated cells are empty
    EXPECT_EQ(sequence->LimitAt(5), 0);
    EXPECT_TRUE(sequence->Change);

    select(1, 3);
    editor->DeleteChords();
    EXPECT_EQ(sequence->Last, 0);
}

TEST_F(Editor, PasteOverlappingItsOwnRunWritesTheRunAsItWas)
{
    song("ABCDE");
    select(1, 3);
    editor->Copy();
    editor->setPasteTarget(2);
    ASSERT_TRUE(editor->Paste());
    EXPECT_EQ(cells(), "AABCE");
    EXPECT_EQ(sequence->Start(), 2);
    EXPECT_EQ(sequence->finish(), 5);

    select(3, 5);
    editor->Copy();
    editor->setPasteTarget(1);
    ASSERT_TRUE(editor->Paste());
    EXPECT_EQ(cells(), "BCECE");
}

TEST_F(Editor, PasteBeyondTheEndExtendsTheSong)
{
    song("ABC");
    select(1, 2);
    editor->Copy();
    editor->setPasteTarget(6);
    ASSERT_TRUE(editor->Paste());
    EXPECT_EQ(cells(), "ABC..AB");
    EXPECT_EQ(sequence->finish(), 7);
    EXPECT_TRUE(sequence->MuteAt(6)); // after an empty cell of no chord
    EXPECT_FALSE(SequenceEditor([] { return nullptr; }).Paste());
}

TEST_F(Editor, MovedCellsKeepTheirPickAndEmptyCellsStayEmpty)
{
    song("ABC");
    sequence->setPointer(3);
    sequence->setStrumChoice(2);
    select(2, 2);
    ASSERT_TRUE(editor->InsertChords()); // cell 2 opens: "A.BC"
    select(1, 1);
    ASSERT_TRUE(editor->InsertChords()); // the empty cell moves on with the rest
    EXPECT_EQ(cells(), ".A.BC");
    EXPECT_EQ(sequence->StrumFromPointer(5), 2);
    EXPECT_EQ(sequence->LimitAt(5), 2);

    select(1, 3);
    editor->Copy();
    editor->setPasteTarget(6);
    ASSERT_TRUE(editor->Paste());
    EXPECT_EQ(cells(), ".A.BC.A.");
}

TEST_F(Editor, TheSongNeverGrowsPastItsHighestCell)
{
    song("AB");
    sequence->Last = GridCells::MaxCell - 1;
    select(1, 2);
    EXPECT_FALSE(editor->InsertChords());
    EXPECT_EQ(sequence->Last, GridCells::MaxCell - 1);
    EXPECT_EQ(sequence->ChordPointer(1), 1);

    editor->Copy();
    editor->setPasteTarget(GridCells::MaxCell);
    ASSERT_TRUE(editor->Paste()); // only the first cell fits
    EXPECT_EQ(sequence->Last, GridCells::MaxCell);
    EXPECT_EQ(sequence->ChordPointer(GridCells::MaxCell), 1);
    EXPECT_FALSE(editor->dropChord(GridCells::MaxCell + 1, 1, 1));
}

TEST_F(Editor, DroppingBeyondTheEndExtendsTheSongWithEmptyCellsBetween)
{
    song("AB");
    select(1, 2);
    ASSERT_TRUE(editor->dropChord(6, 3, 2));
    EXPECT_EQ(sequence->Last, 6);
    EXPECT_EQ(sequence->Start(), 1);
    EXPECT_EQ(sequence->finish(), 6);
    EXPECT_EQ(cells(), "AB...C");
    EXPECT_EQ(sequence->StrumFromPointer(6), 2);
    EXPECT_EQ(sequence->LimitAt(6), 2);
    EXPECT_EQ(chords.selected, 3); // the dropped chord stays selected
    EXPECT_EQ(sequence->SequencerPointer(), 1);
    EXPECT_TRUE(sequence->Change);

    ASSERT_TRUE(editor->dropChord(2, 1, 1)); // into the song: the same chord again rings on
    EXPECT_EQ(cells(), "AA...C");
    EXPECT_FALSE(sequence->MuteAt(2));
    EXPECT_EQ(sequence->Last, 6);
}

TEST_F(Editor, APickGoesToEveryCellOfTheRun)
{
    song("ABCD");
    select(2, 3);
    editor->givePick(2);
    for (int i = 1; i <= 4; ++i) {
        const bool inRun = i == 2 || i == 3;
        EXPECT_EQ(sequence->StrumFromPointer(i), inRun ? 2 : 1) << i;
        EXPECT_EQ(sequence->LimitAt(i), inRun ? 2 : 6) << i;
    }
    EXPECT_TRUE(sequence->Change);
}

} // namespace

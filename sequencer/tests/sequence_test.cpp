// The sequence: cells, the selected range, automatic mute, removal of a chord, pick limits.

#include "enginesupport.h"

namespace {

class Sequence : public Engine
{
protected:
    // Places chord n in cell p the way the grid does.
    void place(int16_t p, int16_t n)
    {
        // The chord and pick setters that follow write to the cell named here, so the pointer has
        // to move first.
        sequence->setPointer(p);
        sequence->setChordNumber(n);
        sequence->setStrumChoice(1);
        // Last only rises, so placing into an earlier cell never moves the song's end back.
        sequence->Last = std::max(sequence->Last, p);
    }
};

TEST_F(Sequence, ANewSongIsEmptyAndUntitled)
{
    EXPECT_EQ(sequence->Last, 0);
    EXPECT_EQ(sequence->Filename, "Untitled.tbn");
    EXPECT_EQ(sequence->SongName, "Untitled sequence");
    EXPECT_FALSE(sequence->Change);
    EXPECT_EQ(sequence->StrumFromPointer(0), 1);
    EXPECT_EQ(sequence->LimitAt(0), 6); // pick 1 has six plucks and an interval end
}

TEST_F(Sequence, CellZeroAlwaysReadsAsMuted)
{
    sequence->setPointer(0);
    sequence->setMuteValue(false);
    EXPECT_TRUE(sequence->Mute());
    EXPECT_TRUE(sequence->MuteAt(0));
}

TEST_F(Sequence, ARepeatedChordRingsOnAndAChangedChordMutes)
{
    place(1, 5);
    place(2, 5);
    place(3, 5);
    EXPECT_FALSE(sequence->MuteAt(2));
    EXPECT_FALSE(sequence->MuteAt(3));
    place(3, 6);
    // Cell 3 now differs from chord 5 in cell 2, so the automatic rule mutes it.
    EXPECT_TRUE(sequence->MuteAt(3));
    EXPECT_EQ(chords.selected, 6); // placing a chord selects it
}

TEST_F(Sequence, MuteSetCoversExactlyTheSelectedRangeAndMarksTheSong)
{
    for (int16_t p = 1; p <= 8; ++p) {
        place(p, 5);
    }
    sequence->setStart(4);
    sequence->setFinish(6);
    sequence->setMute(true);
    for (int p = 1; p <= 8; ++p) {
        // With start 4 and finish 6, only cells 4, 5 and 6 read muted; the others keep the unmuted
        // state of a repeated chord.
        EXPECT_EQ(sequence->MuteAt(p), p >= 4 && p <= 6) << p;
    }
    EXPECT_TRUE(sequence->Change);
}

TEST_F(Sequence, TheRangeIsPassedOnToThePlayer)
{
    sequence->setStart(3);
    sequence->setFinish(9);
    EXPECT_EQ(mci->Start, 3);
    EXPECT_EQ(mci->finish, 9);
    sequence->Initialise();
    EXPECT_EQ(mci->Start, 0);
    EXPECT_EQ(mci->finish, 0);
    EXPECT_EQ(sequence->Pointer(), 0);
}

TEST_F(Sequence, RemovingAChordThatEndsTheSongMovesLastBack)
{
    for (int16_t p = 1; p <= 7; ++p) {
        place(p, p <= 4 ? 2 : 3);
    }
    // Cells 1 to 4 hold chord 2 and cells 5 to 7 chord 3; removing chord 3 empties 5 to 7, so Last
    // falls to 4, the last cell still filled.
    sequence->RemoveChord(3);
    EXPECT_EQ(sequence->Last, 4);
    for (int p = 5; p <= 7; ++p) {
        EXPECT_EQ(sequence->LimitAt(p), 0);
    }
}

TEST_F(Sequence, RemovingAChordInTheMiddleLeavesAnEmptyCell)
{
    place(1, 2);
    place(2, 3);
    place(3, 2);
    // Only cell 2 holds chord 3, and cell 3 still has chord 2, so Last stays 3 while cell 2
    // becomes empty with limit 0.
    sequence->RemoveChord(3);
    EXPECT_EQ(sequence->Last, 3);
    EXPECT_EQ(sequence->LimitAt(2), 0);
    EXPECT_EQ(sequence->LimitAt(1), 6);
}

TEST_F(Sequence, RemovingTheOnlyChordEmptiesEveryCellButKeepsLast)
{
    place(1, 2);
    place(2, 2);
    // Both cells are empty, yet Last keeps 2, because no filled cell is left for it to fall back
    // to.
    sequence->RemoveChord(2);
    EXPECT_EQ(sequence->Last, 2);
    EXPECT_EQ(sequence->LimitAt(1), 0);
    EXPECT_EQ(sequence->LimitAt(2), 0);
}

TEST_F(Sequence, PointerBeyondTheEndEnlargesTheRowWithEmptyCells)
{
    for (int16_t p = 1; p <= 10; ++p) {
        place(p, 1);
    }
    // The row grows to hold index 40, that is cells 0 to 40; cells 11 to 40 read chord, limit and
    // pick 0, and moving onto an empty cell selects chord 0.
    sequence->setPointer(40);
    EXPECT_GE(sequence->cellCount(), 41);
    for (int p = 11; p <= 40; ++p) {
        EXPECT_EQ(sequence->ChordPointer(p), 0);
        EXPECT_EQ(sequence->LimitAt(p), 0);
        EXPECT_EQ(sequence->StrumFromPointer(p), 0);
    }
    EXPECT_EQ(chords.selected, 0);
}

TEST_F(Sequence, PointerZeroSelectsTheWorkingChordAndClearsCellZero)
{
    sequence->setPointer(0);
    sequence->setChordPtr(9);
    sequence->setPointer(0);
    EXPECT_EQ(sequence->ChordPointer(0), 0);
    EXPECT_EQ(chords.selected, 0);
}

TEST_F(Sequence, AnUnknownPickGivesLimitSixAndEditedPicksUpdateTheirCells)
{
    place(1, 1);
    sequence->setStrumChoice(77);
    EXPECT_EQ(sequence->Limit(), 6);
    // Pick 2 has one pluck followed by the closing entry, which gives it a limit of 1.
    picks.picks[2] = {{1, 10, 100}, {1, -768, 0}};
    place(2, 1);
    sequence->setStrumChoice(2);
    EXPECT_EQ(sequence->Limit(), 1);
    sequence->Last = 2;
    picks.picks[2].insert(picks.picks[2].begin(), {2, 10, 100});
    picks.current = 2;
    // A pluck added in front makes pick 2 two plucks long; processLimits, with pick 2 current,
    // raises cell 2 to 2 and leaves cell 1, on pick 1, at 6.
    sequence->processLimits();
    EXPECT_EQ(sequence->LimitAt(2), 2);
    EXPECT_EQ(sequence->LimitAt(1), 6);
}

TEST_F(Sequence, ReleasingTheSongTellsThePicks)
{
    // Destroying the sequence is counted once in picks.newSequences.
    sequence.reset();
    EXPECT_EQ(picks.newSequences, 1);
}

} // namespace

// Fretboard note model, chord definition, chord test and the error status of indexed members.
#include "seekertest.h"

using namespace findertest;

namespace {

// The fixture gives a fresh seeker with no tuning or chord, so tests see the creation state.
class ModelTest : public ::testing::Test
{
protected:
    std::unique_ptr<clsChordSeeker> seeker = SeekerTestAccess::Make();
    clsChordSeeker &S = *seeker;
};

// Two clsInit objects are compared by address to show that they share one seeker.
TEST(FinderEntry, GetSeekerReturnsTheSameSeekerEveryTime)
{
    clsInit first;
    clsInit second;
    clsChordSeeker &a = first.GetSeeker();
    clsChordSeeker &b = second.GetSeeker();
    EXPECT_EQ(&a, &b);
    EXPECT_EQ(&a, &first.GetSeeker());
}

// StartFret is still 0 here; it only becomes capo + 1 once a capo is set, for example to 1 by
// PrepareChord.
TEST_F(ModelTest, CreationSetsLimitDefaultsAndEverythingElseEmpty)
{
    EXPECT_EQ(S.MaxFretDiff(), 4);
    EXPECT_EQ(S.StringsFrom(), 1);
    EXPECT_EQ(S.StringsTo(), 6);
    EXPECT_EQ(S.MaxPressedStrings(), 6);
    EXPECT_EQ(S.StartFret(), 0);
    EXPECT_EQ(S.TopFret(), 12);
    EXPECT_EQ(S.MaxAutoChords(), 0);
    EXPECT_EQ(S.NumberFrets(), 0);
    EXPECT_EQ(S.CapoFretPosition(), 0);
    EXPECT_EQ(S.NumberExpertChords(), 0);
    EXPECT_FALSE(S.ExpertFormSearch());
    EXPECT_FALSE(S.AllowMutes());
    EXPECT_EQ(S.AllowOpenBelow(), 0);
}

struct NoteCase
{
    int note;
    int pitchClass;
};

class NoteOneToTwelveTest : public ::testing::TestWithParam<NoteCase>
{
};

// Positive values fold to 1..12, and multiples of 12 give 12. Negative non-multiples keep their
// sign, so -1 and -13 both give -1. For example, 32767 = 12·2730 + 7 gives 7.
TEST_P(NoteOneToTwelveTest, FoldsToOneToTwelve)
{
    EXPECT_EQ(clsChordSeeker::NoteOneToTwelve(GetParam().note), GetParam().pitchClass);
}

INSTANTIATE_TEST_SUITE_P(Notes, NoteOneToTwelveTest,
                         ::testing::Values(NoteCase{12, 12}, NoteCase{0, 12}, NoteCase{25, 1}, NoteCase{13, 1},
                                           NoteCase{24, 12}, NoteCase{1, 1}, NoteCase{-1, -1}, NoteCase{-12, 12},
                                           NoteCase{-13, -1}, NoteCase{32767, 7}));

TEST_F(ModelTest, NoteGridFollowsTheOpenStrings)
{
    PrepareChord(S, 1, 145);
    // String 3 is tuned to 18, so fret 2 gives 20, which folds to 8.
    EXPECT_EQ(S.FretboardNote(3, 2), 20);
    EXPECT_EQ(clsChordSeeker::NoteOneToTwelve(S.FretboardNote(3, 2)), 8);
    for (int s = 1; s <= 6; ++s)
        for (int f = 0; f <= 19; ++f)
            EXPECT_EQ(S.FretboardNote(s, f), kStandard[s - 1] + f);
    // above NumberFrets the grid keeps its old values
    EXPECT_EQ(S.FretboardNote(1, 20), 0);
}

TEST_F(ModelTest, OpenStringSevenKeepsTheTuningNumber)
{
    EXPECT_EQ(S.SetOpenString(7, 3), FinderStatus::Ok);
    EXPECT_EQ(S.OpenString(7), 3);
}

// Bit k of the chord integer gives interval k+1. A relative note is the root plus the interval
// minus 1, folded: root 10 with 145 gives 10, 14→2 and 17→5. ChordMask has one bit per tone, so
// three tones give 7. NoteInterval folds a note (14→2) and returns the interval of the tone it
// matches, or 0 when it is not a tone.
TEST_F(ModelTest, InitChordDecodesTheChordInteger)
{
    ASSERT_EQ(S.InitChord(1, 145), FinderStatus::Ok);
    EXPECT_EQ(S.RelativeChordNote(1), 1);
    EXPECT_EQ(S.RelativeChordNote(2), 5);
    EXPECT_EQ(S.RelativeChordNote(3), 8);
    EXPECT_EQ(S.RelativeChordNote(4), 0);
    EXPECT_EQ(S.ChordTypeInterval(1), 1);
    EXPECT_EQ(S.ChordTypeInterval(2), 5);
    EXPECT_EQ(S.ChordTypeInterval(3), 8);
    EXPECT_EQ(S.NumberNotesInChord(), 3);
    EXPECT_EQ(S.ChordMask(), 7);

    ASSERT_EQ(S.InitChord(10, 145), FinderStatus::Ok);
    EXPECT_EQ(S.RelativeChordNote(1), 10);
    EXPECT_EQ(S.RelativeChordNote(2), 2);
    EXPECT_EQ(S.RelativeChordNote(3), 5);

    // a seventh chord after a triad: the old entries are cleared, tone 4 is the minor seventh
    ASSERT_EQ(S.InitChord(4, 1169), FinderStatus::Ok); // C7: bits 0, 4, 7, 10
    EXPECT_EQ(S.NumberNotesInChord(), 4);
    EXPECT_EQ(S.ChordMask(), 15);
    EXPECT_EQ(S.RelativeChordNote(4), 2); // B flat
    EXPECT_EQ(S.ChordTypeInterval(4), 11);
    EXPECT_EQ(S.NoteInterval(14), 11);
    EXPECT_EQ(S.NoteInterval(4), 1);
    EXPECT_EQ(S.NoteInterval(6), 0);
}

TEST_F(ModelTest, ChordWithoutRootBitStillHasTheRootAsToneOne)
{
    // Tone 1 stays the root note 1, while tone 2 is 1 + 8 - 1 = 8.
    ASSERT_EQ(S.InitChord(1, 144), FinderStatus::Ok); // bits 4 and 7 only
    EXPECT_EQ(S.ChordTypeInterval(1), 5);
    EXPECT_EQ(S.ChordTypeInterval(2), 8);
    EXPECT_EQ(S.RelativeChordNote(1), 1);
    EXPECT_EQ(S.RelativeChordNote(2), 8);
    EXPECT_EQ(S.NumberNotesInChord(), 2);
}

// Within frets 0..19 each tone is marked at most at its first two frets. The fret 21 for C sharp
// and fret 24 for E lie beyond 19.
TEST_F(ModelTest, ChordTonesAreMarkedAtTheirFirstTwoPositions)
{
    PrepareChord(S, 1, 145); // A major on standard tuning
    // string 1 (E): E at 0 and 12 (tone 3), A at 5 and 17 (tone 1), C sharp at 9 (tone 2)
    const std::vector<std::pair<int, int>> marks{{0, 3}, {5, 1}, {9, 2}, {12, 3}, {17, 1}};
    for (int f = 0; f <= 19; ++f) {
        int expected = 0;
        for (auto [fret, tone] : marks)
            if (fret == f)
                expected = tone;
        EXPECT_EQ(S.FretboardChordNote(1, f), expected) << "fret " << f;
    }
    EXPECT_EQ(S.FretboardChordNote(0, 0), 0);
    // Bit s-1 is set when string s has a chord tone at that fret. At fret 0 these are strings 1, 2
    // and 6.
    EXPECT_EQ(S.GetFretMask(0), 0b100011); // E, A, E open
    EXPECT_EQ(S.GetFretMask(2), 0b011100); // E, A, C sharp on strings 3..5
}

// With capo 3, frets 0..2 are cleared on every row, including row 0, and their masks are zero.
TEST_F(ModelTest, CapoHidesTheFretsBelowIt)
{
    PrepareChord(S, 1, 145, 3);
    for (int s = 0; s <= 6; ++s)
        for (int f = 0; f <= 2; ++f)
            EXPECT_EQ(S.FretboardChordNote(s, f), 0);
    for (int f = 0; f <= 2; ++f)
        EXPECT_EQ(S.GetFretMask(f), 0);
}

struct OctaveCase
{
    int capo;
    int frets;
    bool octaveMarked;
};

class CapoOctaveTest : public ::testing::TestWithParam<OctaveCase>
{
};

TEST_P(CapoOctaveTest, CapoNoteGetsItsOctaveOnlyWhenItFits)
{
    auto seeker = SeekerTestAccess::Make();
    const OctaveCase c = GetParam();
    // E major: string 1 sounds E at every capo fret that is a multiple of 12 ... use the pitch of
    // string 1 at the capo as the root so the capo note is always a chord tone.
    const int root = clsChordSeeker::NoteOneToTwelve(kStandard[0] + c.capo);
    // Taking the root from string 1's pitch at the capo makes the capo fret tone 1. The cases show
    // that the octave is marked only when capo + 12 ≤ NumberFrets: capo 7 with 19 frets is marked,
    // capo 8 with 19 frets is not.
    PrepareChord(*seeker, root, 145, c.capo, kStandard, c.frets);
    EXPECT_EQ(seeker->FretboardChordNote(1, c.capo), 1);
    // The check is skipped when capo + 12 lies past the grid's last fret, 24.
    if (c.capo + 12 <= 24) {
        EXPECT_EQ(seeker->FretboardChordNote(1, c.capo + 12), c.octaveMarked ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Octaves, CapoOctaveTest,
                         ::testing::Values(OctaveCase{0, 19, true}, OctaveCase{0, 12, true}, OctaveCase{0, 11, false},
                                           OctaveCase{7, 19, true}, OctaveCase{8, 19, false}, OctaveCase{12, 24, true},
                                           OctaveCase{5, 16, false}));

// Each tone owns one bit: the root A is bit 0, giving 1, and E is tone 3, giving 5. Non-tones and
// repeated tones leave the mask unchanged. C sharp brings it to 7, which is ChordMask.
TEST_F(ModelTest, ChordTestCompletesOnlyWithEveryTone)
{
    PrepareChord(S, 1, 145);
    S.InitChordTest();
    EXPECT_FALSE(S.TestChord(1, 1)); // F: not a chord tone
    EXPECT_EQ(S.TestMask(), 0);
    EXPECT_FALSE(S.TestChord(2, 0)); // A
    EXPECT_FALSE(S.TestChord(6, 5)); // A again: same tone twice
    EXPECT_EQ(S.TestMask(), 1);
    EXPECT_FALSE(S.TestChord(3, 2)); // E
    EXPECT_FALSE(S.TestChord(1, 1));
    EXPECT_EQ(S.TestMask(), 5);
    EXPECT_TRUE(S.TestChord(5, 2)); // C sharp completes
    EXPECT_TRUE(S.TestChord(1, 0)); // the mask only grows
    S.InitChordTest();
    EXPECT_EQ(S.TestMask(), 0);
}

struct TransposeCase
{
    double number;
    int display;
};

class TransposeTest : public ::testing::TestWithParam<TransposeCase>
{
};

TEST_P(TransposeTest, NumbersMapToDisplayNumbers)
{
    auto seeker = SeekerTestAccess::Make();
    // st starts as Overflow, so the check proves that the call writes Ok.
    FinderStatus st = FinderStatus::Overflow;
    EXPECT_EQ(seeker->TransposeStringNumber(GetParam().number, &st), GetParam().display);
    EXPECT_EQ(st, FinderStatus::Ok);
}

// The number is rounded half to even, then n maps to 7 - n: 2.5→2→5 and 3.5→4→3. As the cases
// show, 9 gives 1, 0 and 0.4 give 6, and -3 gives 10.
INSTANTIATE_TEST_SUITE_P(Strings, TransposeTest,
                         ::testing::Values(TransposeCase{1, 6}, TransposeCase{6, 1}, TransposeCase{2, 5},
                                           TransposeCase{5, 2}, TransposeCase{3, 4}, TransposeCase{4, 3},
                                           TransposeCase{9, 1}, TransposeCase{0, 6}, TransposeCase{-3, 10},
                                           TransposeCase{2.5, 5}, TransposeCase{3.5, 3}, TransposeCase{0.4, 6}));

TEST_F(ModelTest, TransposeTakesTexts)
{
    // An empty or non-numeric text counts as 0 and gives 6. For -32768, 7 + 32768 does not fit in
    // 16 bits, so the result is 0 with Overflow, and "70000" fails the same way.
    EXPECT_EQ(S.TransposeStringNumber(""), 6);
    EXPECT_EQ(S.TransposeStringNumber("2"), 5);
    EXPECT_EQ(S.TransposeStringNumber(" 4 "), 3);
    EXPECT_EQ(S.TransposeStringNumber("second"), 6);
    EXPECT_EQ(S.TransposeStringNumber(9), 1);
    FinderStatus st = FinderStatus::Ok;
    EXPECT_EQ(S.TransposeStringNumber(-32768, &st), 0);
    EXPECT_EQ(st, FinderStatus::Overflow);
    EXPECT_EQ(S.TransposeStringNumber("70000", &st), 0);
    EXPECT_EQ(st, FinderStatus::Overflow);
}

// ---- error status ------------------------------------------------------------------------------

TEST_F(ModelTest, OpenStringOutOfRangeFailsAndChangesNothing)
{
    // Only string 6 is ever written. Reads of strings 0 and 8 return 0 with a subscript error, and
    // writes to them change nothing.
    ASSERT_EQ(S.SetOpenString(6, 32), FinderStatus::Ok);
    FinderStatus st = FinderStatus::Ok;
    EXPECT_EQ(S.OpenString(8, &st), 0);
    EXPECT_EQ(st, FinderStatus::SubscriptOutOfRange);
    EXPECT_EQ(S.OpenString(0, &st), 0);
    EXPECT_EQ(st, FinderStatus::SubscriptOutOfRange);
    EXPECT_EQ(S.SetOpenString(8, 5), FinderStatus::SubscriptOutOfRange);
    EXPECT_EQ(S.SetOpenString(0, 5), FinderStatus::SubscriptOutOfRange);
    for (int s = 1; s <= 5; ++s)
        EXPECT_EQ(S.OpenString(s), 0);
    EXPECT_EQ(S.OpenString(6, &st), 32);
    EXPECT_EQ(st, FinderStatus::Ok);
}

struct IndexCase
{
    const char *member;
    int a;
    int b;
};

class IndexErrorTest : public ::testing::TestWithParam<IndexCase>
{
};

TEST_P(IndexErrorTest, ReadGivesZeroWithSubscriptError)
{
    auto seeker = SeekerTestAccess::Make();
    PrepareChord(*seeker, 1, 145);
    const IndexCase c = GetParam();
    const std::string member = c.member;
    FinderStatus st = FinderStatus::Ok;
    // value starts at -99, so the check proves that the call itself returns 0. The valid ranges
    // are strings 1..6 (0..6 for chord notes), frets 0..24 and tone indexes 0..8.
    int value = -99;
    if (member == "FretboardNote")
        value = seeker->FretboardNote(c.a, c.b, &st);
    else if (member == "FretboardChordNote")
        value = seeker->FretboardChordNote(c.a, c.b, &st);
    else if (member == "GetFretMask")
        value = seeker->GetFretMask(c.a, &st);
    else if (member == "RelativeChordNote")
        value = seeker->RelativeChordNote(c.a, &st);
    else if (member == "ChordTypeInterval")
        value = seeker->ChordTypeInterval(c.a, &st);
    else if (member == "TestChord")
        value = seeker->TestChord(c.a, c.b, &st) ? 1 : 0;
    EXPECT_EQ(value, 0);
    EXPECT_EQ(st, FinderStatus::SubscriptOutOfRange);
}

INSTANTIATE_TEST_SUITE_P(Members, IndexErrorTest,
                         ::testing::Values(IndexCase{"FretboardNote", 7, 0}, IndexCase{"FretboardNote", 0, 0},
                                           IndexCase{"FretboardNote", 1, 25}, IndexCase{"FretboardNote", 1, -1},
                                           IndexCase{"FretboardChordNote", 7, 0},
                                           IndexCase{"FretboardChordNote", -1, 0},
                                           IndexCase{"FretboardChordNote", 1, 25}, IndexCase{"GetFretMask", 25, 0},
                                           IndexCase{"GetFretMask", -1, 0}, IndexCase{"RelativeChordNote", 9, 0},
                                           IndexCase{"RelativeChordNote", -1, 0}, IndexCase{"ChordTypeInterval", 9, 0},
                                           IndexCase{"TestChord", 7, 0}, IndexCase{"TestChord", 1, 25}));

TEST_F(ModelTest, IndexedWritesOutOfRangeChangeNothing)
{
    PrepareChord(S, 1, 145);
    EXPECT_EQ(S.SetFretboardNote(7, 0, 99), FinderStatus::SubscriptOutOfRange);
    EXPECT_EQ(S.SetFretboardNote(1, 25, 99), FinderStatus::SubscriptOutOfRange);
    EXPECT_EQ(S.SetRelativeChordNote(9, 3), FinderStatus::SubscriptOutOfRange);
    EXPECT_EQ(S.SetChordTypeInterval(-1, 3), FinderStatus::SubscriptOutOfRange);
    EXPECT_EQ(S.FretboardNote(1, 0), 8);
    // The boundary indexes, fret 24 and tone 0, are writable even though PrepareChord fills only
    // up to fret 19.
    EXPECT_EQ(S.SetFretboardNote(1, 24, 99), FinderStatus::Ok);
    EXPECT_EQ(S.FretboardNote(1, 24), 99);
    EXPECT_EQ(S.SetRelativeChordNote(0, 3), FinderStatus::Ok);
    EXPECT_EQ(S.RelativeChordNote(0), 3);
}

TEST_F(ModelTest, NumberFretsAboveTheGridFailsInGridOperationsKeepingWhatWasWritten)
{
    ASSERT_EQ(S.SetNumberFrets(30), FinderStatus::Ok); // stored without checks
    ASSERT_EQ(S.SetOpenString(1, 8), FinderStatus::Ok);
    ASSERT_EQ(S.SetOpenString(2, 13), FinderStatus::Ok);
    EXPECT_EQ(S.SetFretboardNotes(), FinderStatus::SubscriptOutOfRange);
    // String 1 is filled up to fret 24, giving 8 + 24 = 32, and the fill fails before string 2 is
    // reached.
    EXPECT_EQ(S.FretboardNote(1, 24), 32); // string 1 was written up to the last fret
    EXPECT_EQ(S.FretboardNote(2, 0), 0);   // string 2 was never reached
    ASSERT_EQ(S.InitChord(1, 145), FinderStatus::Ok);
    EXPECT_EQ(S.SetFretboardChordNotes(), FinderStatus::SubscriptOutOfRange);
}

TEST_F(ModelTest, CapoOutsideTheGridFailsInGridOperations)
{
    PrepareChord(S, 1, 145);
    ASSERT_EQ(S.SetCapoFretPosition(30), FinderStatus::Ok); // no range check on the capo itself
    // StartFret becomes 31 with no check. The chord grid then fails, and capo -1 makes Search fail
    // before it adds any result.
    EXPECT_EQ(S.StartFret(), 31);
    EXPECT_EQ(S.SetFretboardChordNotes(), FinderStatus::SubscriptOutOfRange);
    ASSERT_EQ(S.SetCapoFretPosition(-1), FinderStatus::Ok);
    // A nonzero limit keeps the search from stopping at once, so it actually reaches the grid.
    ASSERT_EQ(S.SetMaxAutoChords(5), FinderStatus::Ok);
    EXPECT_EQ(S.Search(), FinderStatus::SubscriptOutOfRange);
    EXPECT_EQ(S.NumberExpertChords(), 0);
}

TEST_F(ModelTest, ChordIntegerWithMoreThanEightBitsFails)
{
    // Bits are decoded in order, and interval k is written for each bit until the ninth bit fails.
    EXPECT_EQ(S.InitChord(1, 0x1FF), FinderStatus::SubscriptOutOfRange); // nine bits
    // what was decoded before the failure stays
    for (int k = 1; k <= 8; ++k)
        EXPECT_EQ(S.ChordTypeInterval(k), k);
    EXPECT_EQ(S.InitChord(1, 0xFF), FinderStatus::Ok); // eight bits fit
    // Eight tones are decoded, but the note count stops at 7.
    EXPECT_EQ(S.NumberNotesInChord(), 7);              // tone 8 is not used
}

TEST_F(ModelTest, EightChordNotesRunPastTheTable)
{
    PrepareChord(S, 1, 145);
    for (int k = 1; k <= 8; ++k)
        ASSERT_EQ(S.SetRelativeChordNote(k, k), FinderStatus::Ok);
    EXPECT_EQ(S.SetFretboardChordNotes(), FinderStatus::SubscriptOutOfRange);
}

TEST_F(ModelTest, SixteenBitOverflowFails)
{
    ASSERT_EQ(S.SetNumberFrets(19), FinderStatus::Ok);
    ASSERT_EQ(S.SetOpenString(1, 32760), FinderStatus::Ok);
    // 32760 + 7 = 32767 still fits, but fret 8 would be 32768, so the fill stops there.
    EXPECT_EQ(S.SetFretboardNotes(), FinderStatus::Overflow);
    EXPECT_EQ(S.FretboardNote(1, 7), 32767); // written up to the last value that fits
    EXPECT_EQ(S.FretboardNote(1, 8), 0);

    EXPECT_EQ(S.SetOpenString(2, 40000), FinderStatus::Overflow);
    EXPECT_EQ(S.OpenString(2), 0);
    EXPECT_EQ(S.InitChord(32767, 145), FinderStatus::Overflow);
    EXPECT_EQ(S.InitChord(1, 70000), FinderStatus::Overflow);
    EXPECT_EQ(S.SetNumberFrets(-40000), FinderStatus::Overflow);
    EXPECT_EQ(S.NumberFrets(), 19);

    ASSERT_EQ(S.SetCapoFretPosition(2), FinderStatus::Ok);
    // 32767 + 1 = 32768 does not fit, so neither the capo nor StartFret changes.
    EXPECT_EQ(S.SetCapoFretPosition(32767), FinderStatus::Overflow); // StartFret would not fit
    EXPECT_EQ(S.CapoFretPosition(), 2);
    EXPECT_EQ(S.StartFret(), 3);
}

TEST_F(ModelTest, NegativeNumberFretsOverflowsInTheChordGrid)
{
    // NumberFrets -32768 is accepted, and the note grid fill succeeds, but filling the chord grid
    // overflows.
    ASSERT_EQ(S.SetNumberFrets(-32768), FinderStatus::Ok);
    ASSERT_EQ(S.SetOpenString(1, 4), FinderStatus::Ok); // C: the root on string 1
    ASSERT_EQ(S.SetFretboardNotes(), FinderStatus::Ok);
    ASSERT_EQ(S.InitChord(4, 145), FinderStatus::Ok);
    EXPECT_EQ(S.SetFretboardChordNotes(), FinderStatus::Overflow);
}

TEST(ExpertChord, FretHeldChecksItsString)
{
    // A new chord holds 0 on every string. Strings run 1..6, -1 can be stored as a mute, and
    // values must fit in 16 bits.
    clsExpertChord chord;
    FinderStatus st = FinderStatus::Ok;
    EXPECT_EQ(chord.FretHeld(0, &st), 0);
    EXPECT_EQ(st, FinderStatus::SubscriptOutOfRange);
    EXPECT_EQ(chord.SetFretHeld(7, 1), FinderStatus::SubscriptOutOfRange);
    EXPECT_EQ(chord.SetFretHeld(1, 40000), FinderStatus::Overflow);
    EXPECT_EQ(chord.SetFretHeld(6, -1), FinderStatus::Ok);
    EXPECT_EQ(chord.FretHeld(6, &st), -1);
    EXPECT_EQ(st, FinderStatus::Ok);
    EXPECT_EQ(chord.FretHeld(1), 0); // a new one holds zeros
}

TEST(FinderStatusText, NamesEachStatus)
{
    // Ok has an empty text, so only error statuses carry a message.
    EXPECT_STREQ(FinderStatusText(FinderStatus::Ok), "");
    EXPECT_STREQ(FinderStatusText(FinderStatus::SubscriptOutOfRange), "Subscript out of range");
    EXPECT_STREQ(FinderStatusText(FinderStatus::Overflow), "Overflow");
}

} // namespace

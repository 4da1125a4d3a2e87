// The fingering search: worked order, stop rule, result list and keys, the limits of one pass,
// failures inside a search, and a cross-check of the order against a literal reference search.
#include "seekertest.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

using namespace findertest;

namespace {

class SearchTest : public ::testing::Test
{
protected:
    std::unique_ptr<clsChordSeeker> seeker = SeekerTestAccess::Make();
    clsChordSeeker &S = *seeker;
};

int Sounding(const Fingering &f)
{
    return static_cast<int>(std::count_if(f.begin(), f.end(), [](int v) { return v >= 0; }));
}

int Pressed(const Fingering &f, int capo)
{
    return static_cast<int>(std::count_if(f.begin(), f.end(), [capo](int v) { return v > capo; }));
}

bool HasInnerMute(const Fingering &f, int from, int to)
{
    bool seen = false;
    for (int s = from; s <= to; ++s) {
        if (f[s - 1] >= 0)
            seen = true;
        else if (seen)
            return true;
    }
    return false;
}

TEST_F(SearchTest, WorkedOrderOfTheFirstFiveFingerings)
{
    // Results(S) is compared as a whole vector, so both the fingerings and their order are
    // checked. The first four drop strings from the low end one at a time, and the fifth moves up
    // to frets 5..6.
    PrepareChord(S, 1, 145);
    ASSERT_EQ(S.SetMaxAutoChords(5), FinderStatus::Ok);
    ASSERT_EQ(S.Search(), FinderStatus::Ok);
    const std::vector<Fingering> expected{
        {0, 0, 2, 2, 2, 0}, {-1, 0, 2, 2, 2, 0}, {-1, -1, 2, 2, 2, 0}, {-1, -1, -1, 2, 2, 0}, {-1, -1, -1, 6, 5, 5}};
    EXPECT_EQ(Results(S), expected);
}

// The limit is left at whatever the seeker starts with, and that yields an empty list with status
// Ok, not an error.
TEST_F(SearchTest, MaxAutoChordsNeverSetFindsNothing)
{
    PrepareChord(S, 1, 145);
    EXPECT_EQ(S.Search(), FinderStatus::Ok);
    EXPECT_EQ(S.NumberExpertChords(), 0);
}

TEST_F(SearchTest, MaxAutoChordsOneStopsAfterTheFirstFingering)
{
    PrepareChord(S, 1, 145);
    ASSERT_EQ(S.SetMaxAutoChords(1), FinderStatus::Ok);
    ASSERT_EQ(S.Search(), FinderStatus::Ok);
    EXPECT_EQ(Results(S), (std::vector<Fingering>{{0, 0, 2, 2, 2, 0}}));
}

TEST_F(SearchTest, TooFewStringsForTheChordFindsNothingAndSucceeds)
{
    // A chord whose notes cannot all be placed on the allowed strings is not a failure: Search
    // still returns Ok and simply adds nothing.
    PrepareChord(S, 4, 1169); // four notes
    ASSERT_EQ(S.SetMaxAutoChords(50), FinderStatus::Ok);
    ASSERT_EQ(S.SetStringsFrom(4), FinderStatus::Ok); // strings 4..6: three strings
    EXPECT_EQ(S.Search(), FinderStatus::Ok);
    EXPECT_EQ(S.NumberExpertChords(), 0);
}

TEST_F(SearchTest, FullSearchRightAfterItsOwnLimitsDoesNothing)
{
    // With MaxFretDiff already 4 and StringsFrom already 1, FullSearch has nothing to widen and
    // adds no fingering. The cross-check at the end of this file reproduces the same rule.
    PrepareChord(S, 1, 145);
    ASSERT_EQ(S.SetMaxAutoChords(40), FinderStatus::Ok);
    ASSERT_EQ(S.SetMaxFretDiff(4), FinderStatus::Ok);
    ASSERT_EQ(S.SetStringsFrom(1), FinderStatus::Ok);
    EXPECT_EQ(S.FullSearch(), FinderStatus::Ok);
    EXPECT_EQ(S.NumberExpertChords(), 0);
}

TEST_F(SearchTest, FullSearchWidensTheLimitsAndSearches)
{
    // FullSearch sets MaxFretDiff to 4 and StringsFrom to 1 before searching. Its list must equal
    // that of a fresh seeker running a plain Search under the same maximum.
    PrepareChord(S, 1, 145);
    ASSERT_EQ(S.SetMaxAutoChords(40), FinderStatus::Ok);
    ASSERT_EQ(S.SetMaxFretDiff(2), FinderStatus::Ok);
    ASSERT_EQ(S.SetStringsFrom(3), FinderStatus::Ok);
    EXPECT_EQ(S.FullSearch(), FinderStatus::Ok);
    EXPECT_EQ(S.MaxFretDiff(), 4);
    EXPECT_EQ(S.StringsFrom(), 1);
    auto plain = SeekerTestAccess::Make();
    PrepareChord(*plain, 1, 145);
    ASSERT_EQ(plain->SetMaxAutoChords(40), FinderStatus::Ok);
    ASSERT_EQ(plain->Search(), FinderStatus::Ok);
    EXPECT_EQ(Results(S), Results(*plain));
}

TEST_F(SearchTest, SecondSearchKeepsEarlierFingeringsFirst)
{
    // A second Search with a larger maximum continues the list: the first three stay in front and
    // nothing is repeated. Twelve in total equals one search for twelve.
    PrepareChord(S, 1, 145);
    ASSERT_EQ(S.SetMaxAutoChords(3), FinderStatus::Ok);
    ASSERT_EQ(S.Search(), FinderStatus::Ok);
    const auto first = Results(S);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(S.SetMaxAutoChords(12), FinderStatus::Ok);
    ASSERT_EQ(S.Search(), FinderStatus::Ok);
    const auto second = Results(S);
    ASSERT_EQ(second.size(), 12u);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin()));
    // the order is that of one search for twelve
    auto once = SeekerTestAccess::Make();
    PrepareChord(*once, 1, 145);
    ASSERT_EQ(once->SetMaxAutoChords(12), FinderStatus::Ok);
    ASSERT_EQ(once->Search(), FinderStatus::Ok);
    EXPECT_EQ(second, Results(*once));
}

TEST_F(SearchTest, FingeringsAlreadyInTheListComeFirstAndCountTowardsTheLimit)
{
    PrepareChord(S, 1, 145);
    // An entry placed by AddExpertChord before the search stays first and uses one of the three
    // places, so only two searched fingerings follow it.
    clsExpertChord standard; // the barre shape on fret 5, as the chord book keeps it
    const int frets[6] = {5, 7, 7, 6, 5, 5};
    for (int s = 1; s <= 6; ++s)
        ASSERT_EQ(standard.SetFretHeld(s, frets[s - 1]), FinderStatus::Ok);
    ASSERT_EQ(S.AddExpertChord(standard), FinderStatus::Ok);
    ASSERT_EQ(S.SetMaxAutoChords(3), FinderStatus::Ok);
    ASSERT_EQ(S.Search(), FinderStatus::Ok);
    EXPECT_EQ(Results(S), (std::vector<Fingering>{{5, 7, 7, 6, 5, 5}, {0, 0, 2, 2, 2, 0}, {-1, 0, 2, 2, 2, 0}}));
}

TEST_F(SearchTest, ResultListDropsDuplicateKeys)
{
    clsExpertChord chord;
    const int frets[6] = {-1, 3, 2, 0, -2, -1};
    for (int s = 1; s <= 6; ++s)
        ASSERT_EQ(chord.SetFretHeld(s, frets[s - 1]), FinderStatus::Ok);
    EXPECT_EQ(S.AddExpertChord(chord), FinderStatus::Ok);
    EXPECT_EQ(S.AddExpertChord(chord), FinderStatus::Ok);
    // Adding the identical chord twice leaves one entry.
    EXPECT_EQ(S.NumberExpertChords(), 1);
    // -1 and -2 do not sound: same key "233240", the first copy is kept
    ASSERT_EQ(chord.SetFretHeld(1, -2), FinderStatus::Ok);
    ASSERT_EQ(chord.SetFretHeld(6, -7), FinderStatus::Ok);
    EXPECT_EQ(S.AddExpertChord(chord), FinderStatus::Ok);
    EXPECT_EQ(S.NumberExpertChords(), 1);
    // The entry kept is the first copy with its own values, so string 1 still reads -1 and string
    // 5 reads -2, not the later -2 and -7.
    EXPECT_EQ(S.EnumExpertResult(1, 1), -1);
    EXPECT_EQ(S.EnumExpertResult(1, 5), -2);
    EXPECT_EQ(S.EnumExpertResult(1, 2), 3);
    // InitExpertResult empties the list, so the same chord is accepted again afterwards.
    S.InitExpertResult();
    EXPECT_EQ(S.NumberExpertChords(), 0);
    EXPECT_EQ(S.AddExpertChord(chord), FinderStatus::Ok);
    EXPECT_EQ(S.NumberExpertChords(), 1);
}

// A plain type that only offers FretHeld(s) with 1-based strings. It is used to show
// AddExpertChord accepting something other than clsExpertChord.
struct ProgramChord // the main program's own object of the same shape
{
    int frets[6];
    int FretHeld(int s) const { return frets[s - 1]; }
};

// Run together as digits, string 1 on fret 2 with string 2 on fret 22 and string 1 on fret 22
// with string 2 on fret 2 both read "12222" (with a capo on 2 both are playable shapes); so do
// frets 1, 20 and 12, 0. They are different fingerings and both stay in the list.
TEST_F(SearchTest, DifferentFingeringsWhoseDigitsRunTogetherAreKept)
{
    const std::vector<Fingering> distinct{
        {2, 22, -1, -1, -1, 2}, {22, 2, -1, -1, -1, 2}, {1, 20, -1, -1, -1, -1}, {12, 0, -1, -1, -1, -1}};
    for (const Fingering &f : distinct)
        ASSERT_EQ(S.AddExpertChord(ProgramChord{{f[0], f[1], f[2], f[3], f[4], f[5]}}), FinderStatus::Ok);
    // The four entries come back in the order they were added.
    EXPECT_EQ(Results(S), distinct);
    // long frets (a caller's values) are told apart as well
    ASSERT_EQ(S.AddExpertChord(ProgramChord{{300, 3000, -1, -1, -1, -1}}), FinderStatus::Ok);
    ASSERT_EQ(S.AddExpertChord(ProgramChord{{3003, 0, 0, -1, -1, -1}}), FinderStatus::Ok);
    // This differs from the first long entry only by -2 instead of -1 on string 3. Both are
    // silent, so it is a duplicate: four plus two new entries gives 6.
    ASSERT_EQ(S.AddExpertChord(ProgramChord{{300, 3000, -2, -1, -1, -1}}), FinderStatus::Ok);
    EXPECT_EQ(S.NumberExpertChords(), 6);
    // Entry 5 is the first long one, and its string 2 holds 3000 unchanged.
    EXPECT_EQ(S.EnumExpertResult(5, 2), 3000);
    // an empty fingering is a fingering too, once
    ASSERT_EQ(S.AddExpertChord(ProgramChord{{-1, -1, -1, -1, -1, -1}}), FinderStatus::Ok);
    // All strings are silent here too, mixing -2 and -1, so this matches the all-silent entry just
    // added and the count only rises from 6 to 7.
    ASSERT_EQ(S.AddExpertChord(ProgramChord{{-2, -1, -2, -1, -2, -1}}), FinderStatus::Ok);
    EXPECT_EQ(S.NumberExpertChords(), 7);
}

TEST_F(SearchTest, AddExpertChordTakesAnyFretHolder)
{
    EXPECT_EQ(S.AddExpertChord(ProgramChord{{3, 2, 0, 0, 0, 3}}), FinderStatus::Ok);
    // A fret of 40000 is rejected with Overflow, and nothing of that chord enters the list.
    EXPECT_EQ(S.AddExpertChord(ProgramChord{{3, 2, 0, 0, 0, 40000}}), FinderStatus::Overflow);
    EXPECT_EQ(S.NumberExpertChords(), 1);
    EXPECT_EQ(Results(S), (std::vector<Fingering>{{3, 2, 0, 0, 0, 3}}));
}

TEST_F(SearchTest, EnumExpertResultOutOfRangeGivesMinusTwo)
{
    ASSERT_EQ(S.AddExpertChord(ProgramChord{{3, 2, 0, 0, 0, 3}}), FinderStatus::Ok);
    // Valid arguments are a chord index 1..NumberExpertChords() and a string 1..6. Zero, negative
    // or too large values on either side give -2.
    EXPECT_EQ(S.EnumExpertResult(0, 1), -2);
    EXPECT_EQ(S.EnumExpertResult(1, 7), -2);
    EXPECT_EQ(S.EnumExpertResult(1, 0), -2);
    EXPECT_EQ(S.EnumExpertResult(2, 1), -2);
    EXPECT_EQ(S.EnumExpertResult(-5, 1), -2);
    EXPECT_EQ(S.EnumExpertResult(1, 6), 3);
}

// ---- one pass under the user's limits ------------------------------------------------------------

class UserPassTest : public SearchTest
{
protected:
    // The arguments are, in order: string range from..to, the open-string limit, the
    // pressed-string limit, the fret spread, the start fret, the top fret and whether mutes are
    // allowed. The maximum 32767 keeps the count from cutting a pass short. A failed ASSERT here
    // returns only from this helper, not from the calling test.
    void Limits(int from, int to, int openBelow, int pressed, int diff, int start, int top, bool mutes)
    {
        S.SetExpertFormSearch(true);
        ASSERT_EQ(S.SetStringsFrom(from), FinderStatus::Ok);
        ASSERT_EQ(S.SetStringsTo(to), FinderStatus::Ok);
        ASSERT_EQ(S.SetAllowOpenBelow(openBelow), FinderStatus::Ok);
        ASSERT_EQ(S.SetMaxPressedStrings(pressed), FinderStatus::Ok);
        ASSERT_EQ(S.SetMaxFretDiff(diff), FinderStatus::Ok);
        ASSERT_EQ(S.SetStartFret(start), FinderStatus::Ok);
        ASSERT_EQ(S.SetTopFret(top), FinderStatus::Ok);
        ASSERT_EQ(S.SetMaxAutoChords(32767), FinderStatus::Ok);
        S.SetAllowMutes(mutes);
    }
    // The list is cleared first. Otherwise entries from an earlier pass would stay in front and
    // count towards the maximum.
    std::vector<Fingering> Run()
    {
        S.InitExpertResult();
        EXPECT_EQ(S.Search(), FinderStatus::Ok);
        return Results(S);
    }
};

TEST_F(UserPassTest, WindowMissingAChordToneGivesNothing)
{
    // every string tuned to E: E on fret 0, G sharp on 4, B on 7 (E major)
    PrepareChord(S, 8, 145, 0, {8, 8, 8, 8, 8, 8});
    // Arguments follow the order of Limits: strings 1..6, open limit 20, six pressed, spread 2,
    // frets 1..12, mutes on.
    Limits(1, 6, 20, 6, 2, 1, 12, true); // no window of two frets holds both G sharp and B
    EXPECT_TRUE(Run().empty());
    Limits(1, 6, 20, 6, 4, 1, 12, true); // frets 4..7 hold both
    const auto found = Run();
    ASSERT_FALSE(found.empty());
    for (const Fingering &f : found) {
        EXPECT_TRUE(std::count(f.begin(), f.end(), 4) > 0);
        EXPECT_TRUE(std::count(f.begin(), f.end(), 7) > 0);
    }
}

TEST_F(UserPassTest, StringsOutsideTheRangeReportMinusTwo)
{
    PrepareChord(S, 4, 145);
    // String 1 lies outside the range 2..6, so it must report -2. Strings inside the range use -1
    // when they are left out.
    Limits(2, 6, 5, 6, 4, 1, 12, false);
    const auto found = Run();
    ASSERT_FALSE(found.empty());
    bool someUnused = false;
    for (const Fingering &f : found) {
        EXPECT_EQ(f[0], -2);
        for (int s = 2; s <= 6; ++s) {
            EXPECT_GE(f[s - 1], -1);
            someUnused = someUnused || f[s - 1] == -1;
        }
    }
    // This proves some in-range string really was left out, so the -1 check above was not passed
    // vacuously.
    EXPECT_TRUE(someUnused);
}

TEST_F(UserPassTest, WithoutMutesOnlyTheLowestStringsMayBeLeftOut)
{
    PrepareChord(S, 1, 145);
    Limits(1, 6, 5, 6, 4, 1, 12, false);
    auto found = Run();
    const Fingering lowLeftOut{-1, 0, 2, 2, 2, 0};
    const Fingering topLeftOut{0, 0, 2, 2, 2, -1};
    EXPECT_NE(std::find(found.begin(), found.end(), lowLeftOut), found.end());
    EXPECT_EQ(std::find(found.begin(), found.end(), topLeftOut), found.end());
    // Without mutes, leading low strings may be silent but no silent string may follow a sounding
    // one. So leaving out string 6 is refused while leaving out string 1 is found.
    for (const Fingering &f : found)
        EXPECT_FALSE(HasInnerMute(f, 1, 6));
    Limits(1, 6, 5, 6, 4, 1, 12, true);
    found = Run();
    // Allowing mutes admits the shape with string 6 left out.
    EXPECT_NE(std::find(found.begin(), found.end(), topLeftOut), found.end());
}

TEST_F(UserPassTest, MaxPressedCountsOnlyStringsAboveTheCapo)
{
    PrepareChord(S, 1, 145);
    Limits(1, 6, 5, 3, 4, 1, 12, false);
    const auto three = Run();
    for (const Fingering &f : three)
        EXPECT_LE(Pressed(f, 0), 3);
    const Fingering openAndThree{-1, 0, 2, 2, 2, 0};
    EXPECT_NE(std::find(three.begin(), three.end(), openAndThree), three.end());
    Limits(1, 6, 5, 4, 4, 1, 12, false);
    const auto four = Run();
    // Four strings sit above fret 0 here, so this shape appears under a limit of 4 but not under
    // 3.
    const Fingering fourPressed{-1, -1, 7, 6, 5, 5};
    EXPECT_NE(std::find(four.begin(), four.end(), fourPressed), four.end());
    EXPECT_EQ(std::find(three.begin(), three.end(), fourPressed), three.end());
}

TEST_F(UserPassTest, OpenStringsOnlyWithWindowsNearTheCapo)
{
    PrepareChord(S, 11, 145, 2); // G major, capo on 2
    Limits(1, 6, 5, 6, 4, 3, 12, false);
    // windows start at 3..12; open strings (fret 2) only with windows starting below 2 + 5
    const auto found = Run();
    ASSERT_FALSE(found.empty());
    for (const Fingering &f : found) {
        // Frets below the capo, 0 and 1, never appear as sounding values.
        EXPECT_EQ(std::count_if(f.begin(), f.end(), [](int v) { return v >= 0 && v < 2; }), 0);
        if (std::count(f.begin(), f.end(), 2) > 0 && Pressed(f, 2) > 0) {
            // Open strings (fret 2) are mapped to 99 so that min_element returns the lowest
            // pressed fret.
            const int lowest =
                *std::min_element(f.begin(), f.end(), [](int a, int b) { return (a > 2 ? a : 99) < (b > 2 ? b : 99); });
            const int highest = *std::max_element(f.begin(), f.end());
            // some window starting at 3..6 holds every fretted string
            EXPECT_LE(std::max(3, highest - 3), std::min(6, lowest)) << "fingering reaches fret " << highest;
        }
    }
    Limits(1, 6, 20, 6, 4, 3, 12, false);
    // With the open limit raised to 20, open strings may combine with high windows, so some
    // fingering has fret 2 together with a fret above 9.
    const auto anywhere = Run();
    EXPECT_TRUE(std::any_of(anywhere.begin(), anywhere.end(), [](const Fingering &f) {
        return std::count(f.begin(), f.end(), 2) > 0 && *std::max_element(f.begin(), f.end()) > 9;
    }));
}

TEST_F(SearchTest, FailureInsideASearchKeepsWhatWasFound)
{
    PrepareChord(S, 1, 145);
    // Thirty frets with top fret 30 makes the search fail with SubscriptOutOfRange. The fingerings
    // found before the failure must stay in the list.
    ASSERT_EQ(S.SetNumberFrets(30), FinderStatus::Ok);
    ASSERT_EQ(S.SetTopFret(30), FinderStatus::Ok); // the window scan runs past fret 24
    ASSERT_EQ(S.SetMaxAutoChords(32767), FinderStatus::Ok);
    EXPECT_EQ(S.Search(), FinderStatus::SubscriptOutOfRange);
    const auto found = Results(S);
    EXPECT_FALSE(found.empty());
    auto reference = SeekerTestAccess::Make();
    PrepareChord(*reference, 1, 145);
    ASSERT_EQ(reference->SetNumberFrets(30), FinderStatus::Ok);
    ASSERT_EQ(reference->SetTopFret(30), FinderStatus::Ok);
    ASSERT_EQ(reference->SetMaxAutoChords(32767), FinderStatus::Ok);
    // The reference search must fail the same way and leave exactly the same partial list.
    EXPECT_EQ(ReferenceSearch(*reference).Search(), FinderStatus::SubscriptOutOfRange);
    EXPECT_EQ(found, Results(*reference));
}

// ---- cross-check with the literal reference ------------------------------------------------------

struct Scenario
{
    Tuning tuning;
    // Root, mask and the maximum feed InitChord and SetMaxAutoChords. Frets is the board length
    // set first.
    int frets, capo, root, mask, maxAuto;
    bool expert, mutes;
    // The user limits, in the order Limits takes them. They are applied only when expert is set.
    int from, to, openBelow, pressed, diff, start, top;
    int extraTone; // > 0: a chord note written by hand beyond the chord's own tones
    int prefill;   // fingerings of another chord already in the list
    bool full;     // FullSearch after Search
    int topBeyond; // > 0: NumberFrets 28 and this TopFret, beyond the grid
};

std::string Describe(const Scenario &c)
{
    std::ostringstream out;
    out << "tuning";
    for (int t : c.tuning)
        out << ' ' << t;
    out << " frets " << c.frets << " capo " << c.capo << " root " << c.root << " mask " << c.mask << " max "
        << c.maxAuto << (c.expert ? " user" : " auto") << " mutes " << c.mutes << " strings " << c.from << ".." << c.to
        << " open<" << c.openBelow << " pressed " << c.pressed << " diff " << c.diff << " start " << c.start << " top "
        << c.top << " extra " << c.extraTone << " prefill " << c.prefill << " full " << c.full << " beyond "
        << c.topBeyond;
    return out.str();
}

// Same calls on any seeker; statuses of calls that may fail by design are ignored here.
void Prepare(clsChordSeeker &s, const Scenario &c)
{
    (void)s.SetNumberFrets(c.frets);
    for (int i = 1; i <= 6; ++i)
        (void)s.SetOpenString(i, c.tuning[i - 1]);
    (void)s.SetFretboardNotes();
    (void)s.SetCapoFretPosition(c.capo);
    // The prefill searches another chord first, one semitone up with root 12 wrapping to 1, so its
    // fingerings already sit in the list before the checked search.
    if (c.prefill > 0) {
        (void)s.InitChord(c.root % 12 + 1, 137);
        (void)s.SetFretboardChordNotes();
        (void)s.SetMaxAutoChords(c.prefill);
        (void)s.Search();
    }
    (void)s.InitChord(c.root, c.mask);
    // The extra tone is appended after the chord's existing notes at position
    // NumberNotesInChord()+1.
    if (c.extraTone > 0)
        (void)s.SetRelativeChordNote(s.NumberNotesInChord() + 1, c.extraTone);
    (void)s.SetFretboardChordNotes();
    s.SetExpertFormSearch(c.expert);
    if (c.expert) {
        (void)s.SetStringsFrom(c.from);
        (void)s.SetStringsTo(c.to);
        (void)s.SetAllowOpenBelow(c.openBelow);
        (void)s.SetMaxPressedStrings(c.pressed);
        (void)s.SetMaxFretDiff(c.diff);
        (void)s.SetStartFret(c.start);
        s.SetAllowMutes(c.mutes);
    }
    // A beyond-grid top fret replaces the user's top fret, and the fret count becomes 28 only
    // after the board notes were set.
    if (c.topBeyond > 0) {
        (void)s.SetNumberFrets(28);
        (void)s.SetTopFret(c.topBeyond);
    } else if (c.expert) {
        (void)s.SetTopFret(c.top);
    }
    (void)s.SetMaxAutoChords(c.maxAuto);
}

// Deterministic generator: state times a constant plus a constant, wrapping modulo 2^32 in
// unsigned arithmetic. The low 8 bits are dropped before taking the remainder. Below(n) gives
// 0..n-1 and needs n > 0.
class Random
{
public:
    explicit Random(std::uint32_t seed) : state(seed) {}
    int Below(int n)
    {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
    }
    // Chance(30) is true when a draw from 0..99 is below 30.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::uint32_t state;
};

// Every draw happens in a fixed order. Adding, removing or reordering one changes every later
// scenario and can move the count checked at the end of the cross-check.
Scenario MakeScenario(Random &r)
{
    static const Tuning tunings[] = {
        kStandard,          {6, 13, 18, 23, 27, 32}, {6, 11, 18, 23, 27, 30}, {6, 13, 18, 23, 25, 30},
        {8, 8, 8, 8, 8, 8}, {4, 8, 11, 16, 20, 23}};
    static const int masks[] = {145, 137, 1169, 1161, 2193, 73, 273, 1173, 1685, 1, 17, 129, 255, 1705, 2709};
    static const int maxima[] = {1, 2, 5, 17, 60, 32767};
    Scenario c{};
    if (r.Chance(80)) {
        c.tuning = tunings[r.Below(6)];
    } else {
        for (int &t : c.tuning)
            t = r.Below(48) + 1;
    }
    static const int fretCounts[] = {12, 15, 19, 22, 24};
    c.frets = fretCounts[r.Below(5)];
    // Half the scenarios take capo 0 outright, and the other half draw 0..5, so 0 is the most
    // common capo.
    c.capo = r.Chance(50) ? 0 : r.Below(6);
    c.root = r.Below(12) + 1;
    // 85% take a listed mask; the rest draw any value from 1 to 4095.
    c.mask = r.Chance(85) ? masks[r.Below(15)] : r.Below(4095) + 1;
    c.maxAuto = maxima[r.Below(6)];
    c.expert = r.Chance(50);
    c.mutes = r.Chance(40);
    c.from = r.Below(6) + 1;
    c.to = r.Below(6) + 1;
    c.openBelow = r.Below(12);
    c.pressed = r.Below(7);
    c.diff = r.Below(6);
    c.start = r.Below(16);
    c.top = r.Below(26);
    c.extraTone = r.Chance(10) ? r.Below(12) + 1 : 0;
    c.prefill = r.Chance(15) ? r.Below(20) + 1 : 0;
    c.full = r.Chance(30);
    // A beyond-grid top fret is 24..27.
    c.topBeyond = r.Chance(12) ? 24 + r.Below(4) : 0;
    return c;
}

TEST(SearchOrder, MatchesTheLiteralReferenceSearch)
{
    // A fixed seed makes every run draw the same 600 scenarios, so a failure repeats.
    Random r(20240611u);
    int withResults = 0;
    for (int i = 0; i < 600; ++i) {
        const Scenario c = MakeScenario(r);
        auto fast = SeekerTestAccess::Make();
        auto slow = SeekerTestAccess::Make();
        // Both seekers get identical calls. The fast one runs the library Search, and the slow one
        // runs the same state through ReferenceSearch.
        Prepare(*fast, c);
        Prepare(*slow, c);
        // the prefill used the library search on both; the lists agree before the checked search
        ASSERT_EQ(Results(*fast), Results(*slow)) << Describe(c);
        const FinderStatus fastStatus = fast->Search();
        const FinderStatus slowStatus = ReferenceSearch(*slow).Search();
        ASSERT_EQ(fastStatus, slowStatus) << Describe(c);
        ASSERT_EQ(Results(*fast), Results(*slow)) << Describe(c);
        // The test mask left behind must match as well, not only the status and the list.
        ASSERT_EQ(fast->TestMask(), slow->TestMask()) << Describe(c);
        if (c.full) {
            const FinderStatus fastFull = fast->FullSearch();
            FinderStatus slowFull = FinderStatus::Ok;
            // The slow side rebuilds FullSearch by hand: when the limits are already 4 and 1 it
            // does nothing and reports Ok. Otherwise it widens both limits and runs the reference
            // search again.
            if (!(slow->MaxFretDiff() == 4 && slow->StringsFrom() == 1)) {
                ASSERT_EQ(slow->SetMaxFretDiff(4), FinderStatus::Ok);
                ASSERT_EQ(slow->SetStringsFrom(1), FinderStatus::Ok);
                slowFull = ReferenceSearch(*slow).Search();
            }
            ASSERT_EQ(fastFull, slowFull) << Describe(c);
            ASSERT_EQ(Results(*fast), Results(*slow)) << Describe(c);
        }
        withResults += fast->NumberExpertChords() > 0 ? 1 : 0;
    }
    // More than half of the 600 scenarios must end with a non-empty list.
    EXPECT_GT(withResults, 300); // the scenarios do exercise the search
}

TEST(SearchOrder, WholeSweepMatchesTheReference)
{
    // Two capos times nine masks times twelve roots gives 216 unlimited searches, each compared
    // with the reference.
    const int masks[] = {145, 137, 1169, 1161, 2193, 73, 273, 1173, 1685};
    for (int capo : {0, 3}) {
        for (int mask : masks) {
            for (int root = 1; root <= 12; ++root) {
                auto fast = SeekerTestAccess::Make();
                auto slow = SeekerTestAccess::Make();
                for (clsChordSeeker *s : {fast.get(), slow.get()}) {
                    PrepareChord(*s, root, mask, capo);
                    ASSERT_EQ(s->SetMaxAutoChords(32767), FinderStatus::Ok);
                }
                ASSERT_EQ(fast->Search(), FinderStatus::Ok);
                ASSERT_EQ(ReferenceSearch(*slow).Search(), FinderStatus::Ok);
                ASSERT_EQ(Results(*fast), Results(*slow)) << "root " << root << " mask " << mask << " capo " << capo;
                // without a limit every fingering found has all chord tones and no foreign note
                for (const Fingering &f : Results(*fast)) {
                    // InitChordTest resets the tone check for each fingering. Then every sounding
                    // string must sit on a chord note, and TestChord must report the chord
                    // complete at some string.
                    fast->InitChordTest();
                    bool complete = false;
                    for (int s = 1; s <= 6; ++s)
                        if (f[s - 1] >= 0) {
                            EXPECT_GT(fast->FretboardChordNote(s, f[s - 1]), 0);
                            complete = fast->TestChord(s, f[s - 1]) || complete;
                        }
                    EXPECT_TRUE(complete);
                    EXPECT_LE(f[0] >= 0 ? Sounding(f) : 6, 6);
                }
            }
        }
    }
}

} // namespace

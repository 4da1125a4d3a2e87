// Search limits: conversion of numbers and texts, corrections and their order.
#include "seekertest.h"

#include <functional>
#include <limits>
#include <string>
#include <variant>

using namespace findertest;

namespace {

// gtest builds the members before calling SetUp, so S already refers to a fresh seeker when
// PrepareChord runs.
class LimitTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareChord(S, 4, 1169); } // C7: four notes
    std::unique_ptr<clsChordSeeker> seeker = SeekerTestAccess::Make();
    clsChordSeeker &S = *seeker;
};

using Value = std::variant<double, std::string>;

// Each case gives a limit property name, the value written as a number or a text, and the value
// expected when it is read back.
struct LimitCase
{
    const char *limit;
    Value value;
    int expected;
};

// gtest uses this to name a failing parameter. Numbers and texts are both printed in quotes.
std::ostream &operator<<(std::ostream &out, const LimitCase &c)
{
    out << c.limit << " <- ";
    std::visit([&out](const auto &v) { out << '"' << v << '"'; }, c.value);
    return out << " -> " << c.expected;
}

// For each alternative the lambda gets its own argument type. A std::string becomes a string_view
// so that the text overload of the setter is chosen, while a double is passed as it is. Any name
// not listed falls through to SetMaxAutoChords.
FinderStatus Write(clsChordSeeker &s, const std::string &limit, const Value &value)
{
    return std::visit(
        [&](const auto &v) -> FinderStatus {
            using V = std::decay_t<decltype(v)>;
            auto arg = [&]() {
                if constexpr (std::is_same_v<V, std::string>)
                    return std::string_view(v);
                else
                    return v;
            }();
            if (limit == "MaxFretDiff")
                return s.SetMaxFretDiff(arg);
            if (limit == "StringsFrom")
                return s.SetStringsFrom(arg);
            if (limit == "StringsTo")
                return s.SetStringsTo(arg);
            if (limit == "MaxPressedStrings")
                return s.SetMaxPressedStrings(arg);
            if (limit == "StartFret")
                return s.SetStartFret(arg);
            if (limit == "TopFret")
                return s.SetTopFret(arg);
            return s.SetMaxAutoChords(arg);
        },
        value);
}

// The names are checked in the same order as in Write. An unknown name likewise reads
// MaxAutoChords.
int Read(const clsChordSeeker &s, const std::string &limit)
{
    if (limit == "MaxFretDiff")
        return s.MaxFretDiff();
    if (limit == "StringsFrom")
        return s.StringsFrom();
    if (limit == "StringsTo")
        return s.StringsTo();
    if (limit == "MaxPressedStrings")
        return s.MaxPressedStrings();
    if (limit == "StartFret")
        return s.StartFret();
    if (limit == "TopFret")
        return s.TopFret();
    return s.MaxAutoChords();
}

class LimitCorrectionTest : public ::testing::TestWithParam<LimitCase>
{
};

// Each case starts from a fresh seeker with 19 frets, no capo (StartFret 1) and a three-note chord.
TEST_P(LimitCorrectionTest, ValueIsMadeIntegerThenCorrected)
{
    auto seeker = SeekerTestAccess::Make();
    // Chord integer 145 sets bits 0, 4 and 7, which makes a three-note chord. So any string range
    // with fewer than three strings is widened.
    PrepareChord(*seeker, 1, 145);
    const LimitCase c = GetParam();
    EXPECT_EQ(Write(*seeker, c.limit, c.value), FinderStatus::Ok);
    EXPECT_EQ(Read(*seeker, c.limit), c.expected);
}

// MaxFretDiff is kept within 1..5. The pairs 2.5→2 and 3.5→4 show rounding half to even, and the
// text "4.5" rounds the same way. The texts "", "wide", "3x", "inf" and "1e-400" all count as 0
// and are raised to 1. StartFret is kept within 1..18, which is capo+1 up to NumberFrets-1.
// TopFret is kept within StartFret+1..NumberFrets, so 0 becomes 2 and 30 becomes 19. MaxAutoChords
// is at least 1.
INSTANTIATE_TEST_SUITE_P(
    Limits, LimitCorrectionTest,
    ::testing::Values(LimitCase{"MaxFretDiff", 7.0, 5}, LimitCase{"MaxFretDiff", 0.0, 1},
                      LimitCase{"MaxFretDiff", -4.0, 1}, LimitCase{"MaxFretDiff", 3.0, 3},
                      LimitCase{"MaxFretDiff", 2.5, 2}, LimitCase{"MaxFretDiff", 3.5, 4},
                      LimitCase{"MaxFretDiff", std::string("3"), 3}, LimitCase{"MaxFretDiff", std::string(" 2 "), 2},
                      LimitCase{"MaxFretDiff", std::string("4.5"), 4}, LimitCase{"MaxFretDiff", std::string(""), 1},
                      LimitCase{"MaxFretDiff", std::string("wide"), 1}, LimitCase{"MaxFretDiff", std::string("3x"), 1},
                      LimitCase{"MaxFretDiff", std::string("inf"), 1}, LimitCase{"MaxFretDiff", std::string("+3"), 3},
                      LimitCase{"MaxFretDiff", std::string("1e-400"), 1}, LimitCase{"StringsFrom", 0.0, 1},
                      LimitCase{"StringsFrom", 6.0, 5}, LimitCase{"StringsFrom", 9.0, 5},
                      LimitCase{"StringsFrom", 3.0, 3}, LimitCase{"StringsTo", 9.0, 6}, LimitCase{"StringsTo", 4.0, 4},
                      LimitCase{"StringsTo", 2.0, 6}, LimitCase{"StringsTo", std::string(""), 6},
                      LimitCase{"MaxPressedStrings", 9.0, 6}, LimitCase{"MaxPressedStrings", 0.0, 1},
                      LimitCase{"MaxPressedStrings", 4.0, 4}, LimitCase{"StartFret", 0.0, 1},
                      LimitCase{"StartFret", 5.0, 5}, LimitCase{"StartFret", 19.0, 18},
                      LimitCase{"StartFret", 40.0, 18}, LimitCase{"TopFret", 30.0, 19}, LimitCase{"TopFret", 15.0, 15},
                      LimitCase{"TopFret", 0.0, 2}, LimitCase{"TopFret", std::string(""), 2},
                      LimitCase{"MaxAutoChords", -3.0, 1}, LimitCase{"MaxAutoChords", 0.0, 1},
                      LimitCase{"MaxAutoChords", 32767.0, 32767}, LimitCase{"MaxAutoChords", std::string("250"), 250}));

// From 4 to 5 gives two strings for four notes. The range becomes 3..6: To is set to 6 and From to
// 7 minus the note count.
TEST_F(LimitTest, StringsToWidensTheRangeForTheChord)
{
    ASSERT_EQ(S.SetStringsFrom(4), FinderStatus::Ok);
    ASSERT_EQ(S.SetStringsTo(5), FinderStatus::Ok);
    EXPECT_EQ(S.StringsTo(), 6);
    EXPECT_EQ(S.StringsFrom(), 3);
}

// With a single note, StringsTo 1 lies below StringsFrom 3, so it becomes From + 1 = 4.
TEST_F(LimitTest, StringsToBelowStringsFromBecomesOneAbove)
{
    ASSERT_EQ(S.InitChord(4, 1), FinderStatus::Ok); // a single note
    ASSERT_EQ(S.SetStringsFrom(3), FinderStatus::Ok);
    ASSERT_EQ(S.SetStringsTo(1), FinderStatus::Ok);
    EXPECT_EQ(S.StringsTo(), 4);
    EXPECT_EQ(S.StringsFrom(), 3);
}

// The range 2..5 holds four strings, so the requested 6 is lowered to 4.
TEST_F(LimitTest, MaxPressedStringsIsLimitedByTheStringRange)
{
    ASSERT_EQ(S.InitChord(4, 145), FinderStatus::Ok);
    ASSERT_EQ(S.SetStringsFrom(2), FinderStatus::Ok);
    ASSERT_EQ(S.SetStringsTo(5), FinderStatus::Ok);
    ASSERT_EQ(S.SetMaxPressedStrings(6), FinderStatus::Ok);
    EXPECT_EQ(S.MaxPressedStrings(), 4);
}

// Capo 2 makes StartFret 3, and writing 0 is raised back to 3. TopFret 3 is lifted to StartFret +
// 1 = 4. The empty text counts as 0 and is corrected the same way.
TEST_F(LimitTest, StartFretFollowsTheCapoAndTopFretFollowsStartFret)
{
    ASSERT_EQ(S.SetCapoFretPosition(2), FinderStatus::Ok);
    EXPECT_EQ(S.StartFret(), 3);
    ASSERT_EQ(S.SetStartFret(0), FinderStatus::Ok);
    EXPECT_EQ(S.StartFret(), 3);
    ASSERT_EQ(S.SetTopFret(3), FinderStatus::Ok);
    EXPECT_EQ(S.TopFret(), 4);
    ASSERT_EQ(S.SetTopFret(""), FinderStatus::Ok);
    EXPECT_EQ(S.TopFret(), 4);
}

// An Overflow result leaves the stored value unchanged. 32767.5 rounds half to even to 32768,
// which does not fit. With NumberFrets at -32768, the StartFret bound of NumberFrets - 1 would be
// -32769.
TEST_F(LimitTest, ValuesThatDoNotFitSixteenBitsOverflowAndChangeNothing)
{
    ASSERT_EQ(S.SetMaxAutoChords(12), FinderStatus::Ok);
    EXPECT_EQ(S.SetMaxAutoChords(100000), FinderStatus::Overflow);
    EXPECT_EQ(S.SetMaxAutoChords("100000"), FinderStatus::Overflow);
    EXPECT_EQ(S.SetMaxAutoChords("1e300"), FinderStatus::Overflow);
    EXPECT_EQ(S.SetMaxAutoChords(std::numeric_limits<double>::infinity()), FinderStatus::Overflow);
    EXPECT_EQ(S.SetMaxAutoChords(32767.5), FinderStatus::Overflow); // made integer: 32768
    EXPECT_EQ(S.MaxAutoChords(), 12);
    EXPECT_EQ(S.SetMaxFretDiff(-32768.4), FinderStatus::Ok); // made integer: -32768, fits
    EXPECT_EQ(S.MaxFretDiff(), 1);
    // a correction that would leave 16 bits
    ASSERT_EQ(S.SetNumberFrets(-32768), FinderStatus::Ok);
    EXPECT_EQ(S.SetStartFret(5), FinderStatus::Overflow);
}

TEST_F(LimitTest, OrderOfWritesMatters)
{
    // the chord filter writes its boxes one after another; later writes see earlier values
    ASSERT_EQ(S.SetStringsFrom(2), FinderStatus::Ok);
    ASSERT_EQ(S.SetStringsTo(4), FinderStatus::Ok); // 3 strings for 4 notes: widened
    // From moves from 2 up to 3, because widening puts the range on strings 3..6 rather than
    // extending the old start.
    EXPECT_EQ(S.StringsFrom(), 3);
    EXPECT_EQ(S.StringsTo(), 6);
    ASSERT_EQ(S.SetMaxPressedStrings(6), FinderStatus::Ok);
    // The new range has four strings, so MaxPressedStrings is cut to 4.
    EXPECT_EQ(S.MaxPressedStrings(), 4);
}

} // namespace

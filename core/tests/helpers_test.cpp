/*
 * Tests the rounding and text-to-number helpers on their edge cases.
 */
#include "helpers.h"

#include <gtest/gtest.h>

TEST(Helpers, MadeIntegerRoundsHalfToEven)
{
    // Halves go to the even neighbour for both signs; the last case is a computed product that
    // must give 120.
    const std::pair<double, long long> cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {2.6, 3}, {122.88 / 320 * 312.5, 120},
    };
    for (auto [in, out] : cases)
        EXPECT_EQ(MadeInteger(in), out) << in;
}

TEST(Helpers, TextToNumberStopsWhereTheNumberEnds)
{
    // "7e" gives 7 because an exponent without digits is not part of the number, and "." alone
    // gives 0.
    const std::pair<const char *, double> cases[] = {
        {" 41 ", 41}, {"12abc", 12}, {"", 0},       {"abc", 0}, {"-3", -3},
        {"2.5", 2.5}, {".", 0},      {"1e3", 1000}, {"7e", 7},  {"+4", 4},
    };
    for (auto [in, out] : cases)
        EXPECT_DOUBLE_EQ(TextToNumber(QString::fromLatin1(in)), out) << in;
    // A NUL ends the number like any other character that cannot belong to it.
    EXPECT_DOUBLE_EQ(TextToNumber(QStringLiteral("32") + QChar(0) + QStringLiteral("99")), 32);
}

/*
 * Checks ExportTiming's plain functions. It covers how typed tick and tempo values are corrected
 * while typing and when the box is left. It also covers the offered time signatures with their bar
 * lengths and packed item data, tempo from beats per minute, and frame rates.
 */
#include "exporttiming.h"

#include <gtest/gtest.h>

using namespace ExportTiming;

// Each row gives the typed text, then the expected results of the five functions in order.
TEST(ExportTiming, TypedValuesAreKeptWithinWhatAFileHolds)
{
    const struct
    {
        const char *typed;
        const char *ticksTyping;
        const char *ticksLeft;
        const char *ticksLeftSmpte;
        const char *tempoTyping;
        const char *tempoLeft;
    } cases[] = {
        {"", "1", "1", "1", "1", "240000"},
        {"0", "0", "1", "1", "0", "240000"},
        {"-3", "-3", "1", "1", "-3", "240000"},
        {"40", "40", "40", "40", "40", "40"},
        {"256", "256", "256", "255", "256", "256"},
        {"32767", "32767", "32767", "255", "32767", "32767"},
        {"32768", "500", "32768", "255", "32768", "32768"},
        {"abc", "500", "1", "1", "abc", "240000"},
        {"12.5", "500", "1", "1", "12.5", "240000"},
        {"8388607", "500", "8388607", "255", "8388607", "8388607"},
        {"8388608", "500", "8388608", "255", "8388608", "2000000"},
        {"9000000", "500", "9000000", "255", "9000000", "2000000"},
    };
    for (const auto &c : cases) {
        const QString typed = QString::fromLatin1(c.typed);
        EXPECT_EQ(ticksWhileTyping(typed), QLatin1String(c.ticksTyping)) << c.typed;
        EXPECT_EQ(ticksOnLeave(typed, false), QLatin1String(c.ticksLeft)) << c.typed;
        EXPECT_EQ(ticksOnLeave(typed, true), QLatin1String(c.ticksLeftSmpte)) << c.typed;
        EXPECT_EQ(tempoWhileTyping(typed), QLatin1String(c.tempoTyping)) << c.typed;
        EXPECT_EQ(tempoOnLeave(typed), QLatin1String(c.tempoLeft)) << c.typed;
    }
}

TEST(ExportTiming, SignaturesBarsAndTempi)
{
    const struct
    {
        int numerator;
        int denominator;
        int power;
        int bar;
    } cases[] = {{2, 2, 1, 768}, {3, 4, 2, 576}, {4, 4, 2, 768}, {7, 8, 3, 672}, {12, 8, 3, 1152}};
    for (const auto &c : cases) {
        // findTimeSignature gives -1 for a signature the export does not offer, as for 6/8 below.
        const int i = findTimeSignature(c.numerator, c.denominator);
        ASSERT_GE(i, 0) << c.numerator << "/" << c.denominator;
        const TimeSignature &s = kTimeSignatures[size_t(i)];
        EXPECT_EQ(denominatorPower(s.denominatorCode), c.power);
        // Bar lengths scale with the beats: 4/4 is 768, 3/4 is 576 (3 x 192), and 7/8 is 672 (7 x
        // 96).
        EXPECT_EQ(barLength(s.numerator, s.denominatorCode), c.bar);
        // The item data packs the numerator with 256 x half the denominator: 7/8 gives 7 + 1024 =
        // 1031.
        EXPECT_EQ(s.itemData(), c.numerator + 256 * c.denominator / 2);
    }
    EXPECT_EQ(findTimeSignature(6, 8), -1);                               // not offered by the export
    EXPECT_EQ(kTimeSignatures[size_t(kDefaultTimeSignature)].text, 1077); // "4/4"
    EXPECT_EQ(tempoForBeatsPerMinute(120), 500000);
    // 60000000 / 90 = 666666.67, which is given as 666667.
    EXPECT_EQ(tempoForBeatsPerMinute(90), 666667);
    EXPECT_EQ(tempoForBeatsPerMinute(0), kTempoForTooLarge);
    EXPECT_EQ(kTimingFormats[1].framesPerSecond(), 30);
    EXPECT_EQ(kTimingFormats[2].framesPerSecond(), 29);
}

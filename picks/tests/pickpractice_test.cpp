#include "pickpractice.h"
#include "picksequence.h"

#include <gtest/gtest.h>

namespace {

// One pick: an interval of plucks at 0, +48, +48 (strings 1, 3, 6) ending at 384, then a pluck
// 10 units into the next interval of 384.
class PickPractice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        key = picks.addToStrumCollection();
        picks.setPicks(std::make_shared<PickSteps>(PickSteps{
            {1, 0, 100, 0}, {3, 48, 100, 0}, {6, 48, 100, 0}, {1, -384, 0, 0}, {2, 10, 90, 0}, {1, -384, 0, 0}}));
        picks.setAttack(64); // the dots follow the written delays, not the played ones
        picks.processAttack(false);
    }

    PickSequenceClass picks;
    int32_t key = 0;
};

TEST_F(PickPractice, DotsGoByTimeAlongTheStringsAndRestartAtIntervalEnds)
{
    const clsPickPractice practice(picks);
    clsPickPractice::Area area;
    area.vRight = 1000;
    area.vPickBottom = 2000;
    area.vStringSpread = 500;
    area.dotWidth = area.dotHeight = 200; // 2 twips per delay unit
    const QList<clsPickPractice::Dot> dots = practice.GetPicks(key, area);
    ASSERT_EQ(dots.size(), 4);
    struct Expected
    {
        int step;
        int32_t time;
        int16_t string;
    };
    const Expected expected[] = {{0, 0, 1}, {1, 48, 3}, {2, 96, 6}, {4, 394, 2}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(dots[i].step, expected[i].step);
        EXPECT_EQ(dots[i].time, expected[i].time);
        EXPECT_EQ(dots[i].string, expected[i].string);
        EXPECT_DOUBLE_EQ(dots[i].left, 1000 + 2.0 * expected[i].time - 100);
        EXPECT_DOUBLE_EQ(dots[i].top, 2000 - 100.0 * (expected[i].string - 1) - 100);
    }

    // Left-handed and mirrored: the pattern starts its whole length further on and runs back.
    area.Orientation = -1;
    area.Mirror = -1;
    const QList<clsPickPractice::Dot> turned = practice.GetPicks(key, area);
    ASSERT_EQ(turned.size(), 4);
    EXPECT_DOUBLE_EQ(turned[0].left, 2 * 768 + 1000 + 100);
    EXPECT_DOUBLE_EQ(turned[2].left, 2 * 768 + 1000 - 2 * 96 + 100);
    EXPECT_DOUBLE_EQ(turned[2].top, 2000 - 500 + 100);

    EXPECT_TRUE(practice.GetPicks(999, area).isEmpty()); // no such pick
}

} // namespace

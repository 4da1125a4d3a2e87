#include "picksequence.h"
#include "strumeditormodel.h"

#include <gtest/gtest.h>

namespace {

// A stored pick (key 2, attack 96): plucks at 0 and 100 on strings 6 and 1, a bar at 768.
class StrumEditing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        picks.addToStrumCollection(); // the default pick, key 1
        stored = picks.addToStrumCollection();
        picks.setPicks(std::make_shared<PickSteps>(PickSteps{{6, 0, 100, 0}, {1, 100, 90, 0}, {1, -768, 0, 0}}));
        picks.setAttack(96);
        picks.processAttack(false);
        editor.Edit(stored);
    }

    QList<int32_t> writtenDelays()
    {
        picks.setCurrentPointer(PickSequenceClass::WorkingPickKey);
        QList<int32_t> out;
        for (int i = 0; i <= picks.Limit(); ++i)
            out << picks.Delay(i);
        return out;
    }

    PickSequenceClass picks;
    StrumEditorModel editor{picks};
    int32_t stored = 0;
};

TEST_F(StrumEditing, ANewRegularPattern)
{
    editor.newPattern(768, 1, 12);
    QList<int32_t> expected(12, 62);
    expected[0] = 0;
    expected << -768;
    EXPECT_EQ(writtenDelays(), expected);
    for (int j = 0; j < 12; ++j)
        EXPECT_EQ(picks.Strings(j), j % 6 + 1);
    EXPECT_EQ(picks.EditVolume(0), 127);
}

TEST_F(StrumEditing, MovesKeepPlucksInsideTheLastInterval)
{
    ASSERT_EQ(editor.entries().size(), 3u);
    // A dot dragged past the last bar stops one unit before it, and never goes below 0.
    int k = editor.moveDot(0, 5000, 3);
    EXPECT_EQ(editor.entries()[size_t(k)].time, 767);
    EXPECT_EQ(editor.entries()[size_t(k)].string, 3);
    k = editor.moveDot(k, -40, 2);
    EXPECT_EQ(editor.entries()[size_t(k)].time, 0);
    // The last bar stays two units after the last dot.
    k = editor.moveBar(editor.lastBar(), 50);
    EXPECT_EQ(editor.entries()[size_t(k)].time, 102);
    EXPECT_EQ(writtenDelays(), (QList<int32_t>{0, 100, -102}));

    // With one bar, deleting it does nothing; an added bar can go again, the last one cannot.
    EXPECT_FALSE(editor.deleteEntry(editor.lastBar()));
    const int added = editor.addBar(400);
    EXPECT_EQ(editor.barCount(), 2);
    EXPECT_FALSE(editor.deleteEntry(editor.lastBar()));
    EXPECT_EQ(editor.lastBar(), added);
    EXPECT_TRUE(editor.deleteEntry(0));
    EXPECT_EQ(writtenDelays(), (QList<int32_t>{100, -102, -298}));
    // A note added past the end lands inside the last interval.
    editor.addNote(9999, 4);
    EXPECT_EQ(writtenDelays(), (QList<int32_t>{100, -102, 297, -298}));
}

TEST_F(StrumEditing, TheStoredPickChangesOnlyWhenItIsTakenOver)
{
    const PickStepsPtr before = picks.pick(stored)->colPick;
    editor.moveDot(1, 300, 5);
    editor.setAttack(40);
    EXPECT_NE(picks.pick(PickSequenceClass::WorkingPickKey)->colPick, before);
    EXPECT_EQ((*before)[1].StrumDelay, 100);
    EXPECT_EQ(picks.pick(stored)->StrumAttack, 96);
    EXPECT_EQ(picks.pick(PickSequenceClass::WorkingPickKey)->StrumAttack, 40);
    EXPECT_EQ(picks.DelayOut(1), 94); // 300 * 40 / 128 made integer

    editor.cancel();
    EXPECT_EQ(picks.CurrentPointer(), stored);
    EXPECT_EQ(picks.attack(), 96);
    EXPECT_EQ(picks.pick(PickSequenceClass::WorkingPickKey)->StrumAttack, 96);
    EXPECT_EQ(picks.pick(stored)->colPick, before);
}

TEST(StrumEditorSetUp, GuideLinesAndPicksPerBar)
{
    EXPECT_EQ(StrumEditorModel::guideLineChoices(768, 4), (QList<int>{4, 8, 12, 16, 24, 32}));
    EXPECT_EQ(StrumEditorModel::guideLineChoices(576, 6), (QList<int>{6, 12, 18, 24}));
    const std::pair<const char *, int> typed[] = {{"", 6}, {"0", 6}, {"-3", 6}, {"x", 6}, {"12", 12}, {"49", 48}};
    for (const auto &[text, expected] : typed)
        EXPECT_EQ(StrumEditorModel::checkedPicksPerBar(QString::fromLatin1(text)), expected) << text;
}

} // namespace

/*
 * Tests ExpertClass against a small string table in which each tip number names an entry whose
 * text is one letter. "050" is read as entry 50, so the panel text spells out the order of a roll.
 * The tests cover a single tip, rolling through five tips, a main message with and without a roll,
 * and a Ptr set outside the list.
 */
#include "expertclass.h"
#include "stringtable.h"

#include <gtest/gtest.h>

class ExpertClassTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(strings.parse("291 \"a\"\n50 \"b\"\n292 \"c\"\n23 \"d\"\n22 \"e\"\n304 \"SETTING UP\"\n"));
    }
    StringTable strings;
    ExpertClass expert{strings};
};

TEST_F(ExpertClassTest, SingleTipShowsAloneOnEveryRoll)
{
    expert.Init(QStringLiteral("304"), 7);
    EXPECT_EQ(expert.helpContext(), 7);
    ASSERT_EQ(expert.tips().size(), 1);
    for (int i = 0; i < 3; ++i) {
        expert.RollHelp();
        EXPECT_EQ(expert.panelText(), QStringLiteral("SETTING UP"));
        // With a single tip, Ptr wraps back to 0 after every roll.
        EXPECT_EQ(expert.Ptr(), 0);
    }
}

TEST_F(ExpertClassTest, RollsStartOneTipFurtherEachTime)
{
    expert.Init(QStringLiteral("291 050 292 023 022"), 0);
    // Five tips give five rolls, each starting one tip further on; the sixth roll wraps back to
    // "abcde".
    const char *expected[] = {"abcde", "bcdea", "cdeab", "deabc", "eabcd", "abcde"};
    for (const char *e : expected) {
        expert.RollHelp();
        EXPECT_EQ(expert.panelText(), QString::fromLatin1(e));
    }
}

TEST_F(ExpertClassTest, MainMessageWithAndWithoutRoll)
{
    expert.Init(QStringLiteral(" 291 050 292 023 022 "), 0); // blanks around the list are trimmed
    ASSERT_EQ(expert.tips().size(), 5);
    expert.RollHelp();
    QString shown;
    // Connected only after the first roll, so `shown` records just the main-message calls and the
    // roll after them.
    QObject::connect(&expert, &ExpertClass::panelTextChanged, [&](const QString &t) { shown = t; });
    expert.MainMessage(QStringLiteral("Only this"), false);
    EXPECT_EQ(shown, QStringLiteral("Only this"));
    // A main message without a roll leaves Ptr at 1, where the earlier roll put it.
    EXPECT_EQ(expert.Ptr(), 1);
    expert.MainMessage(QStringLiteral("Main. "), true);
    // The roll starts at Ptr 1, so the tips follow the main message as b c d e a.
    EXPECT_EQ(shown, QStringLiteral("Main. bcdea"));
    // The main message is used once only.
    expert.RollHelp();
    EXPECT_EQ(shown, QStringLiteral("cdeab"));
}

TEST_F(ExpertClassTest, PtrSetOutsideTheListStartsAtTheFirstTip)
{
    expert.Init(QStringLiteral("291 050"), 0);
    // Ptr 9 lies past both tips, so the roll starts at tip 0.
    expert.setPtr(9);
    expert.RollHelp();
    EXPECT_EQ(expert.panelText(), QStringLiteral("ab"));
    expert.setPtr(1);
    expert.RollHelp();
    EXPECT_EQ(expert.panelText(), QStringLiteral("ba"));
}

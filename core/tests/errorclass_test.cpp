/*
 * Checks that ErrorClass builds its message from string-table entries 465 and 464, shows it
 * through the dialogue service, and calls beforeReport first.
 */
#include "dialogueservice.h"
#include "errorclass.h"
#include "scripteddialogues.h"
#include "stringtable.h"

#include <gtest/gtest.h>

TEST(ErrorClass, ReportsThroughTheDialogueService)
{
    StringTable strings;
    ASSERT_TRUE(strings.parse("465 \"Error \"\n464 \" was generated \"\n"));
    ScriptedDialogues dialogues;
    ErrorClass errors(dialogues, strings);
    int splashClosed = 0;
    errors.beforeReport = [&] { ++splashClosed; };

    errors.ErrorMessage(nullptr); // nothing pending: nothing shown
    EXPECT_TRUE(dialogues.requests.isEmpty());
    EXPECT_EQ(splashClosed, 0);

    const RuntimeError error{9, QStringLiteral("Subscript out of range")};
    errors.ErrorMessage(&error);
    ASSERT_EQ(dialogues.requests.size(), 1);
    // Entry 465, then " #" and the number, entry 464, a CR and the description; the double blank
    // comes from the trailing blank of entry 465.
    EXPECT_EQ(dialogues.requests[0].text, QStringLiteral("Error  #9 was generated \rSubscript out of range"));
    EXPECT_EQ(dialogues.requests[0].title, QStringLiteral("Error "));
    EXPECT_EQ(splashClosed, 1);
}

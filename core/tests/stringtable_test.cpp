/*
 * Tests the string table: the shipped file loads and returns chosen entries character for
 * character, trailing and leading spaces included. Small inline inputs check the text format's
 * escapes, empty entries and rejected lines, and a missing file must name itself in the error.
 */
#include "shippeddata.h"
#include "stringtable.h"

#include <gtest/gtest.h>

TEST(StringTable, ShippedTableReadsBackExactly)
{
    StringTable table;
    QString error;
    ASSERT_TRUE(table.load(shippedFile(QStringLiteral("Strings.txt")), &error)) << error.toStdString();
    EXPECT_EQ(table.text(304), QStringLiteral("SETTING UP TABULON..."));
    EXPECT_EQ(table.text(465), QStringLiteral("Error "));
    EXPECT_EQ(table.text(464), QStringLiteral(" was generated "));
    EXPECT_EQ(table.text(23), QStringLiteral("Take your REAL guitar and click Play button to practise.  "));
    EXPECT_EQ(table.text(17), QStringLiteral("RIGHT HANDED "));
    EXPECT_EQ(table.text(41), QStringLiteral("PLEASE WAIT FOR THE GUITAR TO BE LOADED"));
    EXPECT_GT(table.size(), 300);
}

TEST(StringTable, FormatAndFaults)
{
    StringTable table;
    // A comment line, a blank line, entry 1 with an escaped quote, backslash and newline and
    // trailing spaces kept, then entry 2 as an empty string after leading blanks with no space
    // before its quote.
    ASSERT_TRUE(table.parse("# comment\n\n1 \"a \\\"quoted\\\" \\\\ text\\nline two  \"\n  2\"\"\n"));
    EXPECT_EQ(table.text(1), QStringLiteral("a \"quoted\" \\ text\nline two  "));
    EXPECT_EQ(table.text(2), QString());
    EXPECT_TRUE(table.contains(2));
    EXPECT_FALSE(table.contains(3));

    // Each must fail: a non-numeric id, text without quotes, an unclosed quote, an unknown escape,
    // and the same id twice.
    const char *bad[] = {"x \"text\"", "5 no quotes", "5 \"open", "5 \"bad \\q escape\"", "5 \"a\"\n5 \"b\""};
    for (const char *b : bad) {
        // A fresh table per case, so one failed input cannot affect the next.
        StringTable t;
        QString error;
        EXPECT_FALSE(t.parse(b, &error)) << b;
        EXPECT_FALSE(error.isEmpty());
    }
    // A failed parse keeps what was loaded before.
    EXPECT_FALSE(table.parse("oops"));
    // Entry 1 still comes from the earlier successful parse.
    EXPECT_EQ(table.text(1).left(1), QStringLiteral("a"));
}

TEST(StringTable, MissingFileIsReportedWithItsName)
{
    StringTable table;
    QString error;
    EXPECT_FALSE(table.load(QStringLiteral("/no/such/Strings.txt"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("/no/such/Strings.txt")));
}

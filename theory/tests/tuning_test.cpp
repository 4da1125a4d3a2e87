/*
 * Tests how Tuning.ini is read. SystemLists::FillTuningTypes builds the numbered title list, and
 * GuitarTuningPresets::ReadPresetTuning loads one preset into a seeker. Both tests write the same
 * generated text to a temporary file, then check the parsed values and the cuts to a fixed number
 * of characters. They also check that each fault returns false with a message naming the file and
 * the place. Each bad input comes from one textual replacement in a fresh copy of that text, so
 * each case carries exactly one fault.
 */
#include "fixtures.h"
#include "systemlists.h"
#include "tuningpresets.h"

#include <gtest/gtest.h>

namespace {
QByteArray tuningIni()
{
    // Sections [7], [8] and [9] each hold faults for ReadPresetTuning: [7] a negative value and a
    // three-character one, [8] a non-number at key 4, [9] a missing key 6. Entry i3 and key 1234
    // test the cuts: "12345" is read as 1234, which matches the long title's key.
    return "[Header]\r\nTotal=3\r\n"
           "[Titles]\r\ni0=1\r\ni1=99\r\ni2=3\r\ni3=12345\r\n"
           "1=Standard\r\n99=Custom\r\n3=Drop D\r\n"
           "1234=A title that is much longer than thirty-nine characters\r\n"
           "[1]\r\n1=8\r\n2=13\r\n3=18\r\n4=23\r\n5=27\r\n6=32\r\n"
           "[3]\r\n1=6\r\n2=13\r\n3=18\r\n4=23\r\n5=27\r\n6=32\r\n"
           "[7]\r\n1=-5\r\n2=130\r\n3=18\r\n4=23\r\n5=27\r\n6=32\r\n"
           "[8]\r\n1=8\r\n2=13\r\n3=18\r\n4=x\r\n5=27\r\n6=32\r\n"
           "[9]\r\n1=8\r\n2=13\r\n3=18\r\n4=23\r\n5=27\r\n";
}
} // namespace

TEST(Tuning, FillTuningTypes)
{
    TempFiles files;
    const QString path = files.write("Tuning.ini", tuningIni());
    TuningList list;
    QString error;
    ASSERT_TRUE(SystemLists(fixtureStrings()).FillTuningTypes(path, &list, &error)) << error.toStdString();
    // Numbers are read from four characters; titles are cut to 39.
    EXPECT_EQ(list.numbers, (QList<int32_t>{1, 99, 3, 1234}));
    EXPECT_EQ(list.titles, (QStringList{"Standard", "Custom", "Drop D", "A title that is much longer than thirty"}));
    // The numbers are {1, 99, 3, 1234}, so tuning 3 sits at position 2.
    EXPECT_EQ(GuitarTuningPresets::FindListIndex(list, 3), 2);
    EXPECT_EQ(GuitarTuningPresets::FindListIndex(list, 1), 0);
    EXPECT_EQ(GuitarTuningPresets::FindListIndex(list, 42), -1); // not listed: no run past the end

    struct Case
    {
        QByteArray from, to;
        const char *expected;
    };
    const Case cases[] = {{"Total=3", "Total=", "[Header] Total: the value is empty"},
                          {"Total=3", "Total=0", "needs entries 0 to at least 1"},
                          {"Total=3", "Total=5000", "5000"},
                          {"i2=3", "i2=three", "[Titles] i2:"},
                          {"i1=99\r\n", "", "[Titles] i1:"}};
    for (const Case &k : cases) {
        QByteArray ini = tuningIni();
        // QByteArray::replace edits ini in place; taking a fresh copy on each pass keeps one fault
        // per case.
        const QString bad = files.write("Bad.ini", ini.replace(k.from, k.to));
        EXPECT_FALSE(SystemLists(fixtureStrings()).FillTuningTypes(bad, &list, &error)) << k.expected;
        EXPECT_TRUE(error.contains(QString::fromLatin1(k.expected))) << error.toStdString();
        EXPECT_TRUE(error.contains(bad)) << error.toStdString();
    }
    // A file that does not exist also fails, and its message names the file.
    EXPECT_FALSE(SystemLists(fixtureStrings()).FillTuningTypes(files.path("none.ini"), &list, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.ini")));
}

TEST(Tuning, ReadPresetTuning)
{
    TempFiles files;
    const QString path = files.write("Tuning.ini", tuningIni());
    clsChordSeeker &finder = standardSeeker();
    GuitarTuningPresets tuning;
    QString error;
    struct Case
    {
        int32_t number;
        std::array<int, 6> open;
    };
    // Values are read from two characters: 130 becomes 13.
    for (const Case &k :
         {Case{3, {6, 13, 18, 23, 27, 32}}, Case{7, {-5, 13, 18, 23, 27, 32}}, Case{1, {8, 13, 18, 23, 27, 32}}}) {
        // The cases run in order on the same seeker and preset 1 comes last, so the fault loop
        // below expects preset 1's values to stay.
        ASSERT_TRUE(tuning.ReadPresetTuning(path, k.number, finder, &error)) << error.toStdString();
        for (int s = 1; s <= 6; ++s) {
            EXPECT_EQ(finder.OpenString(s), k.open[size_t(s - 1)]) << k.number << " string " << s;
            EXPECT_EQ(tuning.TuningCopy(s), k.open[size_t(s - 1)]);
        }
        EXPECT_EQ(finder.OpenString(7), k.number);
        EXPECT_EQ(tuning.TuningCopy(7), k.number);
    }
    EXPECT_EQ(tuning.TuningCopy(0), 0);
    EXPECT_EQ(tuning.TuningCopy(8), 0);

    // Faults change nothing.
    struct Fault
    {
        int32_t number;
        const char *expected;
    };
    for (const Fault &k : {Fault{8, "[8] 4: \"x\" is not a number"}, Fault{9, "[9] 6: the value is empty"},
                           Fault{5, "[5] 1: the value is empty"}, Fault{70000, "does not fit 16 bits"}}) {
        // [5] is no section at all, yet it reads as an empty value at key 1; 70000 fails the
        // 16-bit check before any key is read.
        EXPECT_FALSE(tuning.ReadPresetTuning(path, k.number, finder, &error)) << k.expected;
        EXPECT_TRUE(error.contains(QString::fromLatin1(k.expected))) << error.toStdString();
        EXPECT_EQ(finder.OpenString(4), 23);
        EXPECT_EQ(finder.OpenString(7), 1);
        EXPECT_EQ(tuning.TuningCopy(7), 1);
    }
    EXPECT_FALSE(tuning.ReadPresetTuning(files.path("none.ini"), 1, finder, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.ini")));
    (void)finder.SetOpenString(7, 0);
}

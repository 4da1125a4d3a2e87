/*
 * Exercises the pick group file reader and writer against a temporary folder: a fixture pairs a
 * pick collection with an outline, writes groups through writeGroupFile and reads bytes back
 * through StrumListClass. Tests check that a sample file is produced and parsed byte for byte,
 * that writes the format cannot hold leave the old file as it was, that a damaged file reports one
 * issue with its line while keeping the picks read before it, that ProfileIndex agrees with the
 * PrivateProfile reader, and how group names are judged before they become file names.
 */
#include "dialogueservice.h"
#include "errorclass.h"
#include "helpers.h"
#include "pickfiles.h"
#include "pickoutline.h"
#include "picksequence.h"
#include "profilefile.h"
#include "profileindex.h"
#include "scripteddialogues.h"
#include "stringtable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One pick with three plucks, then [Init]; volumes are padded to three characters and delays to
// four, each followed by a comma, and step 3 is the closing step whose delay -768 is stored as
// D3=768 while RiffStrings1=3 counts the plucks before it.
const QByteArray kExample = "[0]\r\n"
                            "Title=Down strum\r\n"
                            "RiffStrings1=3\r\n"
                            "S0=1,2,3,\r\n"
                            "V0=100,90 ,80 ,\r\n"
                            "D0=0   ,12  ,12  ,\r\n"
                            "D3=768\r\n"
                            "Strings=4\r\n"
                            "Attack=128\r\n"
                            "Riffs=1\r\n"
                            "[Init]\r\n"
                            "Number=1\r\n";

// An empty array on open failure makes a comparison fail instead of stopping the test.
QByteArray readAll(const QString &name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only when every byte was written.
bool writeAll(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

class PickFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        folder = dir.path() + QStringLiteral("/");
        // The collection must know the outline before reading or writing groups.
        picks.setOutline(&outline);
    }

    // Reads bytes as a group; returns the issues.
    QList<PickFileIssue> read(const QByteArray &bytes, const QString &name = QStringLiteral("G.stm"))
    {
        StrumListClass reader(picks, folder);
        // Offset at the current end appends the group after any items already there.
        reader.Offset = outline.ListCount();
        return reader.addGroup(outline, PickFiles::groupNameOfFile(name), bytes, name);
    }

    // Writes every group heading's picks to its file and returns the bytes of the first one.
    QByteArray writeGroup(int heading)
    {
        QString error;
        // No ErrorClass is given, so a failure shows up only in the error text.
        EXPECT_TRUE(writeGroupFile(picks, outline, heading, folder, nullptr, &error)) << error.toStdString();
        // The file is the trimmed heading plus ".stm", e.g. heading "MIXED" gives MIXED.stm.
        return readAll(folder + outline.List(heading).trimmed() + QStringLiteral(".stm"));
    }

    QTemporaryDir dir;
    QString folder;
    PickSequenceClass picks;
    PickOutline outline;
};

TEST_F(PickFilesTest, TheDocumentedExampleIsWrittenByteForByte)
{
    outline.AddItem(QStringLiteral("EXAMPLE"), -1, 1, 0);
    const int32_t key = picks.addToStrumCollection();
    outline.AddItem(QStringLiteral("Down strum"), -1, 2, key);
    // The trailing blanks must not reach the file: the Title line reads "Down strum".
    picks.setStrumName(QStringLiteral("Down strum                    ")); // padded to 30 as the manager keeps it
    const int s[] = {1, 2, 3, 1}, v[] = {100, 90, 80, 0}, d[] = {0, 12, 12, -768};
    for (int i = 0; i < 4; ++i) {
        picks.setStrings(i, int16_t(s[i]));
        picks.setVolume(i, int16_t(v[i]));
        picks.setDelay(i, d[i]);
    }
    EXPECT_EQ(writeGroup(0), kExample);
}

TEST_F(PickFilesTest, TheDocumentedExampleReadsAsOnePick)
{
    // The heading comes from the file name: "Folk.picks.stm" gives "FOLK".
    EXPECT_TRUE(read(kExample, QStringLiteral("Folk.picks.stm")).isEmpty());
    ASSERT_EQ(outline.ListCount(), 2);
    EXPECT_EQ(outline.List(0), QStringLiteral("FOLK"));
    EXPECT_EQ(outline.Indent(1), 2);
    const int32_t key = outline.ItemData(1);
    picks.setCurrentPointer(key);
    EXPECT_EQ(picks.StrumName(), QStringLiteral("Down strum"));
    EXPECT_EQ(picks.Limit(), 3);
    const int strings[] = {1, 2, 3, 1}, volumes[] = {100, 90, 80, 0}, delays[] = {0, 12, 12, -768},
              played[] = {0, 12, 12, -744};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(picks.Strings(i), strings[i]) << i;
        EXPECT_EQ(picks.EditVolume(i), volumes[i]) << i;
        EXPECT_EQ(picks.Delay(i), delays[i]) << i;
        EXPECT_EQ(picks.DelayOut(i), played[i]) << i;
    }
}

TEST_F(PickFilesTest, RoundTripIsByteForByte)
{
    outline.AddItem(QStringLiteral("MIXED"), -1, 1, 0);
    // Each step is given as strings, delay, volume, in that order.
    auto add = [&](const QString &name, int16_t attack, const std::vector<std::array<int32_t, 3>> &steps) {
        const int32_t key = picks.addToStrumCollection();
        outline.AddItem(name, -1, 2, key);
        picks.setStrumName(name);
        picks.setAttack(attack);
        for (size_t i = 0; i < steps.size(); ++i) {
            picks.setStrings(int(i), int16_t(steps[i][0]));
            picks.setVolume(int(i), int16_t(steps[i][2]));
            picks.setDelay(int(i), steps[i][1]);
        }
    };
    // 9999 is the widest positive delay that is kept; the refused case with 10000 shows one more
    // fails.
    add(QStringLiteral("Two bars"), 100,
        {{6, 0, 127}, {4, 96, 90}, {3, 96, 9}, {1, -768, 0}, {5, 9999, 0}, {1, -10000, 0}});
    add(QStringLiteral("Rest then pluck"), 128, {{1, -192, 0}, {2, 0, 64}, {1, -192, 0}}); // an interval without plucks
    std::vector<std::array<int32_t, 3>> full;
    // A full interval: as many plucks as an interval may hold, then the closing step.
    for (int k = 0; k < PickFiles::MaxPlucksPerInterval; ++k)
        full.push_back({k % 6 + 1, 15, 100});
    full.push_back({1, -768, 0});
    add(QStringLiteral("Fifty-one plucks"), 300, full);

    const QByteArray first = writeGroup(0);
    ASSERT_FALSE(first.isEmpty());
    // Step numbers carry on across intervals: the interval without plucks is RiffStrings1=0 with
    // length D0=192, and the next interval's pluck is S1.
    EXPECT_TRUE(first.contains("RiffStrings1=0\r\nD0=192\r\nRiffStrings2=1\r\nS1=2,\r\n"));

    PickSequenceClass again;
    PickOutline outline2;
    StrumListClass reader(again, folder);
    // A second collection and outline read the file just written, so nothing from the first leaks
    // into the round trip.
    EXPECT_TRUE(reader.addFile(outline2, QStringLiteral("MIXED.stm")).isEmpty());
    ASSERT_EQ(outline2.ListCount(), 4);
    // The last step index equals the pluck count, since the closing step follows the plucks
    // counted from zero.
    EXPECT_EQ(again.LimitFromKey(outline2.ItemData(3)), 51);
    // Removed first so the rewrite below cannot pass by leaving the old file in place.
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("MIXED.stm")));
    QString error;
    ASSERT_TRUE(writeGroupFile(again, outline2, 0, folder, nullptr, &error)) << error.toStdString();
    EXPECT_EQ(readAll(folder + QStringLiteral("MIXED.stm")), first);
    // The played delays were worked out again from the attack.
    again.setCurrentPointer(outline2.ItemData(1));
    EXPECT_EQ(again.DelayOut(1), 75); // 96 * 100 / 128
}

TEST_F(PickFilesTest, SectionNumbersRestartAtZeroWhateverTheKeys)
{
    // Five keys exist before the outline is built, so the group's picks are keys 4 and 5, not 1
    // and 2.
    for (int i = 0; i < 5; ++i)
        picks.addToStrumCollection();
    outline.AddItem(QStringLiteral("LATE"), -1, 1, 0);
    outline.AddItem(QStringLiteral("a"), -1, 2, 4);
    outline.AddItem(QStringLiteral("b"), -1, 2, 5);
    outline.AddItem(QStringLiteral("NEXT"), -1, 1, 0);
    outline.AddItem(QStringLiteral("c"), -1, 2, 3);
    const QByteArray bytes = writeGroup(0);
    EXPECT_TRUE(bytes.startsWith("[0]\r\n"));
    EXPECT_TRUE(bytes.contains("\r\n[1]\r\n"));
    EXPECT_FALSE(bytes.contains("[2]"));
    // Only LATE's two picks are written; NEXT's pick belongs to another group and file.
    EXPECT_TRUE(bytes.endsWith("[Init]\r\nNumber=2\r\n"));
}

struct RefusedCase
{
    const char *what;
    int16_t string;
    int32_t delay;
    int16_t volume;
    int plucks;
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.what;
}

class WriterRefuses : public PickFilesTest, public ::testing::WithParamInterface<RefusedCase>
{
};

TEST_P(WriterRefuses, WhatTheFormatCannotHoldAndKeepsTheOldFile)
{
    const RefusedCase &c = GetParam();
    StringTable strings;
    // Gives the two message fragments the error dialogue is built from.
    ASSERT_TRUE(strings.parse("465 \"Error \"\n464 \" was generated \"\n"));
    ScriptedDialogues dialogues;
    ErrorClass errors(dialogues, strings);

    outline.AddItem(QStringLiteral("BAD"), -1, 1, 0);
    outline.AddItem(QStringLiteral("bad"), -1, 2, picks.addToStrumCollection());
    // c.plucks copies of the same pluck, then a closing step at index c.plucks.
    for (int k = 0; k < c.plucks; ++k) {
        picks.setStrings(k, c.string);
        picks.setDelay(k, c.delay);
        picks.setVolume(k, c.volume);
    }
    picks.setStrings(c.plucks, 1);
    picks.setDelay(c.plucks, -768);
    // The old file is in place beforehand, so the last check proves a refused write leaves it byte
    // for byte.
    ASSERT_TRUE(writeAll(folder + QStringLiteral("BAD.stm"), kExample));
    QString error;
    EXPECT_FALSE(writeGroupFile(picks, outline, 0, folder, &errors, &error)) << c.what;
    EXPECT_FALSE(error.isEmpty());
    // Each refusal shows exactly one error dialogue.
    EXPECT_EQ(dialogues.requests.size(), 1);
    EXPECT_EQ(readAll(folder + QStringLiteral("BAD.stm")), kExample) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Picks, WriterRefuses,
                         ::testing::Values(RefusedCase{"delay of five digits", 1, 10000, 100, 1},
                                           RefusedCase{"string 7", 7, 0, 100, 1},
                                           RefusedCase{"volume 128", 2, 0, 128, 1},
                                           RefusedCase{"negative volume", 2, 0, -1, 1},
                                           RefusedCase{"52 plucks in an interval", 3, 10, 100, 52}));

TEST_F(PickFilesTest, AFileThatCannotBeOpenedIsReported)
{
    StringTable strings;
    ASSERT_TRUE(strings.parse("465 \"Error \"\n464 \" was generated \"\n"));
    ScriptedDialogues dialogues;
    ErrorClass errors(dialogues, strings);
    outline.AddItem(QStringLiteral("NOWHERE"), -1, 1, 0);
    outline.AddItem(QStringLiteral("a"), -1, 2, picks.addToStrumCollection());
    QString error;
    // The subfolder does not exist, so the file cannot be opened.
    EXPECT_FALSE(writeGroupFile(picks, outline, 0, folder + QStringLiteral("missing/"), &errors, &error));
    ASSERT_EQ(dialogues.requests.size(), 1);
    EXPECT_TRUE(dialogues.requests[0].text.startsWith(QStringLiteral("Error  #75 was generated \r")));
}

TEST_F(PickFilesTest, OnePickIsAppendedToALibraryGroup)
{
    // A library group file carries no .stm suffix.
    const QString library = folder + QStringLiteral("FOLK");
    ASSERT_TRUE(writeAll(library, kExample));
    const int32_t key = picks.addToStrumCollection();
    picks.setStrumName(QStringLiteral("Added"));
    // Pluck 0 at delay 0, then a closing step at -384, so the interval lasts 384.
    picks.setDelay(0, 0);
    picks.setStrings(1, 1);
    picks.setDelay(1, -384);
    PickToStrumClass writer(picks);
    int number = int(
        TextToNumber(PrivateProfile::readString(library, QStringLiteral("Init"), QStringLiteral("Number"), QString())));
    ASSERT_EQ(number, 1);
    // The append runs in this order: name the file for appending, write the section, close, then
    // write the new Number back.
    ASSERT_TRUE(writer.NameFile(library, true));
    ASSERT_TRUE(writer.writeFile(number, key));
    ASSERT_TRUE(writer.closeFile());
    ASSERT_TRUE(PrivateProfile::writeString(library, QStringLiteral("Init"), QStringLiteral("Number"),
                                            QString::number(number)));
    // The original section and its [Init] header stay at the front.
    EXPECT_TRUE(readAll(library).startsWith(kExample.left(kExample.indexOf("Number=1"))));

    PickSequenceClass again;
    PickOutline outline2;
    StrumListClass reader(again, folder);
    EXPECT_TRUE(reader.addFile(outline2, QStringLiteral("FOLK")).isEmpty());
    // The heading, the sample pick and the appended one.
    ASSERT_EQ(outline2.ListCount(), 3);
    EXPECT_EQ(outline2.List(2), QStringLiteral("Added"));
    EXPECT_EQ(again.TotalDelayFromKey(outline2.ItemData(2)), 384);
}

TEST_F(PickFilesTest, GroupsGoWhereOffsetSays)
{
    StrumListClass reader(picks, folder);
    reader.addGroup(outline, QStringLiteral("B"), kExample, QStringLiteral("B.stm"));
    // Offset 0 puts group A in front of B, which was read first.
    reader.Offset = 0;
    reader.addGroup(outline, QStringLiteral("A"), kExample, QStringLiteral("A.stm"));
    // The offset moves past what was added: A's heading and one pick make 2.
    EXPECT_EQ(reader.Offset, 2);
    ASSERT_EQ(outline.ListCount(), 4);
    EXPECT_EQ(outline.List(0), QStringLiteral("A"));
    EXPECT_EQ(outline.List(2), QStringLiteral("B"));
}

// ---- damaged files

struct DamagedCase
{
    const char *what;
    QByteArray bytes;
    PickFileFault fault;
    int line;
    int picksLoaded;
    // Compared with the last loaded pick's Limit + 1.
    int stepsOfLast; // steps of the last pick loaded, -1 to skip
};

void PrintTo(const DamagedCase &c, std::ostream *os)
{
    *os << c.what;
}

class DamagedFile : public PickFilesTest, public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DamagedFile, LoadsWhatItCanAndSaysWhy)
{
    const DamagedCase &c = GetParam();
    const QList<PickFileIssue> issues = read(c.bytes);
    ASSERT_EQ(issues.size(), 1) << c.what;
    EXPECT_EQ(issues[0].fault, c.fault) << c.what << " " << issues[0].detail.toStdString();
    EXPECT_EQ(issues[0].line, c.line) << c.what;
    EXPECT_EQ(issues[0].fileName, QStringLiteral("G.stm"));
    // The heading plus the picks that were loaded before the damage.
    EXPECT_EQ(outline.ListCount(), 1 + c.picksLoaded) << c.what;
    EXPECT_EQ(outline.List(0), QStringLiteral("G"));
    if (c.stepsOfLast >= 0 && c.picksLoaded > 0) {
        const int32_t key = outline.ItemData(c.picksLoaded);
        EXPECT_EQ(picks.LimitFromKey(key) + 1, c.stepsOfLast) << c.what;
        picks.setCurrentPointer(key);
        // Every step that was loaded keeps a string from 1 to 6.
        for (int i = 0; i <= picks.Limit(); ++i) {
            EXPECT_GE(picks.Strings(i), 1);
            EXPECT_LE(picks.Strings(i), 6);
        }
    }
}

QByteArray withPickLines(const QByteArray &lines, int number = 1)
{
    return "[0]\r\nTitle=P\r\n" + lines + "[Init]\r\nNumber=" + QByteArray::number(number) + "\r\n";
}

// Two plucks and an interval of 192, so a pick read from it has 3 steps.
const QByteArray kGood = "RiffStrings1=2\r\nS0=1,2,\r\nV0=90 ,90 ,\r\nD0=0   ,10  ,\r\nD2=192\r\n";

INSTANTIATE_TEST_SUITE_P(
    Picks, DamagedFile,
    ::testing::Values(
        DamagedCase{"no Init: only the heading", "[0]\r\nTitle=x\r\n", PickFileFault::NoInit, 2, 0, -1},
        DamagedCase{"empty file", "", PickFileFault::NoInit, 1, 0, -1},
        DamagedCase{"Number not a number", "[Init]\r\nNumber=many\r\n", PickFileFault::BadNumber, 2, 0, -1},
        DamagedCase{"negative Number", "[Init]\r\nNumber=-3\r\n", PickFileFault::BadNumber, 2, 0, -1},
        DamagedCase{"Number beyond the sections", withPickLines(kGood + "Attack=128\r\nRiffs=1\r\n", 999999999),
                    PickFileFault::MissingPick, 11, 1, 3},
        DamagedCase{"attack not a number", withPickLines(kGood + "Attack=soft\r\nRiffs=1\r\n"),
                    PickFileFault::BadAttack, 8, 1, 3},
        DamagedCase{"attack 0", withPickLines(kGood + "Attack=0\r\nRiffs=1\r\n"), PickFileFault::BadAttack, 8, 1, 3},
        DamagedCase{"Riffs missing", withPickLines(kGood + "Attack=128\r\n"), PickFileFault::BadRiffs, 1, 1, 1},
        DamagedCase{"second interval missing", withPickLines(kGood + "Attack=128\r\nRiffs=2\r\n"),
                    PickFileFault::BadRiffStrings, 1, 1, 3},
        DamagedCase{"more plucks than a line holds", withPickLines("RiffStrings1=52\r\nAttack=128\r\nRiffs=1\r\n"),
                    PickFileFault::TooManyPlucks, 3, 1, 1},
        DamagedCase{"strings line too short",
                    withPickLines("RiffStrings1=3\r\nS0=1,2,\r\nV0=90 ,90 ,90 ,\r\nD0=0   ,10  ,10  ,\r\n"
                                  "D3=192\r\nAttack=128\r\nRiffs=1\r\n"),
                    PickFileFault::ShortField, 4, 1, 1},
        DamagedCase{"string 7",
                    withPickLines("RiffStrings1=1\r\nS0=7,\r\nV0=90 ,\r\nD0=0   ,\r\nD1=9\r\nRiffs=1\r\n"
                                  "Attack=128\r\n"),
                    PickFileFault::BadString, 4, 1, 1},
        DamagedCase{"volume 200",
                    withPickLines("RiffStrings1=1\r\nS0=1,\r\nV0=200,\r\nD0=0   ,\r\nD1=9\r\nRiffs=1\r\n"
                                  "Attack=128\r\n"),
                    PickFileFault::BadVolume, 5, 1, 1},
        DamagedCase{
            "delay not a number",
            withPickLines("RiffStrings1=1\r\nS0=1,\r\nV0=20 ,\r\nD0=ab  ,\r\nD1=9\r\nRiffs=1\r\nAttack=128\r\n"),
            PickFileFault::BadDelay, 6, 1, 1},
        DamagedCase{"interval length 0", withPickLines(kGood + "RiffStrings2=0\r\nD3=0\r\nAttack=128\r\nRiffs=2\r\n"),
                    PickFileFault::BadLength, 9, 1, 3},
        DamagedCase{"interval length missing",
                    withPickLines("RiffStrings1=1\r\nS0=1,\r\nV0=20 ,\r\nD0=5   ,\r\nRiffs=1\r\nAttack=128\r\n"),
                    PickFileFault::BadLength, 1, 1, 1},
        DamagedCase{"over-long value cut at 255 characters",
                    withPickLines(kGood + "Attack=" + QByteArray(300, '1') + "\r\nRiffs=1\r\n"),
                    PickFileFault::BadAttack, 8, 1, 3}));

TEST_F(PickFilesTest, AbandonedPickSelectsTheFirstItemAndOthersStillLoad)
{
    // The first section declares one interval but has no RiffStrings1, so it is given up while
    // section [1] still loads.
    const QByteArray bytes = "[0]\r\nTitle=broken\r\nRiffs=1\r\nAttack=128\r\n"
                             "[1]\r\nTitle=fine\r\n" +
                             kGood + "Attack=64\r\nRiffs=1\r\n[Init]\r\nNumber=2\r\n";
    outline.AddItem(QStringLiteral("FIRST"), -1, 1, 0);
    outline.AddItem(QStringLiteral("x"), -1, 2, 99);
    // A selection inside the outline must move to item 0 when a pick is given up.
    outline.setListIndex(1);
    const QList<PickFileIssue> issues = read(bytes);
    ASSERT_EQ(issues.size(), 1);
    EXPECT_EQ(issues[0].fault, PickFileFault::BadRiffStrings);
    EXPECT_EQ(outline.ListIndex(), 0);
    // Two items were there before, so five means the new heading and two picks, with "fine" last.
    ASSERT_EQ(outline.ListCount(), 5);
    picks.setCurrentPointer(outline.ItemData(4));
    EXPECT_EQ(picks.StrumName(), QStringLiteral("fine"));
    // Pluck 1 has delay 10 and the attack is 64: 10 * 64 / 128 = 5.
    EXPECT_EQ(picks.DelayOut(1), 5);
}

TEST_F(PickFilesTest, AnOverLongTitleIsCutToTheReadBuffer)
{
    // A 1000-character title with no intervals reads without any issue.
    EXPECT_TRUE(read(withPickLines("Attack=128\r\nRiffs=0\r\n").replace("Title=P", "Title=" + QByteArray(1000, 'T')))
                    .isEmpty());
    picks.setCurrentPointer(outline.ItemData(1));
    EXPECT_EQ(picks.StrumName(), QString(255, QLatin1Char('T')));
    EXPECT_EQ(picks.Limit(), 0); // no intervals: the new pick's one step
}

TEST(PickFileIssue, MessageComesFromTheStringTable)
{
    StringTable strings;
    ASSERT_TRUE(strings.parse("1100 \"the file is damaged at line %1\"\n"
                              "1102 \"The pick group file %1 is damaged and was skipped: %2\"\n"));
    const PickFileIssue issue{QStringLiteral("ROCK.stm"), 12, PickFileFault::BadVolume, QString()};
    EXPECT_EQ(
        issue.message(strings),
        QStringLiteral("The pick group file ROCK.stm is damaged and was skipped: the file is damaged at line 12"));
}

TEST(ProfileIndex, AgreesWithThePrivateProfileReader)
{
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/t.ini");
    // Probes a key before any section, keys differing in case, blanks around a key and value, a
    // comment line, a 300-character value, a repeated [a] section, a bracketed name with blanks
    // and trailing text, an empty value and a value holding "=".
    const QByteArray bytes = "stray=1\r\n[A]\r\nKey = one \r\nkey=two\r\n;c=3\r\n[b]\r\nLong=" + QByteArray(300, 'x') +
                             "\r\n[a]\r\nOther=4\r\n  [ C ] trailing\r\nE=\r\nF=x=y\n";
    ASSERT_TRUE(writeAll(file, bytes));
    const ProfileIndex index(bytes);
    const char *probes[][2] = {{"A", "key"}, {"a", "KEY"}, {"A", "c"},    {"A", "Other"}, {"B", "long"},
                               {"C", "E"},   {"C", "F"},   {"", "stray"}, {"Z", "k"}};
    for (const auto &probe : probes) {
        const QString s = QString::fromLatin1(probe[0]), k = QString::fromLatin1(probe[1]);
        const QString expected = PrivateProfile::readString(file, s, k, QString(), 255);
        const QString got = index.value(s, k);
        // A null result is compared as an empty string, as the profile reader gives for a missing
        // key.
        EXPECT_EQ(got.isNull() ? QString() : got, expected) << probe[0] << " " << probe[1];
    }
    EXPECT_EQ(index.value(QStringLiteral("b"), QStringLiteral("Long")).size(), 255);
    EXPECT_EQ(index.line(QStringLiteral("A"), QStringLiteral("KEY")), 3);
    EXPECT_EQ(index.line(QStringLiteral("c")), 10);
    // Other sits under the second [a] header and is not found under A.
    EXPECT_TRUE(index.value(QStringLiteral("A"), QStringLiteral("Other")).isNull());
}

// ---- names that become file names

struct NameCase
{
    const char *name;
    PickNameFault fault;
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << '"' << c.name << '"';
}

class GroupNames : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(GroupNames, AreCheckedBeforeTheyBecomeFiles)
{
    QTemporaryDir dir;
    // Picks, backup and library folders, in that order.
    const PicksFolders folders{dir.path() + QStringLiteral("/"), dir.path() + QStringLiteral("/backup/"),
                               dir.path() + QStringLiteral("/library/")};
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("backup")));
    // BLUES exists only as a backup, yet "blues" is already taken.
    ASSERT_TRUE(writeAll(folders.PicksBackupFolder + QStringLiteral("BLUES"), "[Init]\r\nNumber=0\r\n"));
    // A current group without a backup (a shipped one), its file name not upper case.
    ASSERT_TRUE(writeAll(folders.PicksFolder + QStringLiteral("Jazz.stm"), "[Init]\r\nNumber=0\r\n"));
    // JAZZ is taken by Jazz.stm even though the case differs.
    EXPECT_EQ(checkGroupName(QString::fromUtf8(GetParam().name), folders), GetParam().fault) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Picks, GroupNames,
    ::testing::Values(
        NameCase{"FOLK", PickNameFault::None}, NameCase{"MY GROUP 2", PickNameFault::None},
        NameCase{"", PickNameFault::Empty}, NameCase{"   ", PickNameFault::Empty},
        NameCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", PickNameFault::None},
        NameCase{"ABCDEFGHIJKLMNOPQRSTUVWXYZ12345", PickNameFault::TooLong},
        NameCase{"test strum", PickNameFault::DefaultGroupName}, NameCase{"blues", PickNameFault::GroupExists},
        NameCase{"sequence picks", PickNameFault::SequenceGroupName},
        NameCase{" SEQUENCE PICKS ", PickNameFault::SequenceGroupName}, NameCase{"JAZZ", PickNameFault::GroupExists},
        NameCase{"SEQUENCE PICKS 2", PickNameFault::None}, NameCase{"WHAT?", PickNameFault::IllegalCharacter},
        NameCase{"A*B", PickNameFault::IllegalCharacter}, NameCase{"A\"B", PickNameFault::IllegalCharacter},
        NameCase{"A<B>", PickNameFault::IllegalCharacter}, NameCase{"A|B", PickNameFault::IllegalCharacter},
        NameCase{"AB:C", PickNameFault::IllegalCharacter}, NameCase{"A:B", PickNameFault::LeavesFolder},
        NameCase{"A\tB", PickNameFault::IllegalCharacter}, NameCase{"..", PickNameFault::LeavesFolder},
        NameCase{".", PickNameFault::LeavesFolder}, NameCase{"../ETC", PickNameFault::LeavesFolder},
        NameCase{"A/B", PickNameFault::LeavesFolder}, NameCase{"A\\B", PickNameFault::LeavesFolder},
        NameCase{"/TMP/X", PickNameFault::LeavesFolder}, NameCase{"C:X", PickNameFault::LeavesFolder},
        NameCase{"A..B", PickNameFault::None}));

TEST(GroupNameMessages, ComeFromTheStringTable)
{
    StringTable strings;
    ASSERT_TRUE(
        strings.parse("1050 \"Name longer than 30 characters\"\n1051 \"Illegal file character  \\\\/:*?\\\"<>|\"\n"
                      "1052 \"Cannot use the default group name TEST STRUM\"\n1053 \" Group Name \"\n"
                      "1054 \" already exists\"\n"
                      "1106 \"The name %1 cannot be used: it would lead outside the picks folder.\"\n"));
    EXPECT_EQ(nameFaultMessage(PickNameFault::IllegalCharacter, QStringLiteral("A?"), strings),
              QStringLiteral("Illegal file character  \\/:*?\"<>|"));
    // The name is upper-cased inside the message.
    EXPECT_EQ(nameFaultMessage(PickNameFault::GroupExists, QStringLiteral("blues"), strings),
              QStringLiteral(" Group Name BLUES already exists"));
    EXPECT_EQ(nameFaultMessage(PickNameFault::LeavesFolder, QStringLiteral("../X"), strings),
              QStringLiteral("The name ../X cannot be used: it would lead outside the picks folder."));
    // No fault gives no message.
    EXPECT_TRUE(nameFaultMessage(PickNameFault::None, QStringLiteral("A"), strings).isEmpty());
}

TEST_F(PickFilesTest, AGroupWhoseNameWouldLeaveTheFolderIsNotWritten)
{
    // A heading whose name climbs out of the folder; the write is refused and no file appears
    // beside the folder.
    outline.AddItem(QStringLiteral("../ESCAPE"), -1, 1, 0);
    outline.AddItem(QStringLiteral("a"), -1, 2, picks.addToStrumCollection());
    QString error;
    EXPECT_FALSE(writeGroupFile(picks, outline, 0, folder, nullptr, &error));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + QStringLiteral("/../ESCAPE.stm")));
}

} // namespace

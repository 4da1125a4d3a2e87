/*
 * Runs initPicks on a fresh temporary Picks tree and checks what was loaded, listed and reported.
 * Each test writes raw group files, then lets initPicks fill a PickSequenceClass, a PickOutline
 * and a FakeSequence. The fixture makes the main, backup and library folders before each test, and
 * put writes only into the main folder. One test follows a full load and then a second run over
 * the same objects. The other shows that damaged or missing groups are reported while the good
 * ones still load.
 */
#include "fakesequence.h"
#include "pickoutline.h"
#include "picksetup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a group file with one numbered section per title, closed by an [Init] section, with every
// line ending in CRLF. Every pick has the same fields and attack 64. Only its second D0 value
// differs: 10 plus the pick's index, padded to four characters, so the first pick reads 10 and the
// second 11.
QByteArray group(const QList<QByteArray> &titles)
{
    QByteArray out;
    for (int n = 0; n < titles.size(); ++n) {
        out += "[" + QByteArray::number(n) + "]\r\nTitle=" + titles[n] +
               "\r\nRiffStrings1=2\r\nS0=6,1,\r\nV0=100,80 ,\r\nD0=0   ," +
               QByteArray::number(10 + n).leftJustified(4) + ",\r\nD2=768\r\nStrings=3\r\nAttack=64\r\nRiffs=1\r\n";
    }
    return out + "[Init]\r\nNumber=" + QByteArray::number(titles.size()) + "\r\n";
}

class InitPicks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // Every folder path ends in a slash because put and the code under test append file names
        // straight onto it.
        folders = PicksFolders{dir.path() + QStringLiteral("/Picks/"), dir.path() + QStringLiteral("/Picks/backup/"),
                               dir.path() + QStringLiteral("/Picks/library/")};
        ASSERT_TRUE(QDir().mkpath(folders.PicksBackupFolder));
        ASSERT_TRUE(QDir().mkpath(folders.PicksLibraryFolder));
    }
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(folders.PicksFolder + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    PicksFolders folders;
    PickSequenceClass picks;
    PickOutline outline;
    FakeSequence sequence{picks};
};

TEST_F(InitPicks, ReadsTheDefaultGroupFirstThenTheFileList)
{
    put(QStringLiteral("TEST STRUM.INI"), group({"Default strum", "Second"}));
    put(QStringLiteral("zulu.stm"), group({"Z"}));
    put(QStringLiteral("Alpha.stm"), group({"A1", "A2"}));
    put(QStringLiteral("SEQUENCE PICKS.stm"), group({"old song"}));
    put(QStringLiteral("notes.txt"), "not a group");
    put(QStringLiteral("library-file"), group({"L"}));

    const PickSetupResult result = initPicks(picks, outline, folders, &sequence);
    EXPECT_TRUE(result.issues.isEmpty());
    // The song's own group file is deleted during setup rather than listed.
    EXPECT_FALSE(QFileInfo::exists(folders.PicksFolder + QStringLiteral("SEQUENCE PICKS.stm")));
    // Only the .stm files left in the main folder are listed, in name order; the default INI, the
    // text file and the file without an extension are not.
    EXPECT_EQ(result.fileList, (QStringList{QStringLiteral("Alpha.stm"), QStringLiteral("zulu.stm")}));

    QStringList texts;
    for (const PickOutline::Item &item : outline.items())
        texts << QStringLiteral("%1:%2").arg(item.indent).arg(item.text);
    EXPECT_EQ(texts,
              (QStringList{"1:TEST STRUM", "2:Default strum", "2:Second", "1:ALPHA", "2:A1", "2:A2", "1:ZULU", "2:Z"}));
    EXPECT_EQ(outline.ItemData(1), 1);
    EXPECT_EQ(outline.ItemData(3), 0);
    EXPECT_EQ(outline.ListIndex(), 1);
    EXPECT_TRUE(outline.item(0).expanded);

    // Pick 1 is the default, part of the song; pick 0 is its working copy sharing its steps.
    EXPECT_EQ(picks.CurrentPointer(), 1);
    ASSERT_TRUE(picks.contains(0));
    EXPECT_TRUE(picks.pick(1)->inSequence);
    EXPECT_EQ(picks.pick(0)->colPick, picks.pick(1)->colPick);
    EXPECT_EQ(picks.pick(0)->StrumName, QStringLiteral("Default strum"));
    // The first pick's second delay of 10, scaled by 64 out of 128, gives 5.
    EXPECT_EQ(picks.DelayOut(1), 5); // attack 64 applied on reading
    EXPECT_EQ(sequence.cells[0], 1);
    EXPECT_EQ(sequence.calls.last(), QStringLiteral("choice 1"));

    // Run again (a new song): everything is set up afresh.
    const int before = outline.ListCount();
    initPicks(picks, outline, folders, &sequence);
    EXPECT_EQ(outline.ListCount(), before);
    // Five picks from the three groups plus working pick 0 make six, and five keys handed out
    // shows the second run numbered its picks afresh.
    EXPECT_EQ(picks.count(), 6);
    EXPECT_EQ(picks.keysHandedOut(), 5);
}

TEST_F(InitPicks, ReportsDamagedAndMissingGroupsAndCarriesOn)
{
    put(QStringLiteral("BROKEN.stm"), "[0]\r\nTitle=x\r\nRiffs=1\r\n[Init]\r\nNumber=1\r\n");
    put(QStringLiteral("GOOD.stm"), group({"G"}));
    const PickSetupResult result = initPicks(picks, outline, folders);
    // TEST STRUM.INI is never written in this test, and BROKEN.stm, which has neither an Attack
    // nor a RiffStrings line, gives the other two issues.
    ASSERT_EQ(result.issues.size(), 3);
    EXPECT_EQ(result.issues[0].fileName, QStringLiteral("TEST STRUM.INI"));
    EXPECT_EQ(result.issues[0].fault, PickFileFault::Unreadable);
    EXPECT_EQ(result.issues[1].fileName, QStringLiteral("BROKEN.stm"));
    EXPECT_EQ(result.issues[1].fault, PickFileFault::BadAttack);
    EXPECT_EQ(result.issues[2].fault, PickFileFault::BadRiffStrings);
    // The default heading still comes first and GOOD's one pick last, so loading went on past
    // every fault.
    ASSERT_EQ(outline.ListCount(), 5);
    EXPECT_EQ(outline.List(0), QStringLiteral("TEST STRUM"));
    EXPECT_EQ(outline.List(4), QStringLiteral("G"));
    EXPECT_EQ(picks.CurrentPointer(), 1);
}

} // namespace

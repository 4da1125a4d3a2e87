/*
 * Checks the group files shipped with the program: each reads without issues, each pick keeps the
 * playback rules, and rewriting each group reproduces the shipped bytes. shippedGroupFiles puts
 * the default group file first, then the folder's group list, so the outline opens with the
 * default group. The first test reads all files into one outline and collection, then selects
 * every pick by its key and walks its steps. The second reads each file into its own collection,
 * so each rewrite holds that group alone.
 */
#include "pickfiles.h"
#include "pickoutline.h"
#include "picksequence.h"
#include "shippeddata.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString shippedPicks()
{
    return shippedFile(QStringLiteral("Picks/"));
}

QStringList shippedGroupFiles()
{
    QStringList files{PickFiles::DefaultGroupFile};
    files += PickFiles::groupFileList(shippedPicks());
    return files;
}

TEST(ShippedPicks, EveryGroupReadsCleanlyAndEveryPickIsPlayable)
{
    const QStringList files = shippedGroupFiles();
    ASSERT_GE(files.size(), 8);
    PickSequenceClass picks;
    PickOutline outline;
    StrumListClass reader(picks, shippedPicks());
    int pickCount = 0;
    for (const QString &file : files) {
        const int before = outline.ListCount();
        // addFile appends to the shared outline, so the count taken before shows what this file
        // added: more than one row means a heading and at least one pick.
        const QList<PickFileIssue> issues = reader.addFile(outline, file);
        for (const PickFileIssue &issue : issues)
            ADD_FAILURE() << file.toStdString() << ": " << issue.detail.toStdString();
        EXPECT_GT(outline.ListCount() - before, 1) << file.toStdString() << " holds no pick";
    }
    for (int i = 0; i < outline.ListCount(); ++i) {
        // Only indent-2 rows are picks; headings are skipped.
        if (outline.Indent(i) != 2)
            continue;
        ++pickCount;
        const int32_t key = outline.ItemData(i);
        const std::string name = outline.List(i).toStdString();
        picks.setCurrentPointer(key);
        EXPECT_FALSE(picks.StrumName().trimmed().isEmpty());
        EXPECT_LE(picks.StrumName().size(), 30) << name;
        EXPECT_GE(picks.attack(), 1) << name;
        // The last step must have a negative delay, so no pluck trails the final interval end.
        ASSERT_LT(picks.Delay(picks.Limit()), 0) << name << " does not end with an interval end";
        int plucks = 0, inInterval = 0;
        int64_t offset = 0;
        for (int s = 0; s <= picks.Limit(); ++s) {
            const clsPick &step = picks.pick(key)->colPick->at(size_t(s));
            // A delay of 0 or more is a pluck offset inside the current interval; a negative delay
            // ends the interval, and its length is the delay negated. For example, plucks at 0 and
            // 24 followed by -768 give offset 24, which must stay below 768.
            if (step.StrumDelay >= 0) {
                ++plucks;
                ++inInterval;
                offset += step.StrumDelay;
                EXPECT_GE(step.StrumString, 1) << name;
                EXPECT_LE(step.StrumString, 6) << name;
                EXPECT_GE(step.StrumVolume, 0) << name;
                EXPECT_LE(step.StrumVolume, 127) << name;
                EXPECT_GT(step.StrumVolume, 0) << name << ": a silent pluck";
                continue;
            }
            const int64_t length = -int64_t(step.StrumDelay);
            EXPECT_GT(length, 0) << name;
            EXPECT_LT(offset, length) << name << ": plucks run past the interval end";
            EXPECT_LE(inInterval, PickFiles::MaxPlucksPerInterval) << name;
            // Whole beats of 4/4, 3/4 or 6/8: every interval is a multiple of an eighth.
            EXPECT_EQ(length % 96, 0) << name;
            EXPECT_LT(picks.DelayOut(s), 0) << name;
            // Both counts restart for each interval.
            inInterval = 0;
            offset = 0;
        }
        EXPECT_GT(plucks, 0) << name;
    }
    EXPECT_GE(pickCount, 20);

    // The default pick: a strum of all six strings in every beat of a 4/4 bar.
    ASSERT_EQ(outline.List(0), PickFiles::DefaultGroupName);
    const int32_t def = outline.ItemData(1);
    EXPECT_EQ(def, 1);
    EXPECT_EQ(picks.TotalDelayFromKey(def), 768);
    // Collects the distinct string numbers across the default pick's steps below its limit; six
    // means every string is plucked.
    QSet<int> strings;
    for (int s = 0; s < picks.LimitFromKey(def); ++s)
        strings.insert(picks.StringsFromKey(def, s));
    EXPECT_EQ(strings.size(), 6);
}

TEST(ShippedPicks, FilesAreExactlyWhatTheProgramWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString &file : shippedGroupFiles()) {
        PickSequenceClass picks;
        PickOutline outline;
        StrumListClass reader(picks, shippedPicks());
        ASSERT_TRUE(reader.addFile(outline, file).isEmpty()) << file.toStdString();
        QString error;
        // The group at outline row 0 is written under its heading plus .stm, which need not be the
        // shipped file's name, so each file is opened by its own name before the bytes are
        // compared.
        ASSERT_TRUE(writeGroupFile(picks, outline, 0, dir.path() + QStringLiteral("/"), nullptr, &error))
            << error.toStdString();
        QFile shipped(shippedPicks() + file),
            rewritten(dir.path() + QStringLiteral("/") + outline.List(0) + QStringLiteral(".stm"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        ASSERT_TRUE(rewritten.open(QIODevice::ReadOnly));
        EXPECT_EQ(rewritten.readAll(), shipped.readAll()) << file.toStdString();
    }
}

} // namespace

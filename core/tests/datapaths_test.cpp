/*
 * Tests DataPaths: seeding a user root from a shipped folder, and choosing both folders from the
 * environment.
 */
#include "datapaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Creates the parent folders first; a failed open ends only this helper, through ASSERT_TRUE.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
} // namespace

TEST(DataPaths, SeedingCopiesMissingFilesOnlyAndLeavesUserFilesAlone)
{
    QTemporaryDir shipped, user;
    writeFile(shipped.filePath(QStringLiteral("Picks/TEST STRUM.INI")), "shipped");
    writeFile(shipped.filePath(QStringLiteral("Picks/library/Jazz.stm")), "lib");
    writeFile(shipped.filePath(QStringLiteral("Lessons/One.tbn")), "lesson");
    // The user already has this file with other content, so seeding must leave "mine" in it.
    writeFile(user.filePath(QStringLiteral("root/Picks/TEST STRUM.INI")), "mine");

    const DataPaths paths(shipped.path(), user.filePath(QStringLiteral("root")));
    ASSERT_TRUE(paths.seedUserRoot());
    EXPECT_EQ(readFile(paths.userPath(QStringLiteral("Picks/TEST STRUM.INI"))), QByteArray("mine"));
    EXPECT_EQ(readFile(paths.userPath(QStringLiteral("Picks/library/Jazz.stm"))), QByteArray("lib"));
    EXPECT_EQ(readFile(paths.userPath(QStringLiteral("Lessons/One.tbn"))), QByteArray("lesson"));
    // Folders that hold no shipped files are still expected in the user root.
    EXPECT_TRUE(QDir(paths.userPath(QStringLiteral("Picks/backup"))).exists());
    EXPECT_TRUE(QDir(paths.userPath(QStringLiteral("Sequences"))).exists());
    EXPECT_TRUE(QDir(paths.userPath(QStringLiteral("guitar"))).exists()); // for guitars the user adds
    // shippedFile joins a name onto the shipped folder with a slash.
    EXPECT_EQ(paths.shippedFile(QStringLiteral("Chords.INI")), shipped.path() + QStringLiteral("/Chords.INI"));
}

TEST(DataPaths, EnvironmentOverrides)
{
    // These set process environment variables; they are unset at the end so later tests see none.
    qputenv("TBN_DATA_DIR", "/opt/tbn/data");
    qputenv("TBN_USER_DATA", "/tmp/tbn-user");
    const DataPaths paths = DataPaths::fromEnvironment();
    EXPECT_EQ(paths.shippedDir(), QStringLiteral("/opt/tbn/data"));
    EXPECT_EQ(paths.userRoot(), QStringLiteral("/tmp/tbn-user"));
    // TBN_USER_DATA is still set here, yet the explicit root wins, with its trailing slash
    // removed.
    EXPECT_EQ(DataPaths::fromEnvironment(QStringLiteral("/x/y/")).userRoot(), QStringLiteral("/x/y"));
    qunsetenv("TBN_DATA_DIR");
    qunsetenv("TBN_USER_DATA");
    // With the variables removed, the shipped folder falls back to the cleaned build-time
    // TBN_SOURCE_DATA_DIR.
    EXPECT_EQ(DataPaths::fromEnvironment().shippedDir(), QDir::cleanPath(QStringLiteral(TBN_SOURCE_DATA_DIR)));
}

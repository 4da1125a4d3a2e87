#include "savefile.h"

#include "filesizelimit.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SaveFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(old), old.size());
    }
    QStringList entries() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("song.tbn"));
    const QByteArray old = QByteArray("the good file\r\n").repeated(4);
};

TEST_F(SaveFile, ReplacesTheFileWhenAllIsWritten)
{
    const QByteArray bytes("new contents\r\n");
    QString error;
    EXPECT_TRUE(saveWhole(target, bytes, &error)) << error.toStdString();
    EXPECT_EQ(fileBytes(target), bytes);
    EXPECT_EQ(entries(), QStringList{QStringLiteral("song.tbn")});

    // An empty file is a file too.
    EXPECT_TRUE(saveWhole(target, QByteArray(), &error)) << error.toStdString();
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(fileBytes(target), QByteArray());
}

// The disk fills while the file is written: the earlier file stays whole, the failure is reported
// with the system's reason, and no temporary file is left beside it.
TEST_F(SaveFile, AFullDiskKeepsTheEarlierFile)
{
    struct Case
    {
        const char *what;
        qsizetype size; // bytes to write
        rlim_t room;    // bytes the disk takes
        QIODevice::OpenMode mode;
    };
    const Case cases[] = {
        // Fits the save file's buffer: only flushing it meets the full disk.
        {"buffered, fails on flush", 1000, 256, QIODevice::WriteOnly},
        // Larger than the buffer: the write itself fails part-way.
        {"buffered, fails on write", 200000, 4096, QIODevice::WriteOnly},
        {"unbuffered", 1000, 256, QIODevice::WriteOnly | QIODevice::Unbuffered},
        // Nothing at all fits.
        {"no room", 10, 0, QIODevice::WriteOnly},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes(c.size, 'x');
        QString error;
        bool saved = true;
        {
            const FileSizeLimit limit(c.room);
            QSaveFile file(target);
            ASSERT_TRUE(file.open(c.mode));
            saved = commitWhole(file, bytes, &error);
        }
        EXPECT_FALSE(saved);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fileBytes(target), old);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("song.tbn")});

        error.clear();
        {
            const FileSizeLimit limit(c.room);
            saved = saveWhole(target, bytes, &error);
        }
        EXPECT_FALSE(saved);
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(fileBytes(target), old);
        EXPECT_EQ(entries(), QStringList{QStringLiteral("song.tbn")});
    }
}

TEST_F(SaveFile, ReportsAFileThatCannotBeOpened)
{
    QString error;
    EXPECT_FALSE(saveWhole(dir.filePath(QStringLiteral("no/such/folder/song.tbn")), "x", &error));
    EXPECT_FALSE(error.isEmpty());

    // A save file the caller never opened is not committed.
    QSaveFile closed(target);
    error.clear();
    EXPECT_FALSE(commitWhole(closed, "x", &error));
    EXPECT_EQ(fileBytes(target), old);
}

} // namespace

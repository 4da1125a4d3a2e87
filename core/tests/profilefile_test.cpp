/*
 * Tests the initialisation-file rules end to end: lookups in a parsed document, buffer cutting and
 * defaults in readString, CR LF writes that keep other lines in writeString, a failed write on a
 * full disk, and tolerance of damaged input. readAll and writeAll move raw bytes, so the tests see
 * exactly what is on disk.
 */
#include "helpers.h"
#include "profilefile.h"

#include "filesizelimit.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unreadable file reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(ProfileDocument, LookupRules)
{
    // "top=ignored" stands before any header, so no section lookup can reach it.
    const ProfileDocument doc = ProfileDocument::fromBytes("top=ignored\r\n"
                                                           "[Chord Types]\r\n"
                                                           "  Count = 41 \r\n"
                                                           "count=second\r\n"
                                                           "; comment=no\r\n"
                                                           "Pick=1,2, 3\n"
                                                           "Empty=\r\n"
                                                           "[chord types]\r\n"
                                                           "Other=later section\r\n"
                                                           "[Next]\r\n"
                                                           "Count=7\r\n");
    struct Case
    {
        const char *section, *key, *expected;
    };
    // A null expected text means the lookup must give a null string, as for a missing key.
    const Case cases[] = {
        {"Chord Types", "Count", "41"},    // blanks around key and value removed
        {"CHORD TYPES", "COUNT", "41"},    // case-insensitive, first key wins
        {"Chord Types", "Pick", "1,2, 3"}, // commas and inner blanks kept, LF alone ends a line
        {"Chord Types", "Other", nullptr}, // the second section of the same name is not read
        {"Next", "count", "7"},
        {"Chord Types", "Empty", ""},
        {"Missing", "Count", nullptr},
        {"Chord Types", "; comment", nullptr},
    };
    for (const Case &c : cases) {
        const QString v = doc.value(QString::fromLatin1(c.section), QString::fromLatin1(c.key));
        if (c.expected == nullptr)
            EXPECT_TRUE(v.isNull()) << c.section << "/" << c.key;
        else
            EXPECT_EQ(v, QString::fromLatin1(c.expected)) << c.section << "/" << c.key;
    }
    // "count" repeats "Count" in another case and is listed once; the comment line and the key of
    // the second "[chord types]" section are left out.
    EXPECT_EQ(doc.keys(QStringLiteral("chord types")),
              (QStringList{QStringLiteral("Count"), QStringLiteral("Pick"), QStringLiteral("Empty")}));
}

TEST(PrivateProfile, ReadCutsAtBufferAndFallsBackToDefault)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.ini"));
    // The 300-character value is longer than the default buffer of 255.
    writeAll(file, "[Header]\r\nLong=" + QByteArray(300, 'x') + "\r\nTwo=13\r\n");

    EXPECT_EQ(PrivateProfile::readString(file, QStringLiteral("Header"), QStringLiteral("Long"), QString(), 255).size(),
              255);
    // A buffer exactly as long as the value keeps it whole; one less cuts it from the end.
    EXPECT_EQ(PrivateProfile::readString(file, QStringLiteral("Header"), QStringLiteral("Two"), QString(), 2),
              QStringLiteral("13"));
    EXPECT_EQ(PrivateProfile::readString(file, QStringLiteral("Header"), QStringLiteral("Two"), QString(), 1),
              QStringLiteral("1"));
    // A default of blanks reads as empty; a missing file reads the default.
    EXPECT_EQ(PrivateProfile::readString(file, QStringLiteral("Header"), QStringLiteral("None"),
                                         QString(255, QLatin1Char(' '))),
              QString());
    // A missing file reads the default unchanged.
    EXPECT_EQ(PrivateProfile::readString(dir.filePath(QStringLiteral("none.ini")), QStringLiteral("a"),
                                         QStringLiteral("b"), QStringLiteral("dflt")),
              QStringLiteral("dflt"));
}

TEST(PrivateProfile, WriteKeepsTheRestAndUsesCrLf)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("picks.stm"));
    // The file uses LF alone and has a comment before the first section; after the writes every
    // line ends in CR LF and the comment stays.
    writeAll(file, "; my picks\n[A]\nx=1\n\n[B]\ny=2\n");

    // Section "a" and key "X" match "[A]" and "x" without regard to case, and the line is
    // rewritten as "X=changed".
    ASSERT_TRUE(PrivateProfile::writeString(file, QStringLiteral("a"), QStringLiteral("X"), QStringLiteral("changed")));
    // The new key goes after the last key of [A], before the blank line that separates it from
    // [B].
    ASSERT_TRUE(PrivateProfile::writeString(file, QStringLiteral("A"), QStringLiteral("z"), QStringLiteral("new")));
    // A missing section is appended after a blank line.
    ASSERT_TRUE(PrivateProfile::writeString(file, QStringLiteral("C"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(readAll(file),
              QByteArray("; my picks\r\n[A]\r\nX=changed\r\nz=new\r\n\r\n[B]\r\ny=2\r\n\r\n[C]\r\nk=v\r\n"));

    // A null value removes the key.
    ASSERT_TRUE(PrivateProfile::writeString(file, QStringLiteral("B"), QStringLiteral("y"), QString()));
    // readString gives the null default here, which is empty.
    EXPECT_TRUE(PrivateProfile::readString(file, QStringLiteral("B"), QStringLiteral("y"), QString()).isEmpty());

    // Write, read, write gives the same bytes.
    const QByteArray once = readAll(file);
    // Rewriting an unchanged value keeps the bytes identical.
    ASSERT_TRUE(PrivateProfile::writeString(file, QStringLiteral("C"), QStringLiteral("k"), QStringLiteral("v")));
    EXPECT_EQ(readAll(file), once);
}

TEST(PrivateProfile, WriteIntoNewFileAndUnwritableFolder)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("new.ini"));
    // The line break in the value is written as a blank.
    ASSERT_TRUE(PrivateProfile::writeString(file, QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("a\nb")));
    EXPECT_EQ(readAll(file), QByteArray("[S]\r\nk=a b\r\n"));
    // The folder does not exist, so the save file cannot be opened and nothing is written.
    EXPECT_FALSE(PrivateProfile::writeString(dir.filePath(QStringLiteral("no/such/dir/x.ini")), QStringLiteral("S"),
                                             QStringLiteral("k"), QStringLiteral("v")));

    // A full disk: the write fails and the file keeps what it had.
    const QByteArray before = readAll(file);
    // With the size limit at the file's present length, the longer rewrite cannot complete;
    // writeString must report false and the earlier bytes must remain.
    const FileSizeLimit limit(before.size());
    EXPECT_FALSE(PrivateProfile::writeString(file, QStringLiteral("S"), QStringLiteral("more"), QStringLiteral("v")));
    EXPECT_EQ(readAll(file), before);
}

TEST(ProfileDocument, DamagedInputNeverFails)
{
    // Each input brings different damage: no bytes, NUL bytes, a lone '[', an empty section and
    // key, an unclosed header, bytes that are not valid UTF-8, and a leading byte order mark.
    const QByteArray inputs[] = {
        QByteArray(),         QByteArray("\0\0\0", 3),        "[", "[]\r\n=\r\n", "[a\r\nk=v",
        "\xff\xfe[x]\r\nk=v", "\xef\xbb\xbf[Bom]\r\nk=v\r\n",
    };
    // Here the loop checks only that no call fails; the values for two of the inputs are checked
    // below.
    for (const QByteArray &in : inputs) {
        const ProfileDocument doc = ProfileDocument::fromBytes(in);
        (void)doc.value(QStringLiteral("a"), QStringLiteral("k"));
        (void)doc.sections();
    }
    // An unclosed header still names its section.
    EXPECT_EQ(ProfileDocument::fromBytes("[a\r\nk=v").value(QStringLiteral("a"), QStringLiteral("k")),
              QStringLiteral("v"));
    // The byte order mark is dropped, so the header reads "[Bom]" and matches "bom".
    EXPECT_EQ(
        ProfileDocument::fromBytes("\xef\xbb\xbf[Bom]\r\nk=v\r\n").value(QStringLiteral("bom"), QStringLiteral("k")),
        QStringLiteral("v"));
}

TEST(Helpers, TrimAtNull)
{
    // Text is cut at the first NUL and then trimmed; a NUL at the start leaves nothing.
    EXPECT_EQ(TrimAtNull(QStringLiteral("  41 ") + QChar(0) + QStringLiteral("   ")), QStringLiteral("41"));
    EXPECT_EQ(TrimAtNull(QStringLiteral("  no nul  ")), QStringLiteral("no nul"));
    EXPECT_EQ(TrimAtNull(QString(QChar(0)) + QStringLiteral("x")), QString());
}

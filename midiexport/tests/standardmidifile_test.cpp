/*
 * Tests of the bytes StandardMidiFile produces and the rules it keeps. They cover the header and
 * track layout with running status, deltas written as variable-length quantities, and the ordering
 * of events whose deltas go back in time. They also cover the events and divisions it refuses or
 * corrects, and a save that replaces a file whole or fails with a reason.
 */
#include "standardmidifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Builds a byte array from small ints so expected bytes can be written as lists.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

// The bytes of track `number` after its 8-byte chunk header.
QByteArray trackBody(const StandardMidiFile &file, int number)
{
    // Skips the 14-byte header chunk, then each earlier track chunk by its 8-byte chunk header
    // plus its length.
    const QByteArray all = file.bytes();
    qsizetype at = 14;
    for (int t = 1; t < number; ++t)
        at += 8 + ((uchar(all[at + 6]) << 8) | uchar(all[at + 7]));
    return all.mid(at + 8, (uchar(all[at + 6]) << 8) | uchar(all[at + 7]));
}

} // namespace

TEST(StandardMidiFile, HeaderAndTrackInTheStandardLayoutWithRunningStatus)
{
    StandardMidiFile file;
    file.clear();
    file.appendTrack();
    file.writeTempo(0, 500000);
    file.appendTrack();
    file.writeEvent(0, 0xCC, 25, 99); // program change: one data byte
    file.writeText(0, StandardMidiFile::TrackName, QStringLiteral(" Guitar "));
    // A meta event ends running status, so this status byte is written again.
    file.writeEvent(10, 0x9C, 48, 100); // status after a meta event
    // Same status as the event before: only the delta and the two data bytes are written.
    file.writeEvent(200, 0x9C, 52, 90); // running status
    file.writeEvent(0, 0x8C, 48, 0);
    const QByteArray bytes = file.bytes();
    EXPECT_EQ(bytes.left(14), bytesOf({'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xF4}));
    // The file appends the end-of-track meta event to each track itself.
    EXPECT_EQ(trackBody(file, 1), bytesOf({0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20, 0, 0xFF, 0x2F, 0}));
    EXPECT_EQ(trackBody(file, 2),
              bytesOf({0,    0xCC, 25,  0,    0xFF, 0x03, 8,  ' ', 'G',  'u', 'i', 't', 'a',  'r',  ' ', 10,
                       0x9C, 48,   100, 0x81, 0x48, 52,   90, 0,   0x8C, 48,  0,   0,   0xFF, 0x2F, 0}));
}

TEST(StandardMidiFile, DeltasAsVariableLengthQuantities)
{
    const struct
    {
        int32_t delta;
        QByteArray encoded;
    } cases[] = {
        {0, bytesOf({0})},
        {127, bytesOf({0x7F})},
        {128, bytesOf({0x81, 0x00})},
        {8192, bytesOf({0xC0, 0x00})},
        {16383, bytesOf({0xFF, 0x7F})},
        {16384, bytesOf({0x81, 0x80, 0x00})},
        {0x0FFFFFFF, bytesOf({0xFF, 0xFF, 0xFF, 0x7F})},
    };
    // Each delta is written in seven-bit groups, most significant first, with the top bit set on
    // every byte but the last.
    for (const auto &c : cases) {
        StandardMidiFile file;
        file.appendTrack();
        file.writeEvent(c.delta, 0x90, 60, 1);
        // Compares the encoded delta together with the event bytes that follow it.
        EXPECT_EQ(trackBody(file, 1).left(c.encoded.size() + 3), c.encoded + bytesOf({0x90, 60, 1})) << c.delta;
    }
}

TEST(StandardMidiFile, AnEventThatGoesBackInTimeIsPlacedAfterThoseDueWithIt)
{
    StandardMidiFile file;
    file.appendTrack();
    file.writeEvent(100, 0x90, 60, 1);
    file.writeEvent(50, 0x90, 61, 1);   // 150
    file.writeEvent(-50, 0x90, 62, 1);  // back to 100: after the note due then
    file.writeEvent(-500, 0x90, 63, 1); // before the start: at 0
    file.writeEvent(75, 0x90, 64, 1);   // the clock runs on from where the deltas put it: -325, so 0
    std::vector<std::pair<int64_t, int>> order;
    // Events come out sorted by tick; those sharing a tick keep the order they were written in.
    for (const StandardMidiFile::Event &e : file.track(1))
        order.emplace_back(e.tick, e.data1);
    EXPECT_EQ(order, (std::vector<std::pair<int64_t, int>>{{0, 63}, {0, 64}, {100, 60}, {100, 62}, {150, 61}}));
}

TEST(StandardMidiFile, RefusesWhatAFileCannotHold)
{
    StandardMidiFile file;
    EXPECT_FALSE(file.writeEvent(0, 0x90, 60, 1)); // no track yet
    file.appendTrack();
    EXPECT_FALSE(file.writeEvent(0, 0x3C, 60, 1));                     // not a status
    EXPECT_FALSE(file.writeEvent(0, 0xF0, 60, 1));                     // system messages are not written
    EXPECT_FALSE(file.writeMeta(0, StandardMidiFile::EndOfTrack, {})); // written once, by the file
    EXPECT_TRUE(file.track(1).empty());
    file.setSmpte(30, 40);
    // The two values pack as -30 × 256 + 40.
    EXPECT_EQ(file.division(), -7640);
    file.setTicksPerQuarterNote(0);
    // A zero tick count is raised to 1.
    EXPECT_EQ(file.division(), 1);
}

TEST(StandardMidiFile, SaveReplacesAFileWholeAndFailsWithAReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString name = QDir(dir.path()).filePath(QStringLiteral("song.mid"));
    QFile old(name);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // A longer file beforehand shows that saving truncates rather than overwriting in place.
    old.write(QByteArray(5000, 'x'));
    old.close();

    StandardMidiFile file;
    file.appendTrack();
    ASSERT_TRUE(file.save(name));
    QFile written(name);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file holds exactly the new bytes, with nothing of the old content after them.
    EXPECT_EQ(written.readAll(), file.bytes());

    QString reason;
    EXPECT_FALSE(file.save(QDir(dir.path()).filePath(QStringLiteral("no/folder/song.mid")), &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(file.save(dir.path(), &reason)); // a folder of that name
}

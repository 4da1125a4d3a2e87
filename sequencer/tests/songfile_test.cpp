// The song file's text: fields, numbers, 8-bit text, layout letters, and the reader's verdict on
// damaged files (reason, field and line).

#include "songfile.h"
#include "songfixture.h"
#include "songrecords.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Fault = SongRecordReader::Fault;
using Field = SongFault::Field;
using Reason = SongFault::Reason;

TEST(SongRecords, FieldsAreReadAsTheWriterSeparatesThem)
{
    // The first field ends at the quote after "a, "; the doubled quote and the b after it are
    // passed over to the end of the line.
    SongRecordReader r("\"a, \"\"b\"\r\n  \"two\nlines\" ,x\n7\r\rlast");
    QString text;
    EXPECT_EQ(r.text(text), Fault::None);
    EXPECT_EQ(text, "a, ");
    // line() is the line on which the field just read began, counting from 1.
    EXPECT_EQ(r.line(), 1);
    EXPECT_EQ(r.text(text), Fault::None);
    EXPECT_EQ(text, "two\nlines"); // leading blanks skipped, the rest after the quote passed over
    // The quoted text spans a line end, and line() reports 2, where the field began.
    EXPECT_EQ(r.line(), 2);
    EXPECT_EQ(r.text(text), Fault::None);
    EXPECT_EQ(text, "x");
    EXPECT_EQ(r.line(), 3);
    int16_t n = 0;
    EXPECT_EQ(r.int16(n), Fault::None);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(r.text(text), Fault::None); // a line end alone is an empty field
    EXPECT_EQ(text, "");
    EXPECT_EQ(r.text(text), Fault::None);
    EXPECT_EQ(text, "last");
    EXPECT_EQ(r.line(), 6);
    EXPECT_EQ(r.text(text), Fault::EndOfFile);
    // After the end of the file, nextLine stays on the last line, 6.
    EXPECT_EQ(r.nextLine(), 6);
}

TEST(SongRecords, NumbersOfEveryWriter)
{
    struct Case
    {
        const char *field;
        Fault fault;
        double value;
    };
    // Accepted: blanks around the field, a bare leading or trailing point, a plus sign, an
    // exponent with E or D ("2D2" is 200), and quoted digits. A comma ends the field, so "1,5"
    // reads 1; a blank inside, an exponent without digits, a lone point, hex and booleans are not
    // numbers.
    const Case cases[] = {
        {"12", Fault::None, 12},         {" -3 ", Fault::None, -3},      {".5", Fault::None, 0.5},
        {"-.25", Fault::None, -0.25},    {"5.", Fault::None, 5},         {"+7", Fault::None, 7},
        {"1.5E+3", Fault::None, 1500},   {"2D2", Fault::None, 200},      {"\"42\"", Fault::None, 42},
        {"1e999", Fault::OutOfRange, 0}, {"abc", Fault::NotANumber, 0},  {"", Fault::NotANumber, 0},
        {"1,5", Fault::None, 1},         {"3 4", Fault::NotANumber, 0},  {"1e", Fault::NotANumber, 0},
        {".", Fault::NotANumber, 0},     {"0x10", Fault::NotANumber, 0}, {"#TRUE#", Fault::NotANumber, 0},
    };
    for (const Case &c : cases) {
        SongRecordReader r(QByteArray(c.field) + "\r\n");
        // v starts at -1 and is checked only when the read succeeds.
        double v = -1;
        EXPECT_EQ(r.number(v), c.fault) << c.field;
        if (c.fault == Fault::None) {
            EXPECT_EQ(v, c.value) << c.field;
        }
    }
}

TEST(SongRecords, IntegersAreMadeIntegerAndKeptInRange)
{
    struct Case
    {
        const char *field;
        Fault int16Fault;
        int16_t int16Value;
        Fault byteFault;
    };
    // Halves go to the even integer: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. int16 keeps
    // -32768 to 32767, and byte keeps 0 to 255.
    const Case cases[] = {
        {"2.5", Fault::None, 2, Fault::None},
        {"3.5", Fault::None, 4, Fault::None},
        {"-2.5", Fault::None, -2, Fault::OutOfRange},
        {"32767", Fault::None, 32767, Fault::OutOfRange},
        {"32768", Fault::OutOfRange, 0, Fault::OutOfRange},
        {"-32768", Fault::None, -32768, Fault::OutOfRange},
        {"255", Fault::None, 255, Fault::None},
        {"256", Fault::None, 256, Fault::OutOfRange},
    };
    for (const Case &c : cases) {
        // Each field appears twice: the first copy is read as int16, the second as byte.
        SongRecordReader r(QByteArray(c.field) + "\r\n" + c.field);
        int16_t v = 0;
        EXPECT_EQ(r.int16(v), c.int16Fault) << c.field;
        if (c.int16Fault == Fault::None) {
            EXPECT_EQ(v, c.int16Value) << c.field;
        }
        uint8_t b = 0;
        EXPECT_EQ(r.byte(b), c.byteFault) << c.field;
    }
    // 2147483648 is one past the int32 maximum, and 1e39 is beyond float's largest value of about
    // 3.4e38.
    SongRecordReader big("2147483648\r\n1e39\r\n");
    int32_t i = 0;
    float f = 0;
    EXPECT_EQ(big.int32(i), Fault::OutOfRange);
    EXPECT_EQ(big.single(f), Fault::OutOfRange);
}

TEST(SongRecords, Booleans)
{
    // The lower-case #false# is accepted as well; -1 reads as true, 0 as false, and any other text
    // is no boolean.
    SongRecordReader r("#TRUE#\r\n#false#\r\n-1\r\n0\r\nyes\r\n");
    bool b = false;
    EXPECT_EQ(r.boolean(b), Fault::None);
    EXPECT_TRUE(b);
    EXPECT_EQ(r.boolean(b), Fault::None);
    EXPECT_FALSE(b);
    EXPECT_EQ(r.boolean(b), Fault::None);
    EXPECT_TRUE(b);
    EXPECT_EQ(r.boolean(b), Fault::None);
    EXPECT_FALSE(b);
    EXPECT_EQ(r.boolean(b), Fault::NotABoolean);
}

TEST(SongRecords, WriterLinesAndTheQuoteInsideAText)
{
    SongRecordWriter w;
    // The writer turns a double quote inside text into an apostrophe and writes é as its single
    // 8-bit byte.
    w.text(QStringLiteral("Say \"hi\", Café"));
    w.number(-32768);
    // single writes seven significant digits (1/3 becomes 0.3333333), whole values without a
    // point, and NaN as 0.
    w.single(1.0 / 3.0);
    w.single(240.0f);
    w.single(0.25f);
    w.single(std::numeric_limits<double>::quiet_NaN());
    w.boolean(true);
    w.boolean(false);
    // Every field ends its line with \r\n, and booleans are written as #TRUE# and #FALSE#.
    EXPECT_EQ(w.bytes(),
              QByteArray("\"Say 'hi', Caf\xe9\"\r\n-32768\r\n0.3333333\r\n240\r\n0.25\r\n0\r\n#TRUE#\r\n#FALSE#\r\n"));

    SongRecordReader r(w.bytes());
    QString name;
    EXPECT_EQ(r.text(name), Fault::None);
    EXPECT_EQ(name, QStringLiteral("Say 'hi', Café"));
    int16_t n = 0;
    EXPECT_EQ(r.int16(n), Fault::None); // the field after it is where the writer put it
    EXPECT_EQ(n, -32768);
}

TEST(SongRecords, EightBitText)
{
    // Windows-1252: é at E9, ’ at 92, € at 80; the five places it leaves empty keep their byte.
    const QByteArray bytes("Caf\xe9 \x92 \x80 \x81 \xff", 12);
    const QString text = decodeSongText(bytes);
    EXPECT_EQ(text, QStringLiteral("Café ’ € \u0081 ÿ"));
    // Encoding the decoded text gives back the same twelve bytes, so the empty places survive the
    // round trip.
    EXPECT_EQ(encodeSongText(text), bytes);
    // Characters the 8-bit set cannot hold: one '?' each, a pair of surrogates included.
    EXPECT_EQ(encodeSongText(QStringLiteral("Ω日 \U0001F3B8!")), QByteArray("?? ?!"));
}

TEST(SongLayout, VersionLetters)
{
    struct Case
    {
        const char *version;
        char letter;
        bool atLeast;
    };
    // A "^4.3" version compares by its letter: "l" passes "a", "f" and "l", and "i" passes "h" but
    // not "l". "^4" with no letter fails even "a"; a text without "^", such as "slowly" or "", is
    // taken as layout "a".
    const Case cases[] = {
        {"^4.3l", 'a', false}, {"^4.3l", 'f', true}, {"^4.3l", 'l', true},  {"^4.3f", 'f', true},
        {"^4.3f", 'g', false}, {"^4.3i", 'h', true}, {"^4.3i", 'l', false}, {"^4.3z", 'l', true},
        {"^4.3b", 'f', false}, {"^4", 'f', false},   {"slowly", 'a', true}, {"", 'a', true},
        {"", 'f', false},      {"^4", 'a', false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FileVersionAtLeast(QString::fromLatin1(c.version), c.letter), c.atLeast)
            << c.version << " " << c.letter;
    EXPECT_EQ(layoutLetter(QStringLiteral("^4.3h")), "h");
    // Text with no "^" layout gives the letter "a".
    EXPECT_EQ(layoutLetter(QStringLiteral("owly")), "a");
}

TEST(SongLayout, TheCurrentLayoutReadsAndWritesBackToTheSameBytes)
{
    const QByteArray bytes = fileBytes(fixtureSong(QStringLiteral("current.tbn")));
    // Reading the fixture and writing it again must give exactly the same bytes.
    const SongReadResult read = readSongFile(bytes);
    ASSERT_FALSE(read.fault);
    EXPECT_EQ(read.song.name, QStringLiteral("Café song"));
    EXPECT_EQ(read.song.notes, QStringLiteral("Don’t rush"));
    EXPECT_EQ(read.song.fileVersion, "^4.3l");
    ASSERT_EQ(read.song.chords.size(), 3u);
    EXPECT_EQ(read.song.chords[0].melody.size(), 3u);
    EXPECT_EQ(read.song.chords[1].name, "");
    ASSERT_TRUE(read.song.playback);
    EXPECT_EQ(read.song.playback->guitarVolume, 110);
    EXPECT_EQ(writeSongFile(read.song), bytes);
}

TEST(SongLayout, OlderLayoutsAreConvertedWhenRead)
{
    const SongReadResult oldest = readSongFile(fileBytes(fixtureSong(QStringLiteral("oldest.tbn"))));
    ASSERT_FALSE(oldest.fault);
    EXPECT_EQ(oldest.song.notes, "Play slowly"); // the whole of line 2
    EXPECT_EQ(oldest.song.tempo, 160);           // 32 x 5
    ASSERT_EQ(oldest.song.pickNotes.size(), 19u);
    EXPECT_EQ(oldest.song.pickNotes[1].delay, 8); // 16 x 32 / 64
    EXPECT_EQ(oldest.song.pickNotes[5].delay, -352);
    EXPECT_EQ(oldest.song.pickNotes[0].volume, 64); // .5 x 127 = 63.5, made integer
    EXPECT_EQ(oldest.song.pickNotes[1].volume, 95); // .75 x 127 = 95.25
    EXPECT_EQ(oldest.song.pickNotes[12].volume, 127);
    EXPECT_FALSE(oldest.song.playback);
    EXPECT_TRUE(oldest.song.mutes.empty());

    const SongReadResult h = readSongFile(fileBytes(fixtureSong(QStringLiteral("layout_h.tbn"))));
    ASSERT_FALSE(h.fault);
    EXPECT_EQ(h.song.notes, "Jazz on");
    ASSERT_TRUE(h.song.playback);
    EXPECT_EQ(h.song.playback->scaleChance, 0.25f);
    EXPECT_EQ(h.song.playback->jazzInstrument, 33);
    EXPECT_EQ(h.song.playback->guitarVolume, 100); // the place held 55, read and replaced
    EXPECT_EQ(h.song.playback->scaleFirstNote, 5);
}

// The current fixture with one line replaced (lines from 1), or cut after a line.
QByteArray withLine(int line, const QByteArray &text)
{
    // Splitting on \n leaves each line's \r in place, so the replacement adds its own \r to keep
    // the \r\n endings.
    QList<QByteArray> lines = fileBytes(fixtureSong(QStringLiteral("current.tbn"))).split('\n');
    lines[line - 1] = text + '\r';
    return lines.join('\n');
}

QByteArray cutAfter(int line)
{
    const QList<QByteArray> lines = fileBytes(fixtureSong(QStringLiteral("current.tbn"))).split('\n');
    // Keeps the first line lines and ends the last one with \n, so the file stops cleanly after
    // it.
    return lines.mid(0, line).join('\n') + '\n';
}

TEST(SongLayout, DamagedFilesNameTheFieldAndTheLine)
{
    // current.tbn: header 1-10, chords 11-126 (chord 1 from 13, its melody from 45, chord 3 from
    // 88, the voice mask at 121), sequence 127-136, picks 137-191 (the count at 181, pick 2's
    // first note at 188), playback 192-213, hold-off flags 214-216.
    struct Case
    {
        const char *name;
        QByteArray bytes;
        Reason reason;
        Field field;
        int first, second, line;
    };
    const Case cases[] = {
        {"empty", QByteArray(), Reason::EndOfFile, Field::SongName, 0, 0, 1},
        {"ends in the header", cutAfter(3), Reason::EndOfFile, Field::OpenString, 1, 0, 4},
        {"ends in a chord", cutAfter(20), Reason::EndOfFile, Field::StringFret, 1, 2, 21},
        {"ends in a melody", cutAfter(49), Reason::EndOfFile, Field::MelodyBegin, 1, 2, 50},
        {"ends in the sequence", cutAfter(130), Reason::EndOfFile, Field::CellChord, 1, 0, 131},
        {"ends in the playback settings", cutAfter(198), Reason::EndOfFile, Field::NoteWeight, 3, 0, 199},
        {"ends in the hold-off flags", cutAfter(215), Reason::EndOfFile, Field::Mute, 2, 0, 216},
        {"capo not a number", withLine(3, "two"), Reason::NotANumber, Field::Capo, 0, 0, 3},
        {"capo beyond the frets", withLine(3, "25"), Reason::OutOfRange, Field::Capo, 0, 0, 3},
        {"fret not a number", withLine(16, "x"), Reason::NotANumber, Field::StringFret, 1, 1, 16},
        {"limit out of range", withLine(136, "99999"), Reason::OutOfRange, Field::CellLimit, 2, 0, 136},
        {"volume not a byte", withLine(202, "300"), Reason::OutOfRange, Field::JazzVolume, 0, 0, 202},
        {"flag not a flag", withLine(214, "maybe"), Reason::NotABoolean, Field::Mute, 0, 0, 214},
        {"106 chords", withLine(11, "106"), Reason::TooManyChords, Field::LastChord, 0, 0, 11},
        {"negative last chord", withLine(11, "-1"), Reason::NegativeCount, Field::LastChord, 0, 0, 11},
        {"chord count of 200", withLine(12, "200"), Reason::TooManyChords, Field::ChordCount, 0, 0, 12},
        {"negative melody", withLine(45, "-3"), Reason::NegativeCount, Field::MelodyCount, 1, 0, 45},
        {"negative last cell", withLine(127, "-1"), Reason::NegativeCount, Field::LastCell, 0, 0, 127},
        {"negative note count", withLine(137, "-2"), Reason::NegativeCount, Field::HighestNote, 0, 0, 137},
        {"position beyond the notes", withLine(188, "14"), Reason::PositionOutside, Field::PickFirstNote, 2, 0, 188},
        {"negative position", withLine(188, "-1"), Reason::PositionOutside, Field::PickFirstNote, 2, 0, 188},
        {"negative pick count", withLine(181, "-1"), Reason::NegativeCount, Field::PickCount, 0, 0, 181},
    };
    for (const Case &c : cases) {
        const SongReadResult read = readSongFile(c.bytes);
        // ASSERT ends the test at the first case that reads without a fault, since the checks
        // after it need read.fault.
        ASSERT_TRUE(read.fault) << c.name;
        EXPECT_EQ(read.fault->reason, c.reason) << c.name;
        EXPECT_EQ(read.fault->field, c.field) << c.name;
        EXPECT_EQ(read.fault->first, c.first) << c.name;
        EXPECT_EQ(read.fault->second, c.second) << c.name;
        EXPECT_EQ(read.fault->line, c.line) << c.name;
    }
}

TEST(SongLayout, WhatWasReadBeforeAFaultIsKept)
{
    const SongReadResult read = readSongFile(withLine(105, "oops")); // chord 3's fourth string
    ASSERT_TRUE(read.fault);
    EXPECT_EQ(read.fault->section(), SongFault::Section::Chords);
    EXPECT_EQ(read.song.name, QStringLiteral("Café song"));
    EXPECT_EQ(read.song.chords.size(), 2u); // chords 1 and 2 whole, chord 3 not
}

TEST(SongLayout, AFieldOfThePicksThatCannotBeReadIsPassedOver)
{
    // Pick 2's attack and a note's volume are no numbers: reading goes on with the next field.
    QList<QByteArray> lines = fileBytes(fixtureSong(QStringLiteral("current.tbn"))).split('\n');
    // Neither replaced line parses as a number, yet reading ends without a fault.
    lines[190 - 1] = "loud\r";
    lines[141 - 1] = "sharp\r";
    const SongReadResult read = readSongFile(lines.join('\n'));
    ASSERT_FALSE(read.fault);
    ASSERT_EQ(read.song.picks.size(), 2u);
    // The unreadable volume reads 0, and the next note's 100 is still read.
    EXPECT_EQ(read.song.pickNotes[0].volume, 0);
    EXPECT_EQ(read.song.pickNotes[1].volume, 100);
    EXPECT_EQ(read.song.picks[1].attack, 128); // the default
    EXPECT_EQ(read.song.picks[1].name, "Quick strum");
    ASSERT_TRUE(read.song.playback);
    // Fields after the picks, in the playback settings, are read as well.
    EXPECT_EQ(read.song.playback->jazzVolume, 90);
}

TEST(SongLayout, AnEndInThePicksSectionStopsIt)
{
    // A count of two thousand million notes and the file ends: no waiting, no memory taken;
    // the playback settings that should follow are missing.
    const SongReadResult read = readSongFile(cutAfter(136) + "2147483646\r\n120\r\n1\r\n0\r\n");
    ASSERT_TRUE(read.fault);
    EXPECT_EQ(read.fault->field, Field::ScaleChance);
    EXPECT_EQ(read.fault->reason, Reason::EndOfFile);
    // No pick notes are kept, however large the count that was read.
    EXPECT_EQ(read.song.pickNotes.size(), 0u);
    EXPECT_EQ(read.song.tempo, 120);
}

} // namespace

/*
 * Builds the environment the theory tests share: a name table parsed from inline text, a chord INI
 * written to a temporary file, and packed shape records. TheoryFixture ties these together in
 * order. It takes the finder and filer first, then loads the INI into the filer as chord data and
 * scales, and only then builds the ChordObject over the filer, finder and table. Failures are
 * reported through Google Test and do not stop construction.
 */
#include "fixtures.h"

#include "standardguitar.h"
#include "systemlists.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

const StringTable &fixtureStrings()
{
    // The table is parsed once, on first call, and the same object is returned afterwards. A parse
    // error is recorded as a test failure, but the table is still returned.
    static const StringTable table = [] {
        StringTable t;
        const QByteArray text = "31 \"A chord has not been found yet.  \"\n"
                                "53 \" on string \"\n"
                                "114 \"YOU HAVE FOUND THE CHORD\"\n"
                                "115 \"S\"\n"
                                "116 \" LISTED TO THE RIGHT.\"\n"
                                "496 \"Click to change the root of the chord to \"\n"
                                "497 \"To select it, click the other mouse button.\"\n"
                                "498 \"This note could be \"\n"
                                "499 \".  \"\n"
                                "501 \"A\"\n511 \"Bb\"\n513 \"A#\"\n521 \"B\"\n531 \"C\"\n541 \"C#\"\n543 \"Db\"\n"
                                "551 \"D\"\n561 \"Eb\"\n563 \"D#\"\n571 \"E\"\n581 \"F\"\n591 \"F#\"\n593 \"Gb\"\n"
                                "601 \"G\"\n611 \"Ab\"\n613 \"G#\"\n";
        QString error;
        if (!t.parse(text, &error))
            ADD_FAILURE() << error.toStdString();
        return t;
    }();
    return table;
}

clsChordSeeker &standardSeeker()
{
    return standardFinder(19);
}

QByteArray fixtureChordsIni()
{
    // Lines end in CR LF, and type 0 carries spaces around each field.
    return "[Total Chords]\r\n"
           "Total=6\r\nNumMajor=3\r\nNumMinor=1\r\nNumAugmented=1\r\nNumDiminished=1\r\n"
           "[Chord Types]\r\n"
           "0= major , maj , 145 , 1 \r\n"
           "1=sixth,6,657,2\r\n"
           "2=7,7,1169,1\r\n"
           "3=minor seventh,m7,1161,2\r\n"
           "4=augmented,aug,273,1\r\n"
           "5=diminished,dim,73,2\r\n"
           "[Intervals]\r\n"
           "1=Root\r\n5=Major 3rd\r\n8=Fifth\r\n"
           "[Scales]\r\n"
           "Total=2\r\n0=(chords)\r\nM0=0\r\n1=Major\r\nM1=2741\r\n2=Minor pentatonic\r\nM2=1193\r\n";
}

void ShapeRecord::setShape(int s, const std::array<int, 6> &frets)
{
    // Each word packs a pair of strings: the first fret in bits 0-3 and the second in bits 7-10,
    // or flag 0x4000 or 0x8000 for a muted (-2) string. Frets 3 and 5 give 3 | 5 << 7 = 643, and
    // other values keep only their low four bits, so -1 becomes 15.
    for (int k = 0; k < 3; ++k) {
        uint16_t w = 0;
        const int a = frets[size_t(2 * k)], b = frets[size_t(2 * k + 1)];
        if (a == -2)
            w |= 0x4000;
        else
            w |= uint16_t(a & 0xF);
        if (b == -2)
            w |= 0x8000;
        else
            w |= uint16_t((b & 0xF) << 7);
        // Shape s owns words 3s - 2 to 3s, so shape 1 writes words 1 to 3 and word 0 is never set
        // here.
        words[size_t(3 * s - 2 + k)] = int16_t(w);
    }
}

QByteArray ShapeRecord::bytes() const
{
    // Words fill offsets 0 to 121 and the orders start at 122, all little-endian; any bytes after
    // them stay zero.
    QByteArray out(ChordFiler::RecordLength, '\0');
    for (int i = 0; i < 61; ++i)
        qToLittleEndian<qint16>(words[size_t(i)], out.data() + 2 * i);
    for (int k = 0; k < 13; ++k)
        qToLittleEndian<qint32>(orders[size_t(k)], out.data() + 122 + 4 * k);
    return out;
}

QString TempFiles::write(const QString &name, const QByteArray &bytes)
{
    const QString p = m_dir.filePath(name);
    QFile f(p);
    // The path is returned even when the file could not be opened.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return p;
}

TheoryFixture::TheoryFixture() : finder(standardSeeker()), filer(finder)
{
    SystemLists lists(fixtureStrings());
    QString error;
    const QString ini = files.write(QStringLiteral("Chords.INI"), fixtureChordsIni());
    // Chord data and scales both read the same INI file, and the ChordObject is made only after
    // the filer has been filled.
    EXPECT_TRUE(lists.FillChordData(filer, ini, &error)) << error.toStdString();
    ScaleList scales;
    EXPECT_TRUE(lists.AddScales(filer, true, ini, &scales, &error)) << error.toStdString();
    chords = std::make_unique<ChordObject>(filer, finder, fixtureStrings());
}

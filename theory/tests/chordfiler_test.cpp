/*
 * Google Test cases for the chord table, the scale list, the shape file and the strict number
 * conversion. TheoryFixture gives a filer already filled from the fixture Chords.INI. The damage
 * tests rewrite one piece of that text with iniWith, write it to a temporary file, and expect
 * false, an error naming the path and a given fault phrase. ShapeFixture builds a two-record
 * chords.dat in memory, so shape order, transposition and octave moves can be traced fret by fret.
 */
#include "fixtures.h"
#include "profilevalues.h"
#include "systemlists.h"

#include <gtest/gtest.h>

TEST(ChordFiler, NotesFoldTheIndex)
{
    TheoryFixture fx;
    struct Case
    {
        int index;
        const char *name;
    };
    // Indices fold into 1..12 in steps of 12: 13 and 25 land on 1 ("A"), 0 and -12 on 12 ("Ab"),
    // and -1 and -13 on 11 ("G").
    const Case cases[] = {{1, "A"},
                          {12, "Ab"},
                          {0, "Ab"},
                          {13, "A"},
                          {25, "A"},
                          {4, "C"},
                          // A negative index folds the same way instead of failing.
                          {-1, "G"},
                          {-12, "Ab"},
                          {-13, "G"}};
    for (const Case &c : cases)
        EXPECT_EQ(fx.filer.Notes(c.index), QString::fromLatin1(c.name)) << c.index;
    // The setter folds the same way, so slot 14 is slot 2.
    fx.filer.setNotes(14, QStringLiteral("A#"));
    EXPECT_EQ(fx.filer.Notes(2), QStringLiteral("A#"));
}

TEST(ChordFiler, FillChordDataReadsTheTable)
{
    TheoryFixture fx;
    // The fixture groups 3 + 1 + 1 + 1 add up to the 6 types.
    EXPECT_EQ(fx.filer.NumberChordTypes, 6);
    EXPECT_EQ(fx.filer.NumberMajor, 3);
    EXPECT_EQ(fx.filer.NumberMinor, 1);
    EXPECT_EQ(fx.filer.NumberAugmented, 1);
    EXPECT_EQ(fx.filer.NumberDiminished, 1);
    // Blanks around every field are removed.
    EXPECT_EQ(fx.filer.LongName(0), QStringLiteral("major"));
    EXPECT_EQ(fx.filer.ShortName(0), QStringLiteral("maj"));
    // 145 = 1 + 16 + 128, which sets bits 0, 4 and 7.
    EXPECT_EQ(fx.filer.ChordClassInteger(0), 145);
    EXPECT_EQ(fx.filer.ChordClassPointer(0), 1);
    EXPECT_EQ(fx.filer.LongName(3), QStringLiteral("minor seventh"));
    EXPECT_EQ(fx.filer.ChordClassPointer(3), 2);
    EXPECT_EQ(fx.filer.IntervalName(1), QStringLiteral("Root"));
    EXPECT_EQ(fx.filer.IntervalName(8), QStringLiteral("Fifth"));
    EXPECT_EQ(fx.filer.IntervalName(2), QString()); // missing key reads empty
    // Indices 0 and 21 read empty, like a missing key.
    EXPECT_EQ(fx.filer.IntervalName(0), QString());
    EXPECT_EQ(fx.filer.IntervalName(21), QString());
    // Out-of-range types read empty and ignore writes.
    EXPECT_EQ(fx.filer.LongName(45), QString());
    EXPECT_EQ(fx.filer.ChordClassInteger(-1), 0);
    fx.filer.setChordClassInteger(45, 7);
    EXPECT_EQ(fx.filer.ChordClassInteger(45), 0);
}

TEST(ChordFiler, ChrdTypeByStr)
{
    TheoryFixture fx;
    struct Case
    {
        const char *name;
        int type;
    };
    // Matching ignores case. An unknown or empty name also gives 0, the same as "maj", so a result
    // of 0 alone does not show a match.
    const Case cases[] = {{"maj", 0}, {"MAJ", 0}, {"m7", 3}, {"M7", 3}, {"Dim", 5}, {"unknown", 0}, {"", 0}};
    for (const Case &c : cases)
        EXPECT_EQ(fx.filer.ChrdTypeByStr(QString::fromLatin1(c.name)), c.type) << c.name;
}

namespace {
// Returns the fixture Chords.INI with each occurrence of from replaced by to. Checking that from
// occurs keeps a case from quietly testing an unchanged, valid file after the fixture changes.
QByteArray iniWith(const QByteArray &from, const QByteArray &to)
{
    QByteArray ini = fixtureChordsIni();
    EXPECT_TRUE(ini.contains(from)) << from.constData();
    return ini.replace(from, to);
}
} // namespace

TEST(ChordFiler, DamagedChordsIniIsReportedWithFileAndFault)
{
    struct Case
    {
        const char *what;
        QByteArray ini;
        const char *expected;
    };
    // The groups 21 + 9 + 10 + 6 add up to Total 46, so the case fails on the Total range check.
    // That check comes before the group check that would reject six diminished types.
    QByteArray tooMany = "[Total Chords]\nTotal=46\nNumMajor=21\nNumMinor=9\nNumAugmented=10\nNumDiminished=6\n";
    // Some traces: NumMinor 2 makes the groups 3 + 2 + 1 + 1 = 7 against Total 6; dropping key 4
    // leaves its value empty, with no commas; 255 sets bits 0..7, which is eight notes; 4241 is
    // above 4095.
    const Case cases[] = {
        {"no total", iniWith("Total=6\r\n", ""), "[Total Chords] Total: the value is empty"},
        {"total not a number", iniWith("Total=6", "Total=six"), "\"six\" is not a number"},
        {"total too big for 16 bits", iniWith("Total=6", "Total=70000"), "out of range"},
        {"more than 45 types", tooMany, "46 chord types"},
        {"groups do not add up", iniWith("NumMinor=1", "NumMinor=2"), "add up to 7"},
        {"two diminished types", iniWith("NumDiminished=1", "NumDiminished=2"), "exactly 1 diminished"},
        {"value without three commas", iniWith("2=7,7,1169,1", "2=7,7 1169 1"), "[Chord Types] 2:"},
        {"missing type", iniWith("4=augmented,aug,273,1\r\n", ""), "[Chord Types] 4:"},
        {"mask not a number", iniWith("657", "6x7"), "type integer: \"6x7\" is not a number"},
        {"empty record number", iniWith("1169,1", "1169,"), "file record: the value is empty"},
        {"mask without root", iniWith("145", "144"), "type integer 144"},
        {"mask above 12 bits", iniWith("145", "4241"), "type integer 4241"},
        {"eight notes", iniWith("145", "255"), "type integer 255"},
        {"record 0", iniWith("273,1", "273,0"), "file record 0"},
    };
    for (const Case &c : cases) {
        TempFiles files;
        clsChordSeeker &finder = standardSeeker();
        ChordFiler filer(finder);
        SystemLists lists(fixtureStrings());
        QString error;
        const QString path = files.write(QStringLiteral("Chords.INI"), c.ini);
        EXPECT_FALSE(lists.FillChordData(filer, path, &error)) << c.what;
        EXPECT_TRUE(error.contains(path)) << c.what << ": " << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.expected))) << c.what << ": " << error.toStdString();
        // NumberChordTypes is zeroed before the types are parsed and set only after them, so every
        // fault leaves it at 0.
        EXPECT_EQ(filer.NumberChordTypes, 0) << c.what;
    }
    // A missing file.
    TempFiles files;
    ChordFiler filer(standardSeeker());
    QString error;
    // The file cannot be opened, so load fails before any key is read, and the error names the
    // path.
    EXPECT_FALSE(SystemLists(fixtureStrings()).FillChordData(filer, files.path("none.ini"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("none.ini"))) << error.toStdString();
}

TEST(ChordFiler, ValuesAreCutToTheBuffer)
{
    TempFiles files;
    ChordFiler filer(standardSeeker());
    // 300 characters exceed the 255-character buffer. The cut keeps only the x's, so type 0's
    // value has no commas left.
    const QByteArray longName(300, 'x');
    QString error;
    // A value longer than 255 characters is cut, and here loses its numbers with the tail.
    const QString path = files.write("Chords.INI", iniWith("0= major ", "0=" + longName));
    EXPECT_FALSE(SystemLists(fixtureStrings()).FillChordData(filer, path, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("[Chord Types] 0:"))) << error.toStdString();
}

TEST(ChordFiler, AddScalesGivesItemDataAndRootNames)
{
    TheoryFixture fx;
    SystemLists lists(fixtureStrings());
    ScaleList scales;
    QString error;
    fx.filer.setNotes(2, QStringLiteral("A#"));
    ASSERT_TRUE(lists.AddScales(fx.filer, false, fx.files.path("Chords.INI"), &scales, &error));
    EXPECT_EQ(scales.names, (QStringList{"(chords)", "Major", "Minor pentatonic"}));
    // Entry 0 has mask 0, 2741 × 4097 = 11229877, and 1193 × 4097 is written as such.
    EXPECT_EQ(scales.itemData, (QList<int32_t>{0, 11229877, 1193 * 4097}));
    EXPECT_EQ(scales.selectedScale, 0);
    EXPECT_EQ(scales.selectedRoot, 0);
    ASSERT_EQ(scales.rootNames.size(), 12);
    EXPECT_EQ(scales.rootNames[1], QStringLiteral("A#")); // respelt name kept
    // With readFile the defaults come back, so the respelt "A#" at position 1 becomes "Bb".
    ASSERT_TRUE(lists.AddScales(fx.filer, true, fx.files.path("Chords.INI"), &scales, &error));
    EXPECT_EQ(scales.rootNames[1], QStringLiteral("Bb")); // defaults restored
    EXPECT_EQ(scales.rootNames[11], QStringLiteral("Ab"));

    struct Case
    {
        QByteArray from, to;
        const char *expected;
    };
    // Each case breaks one scale key: an empty mask, masks outside 0..4095, a negative Total and a
    // Total that is not a number.
    const Case cases[] = {{"M2=1193", "M2=", "[Scales] M2: the value is empty"},
                          {"M1=2741", "M1=4096", "scale mask 4096"},
                          {"M1=2741", "M1=-1", "scale mask -1"},
                          {"Total=2\r\n0=", "Total=-1\r\n0=", "-1 scales"},
                          {"Total=2\r\n0=", "Total=x\r\n0=", "[Scales] Total"}};
    for (const Case &c : cases) {
        const QString path = fx.files.write("Bad.INI", iniWith(c.from, c.to));
        EXPECT_FALSE(lists.AddScales(fx.filer, true, path, &scales, &error)) << c.expected;
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.expected))) << error.toStdString();
    }
    // Note names missing from the string table are a fault too.
    StringTable empty;
    // With an empty string table the default note names cannot be set, so AddScales fails after
    // the scales themselves were read.
    EXPECT_FALSE(SystemLists(empty).AddScales(fx.filer, true, fx.files.path("Chords.INI"), &scales, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("501"))) << error.toStdString();
}

// ---- chords.dat -----------------------------------------------------------------------------------

namespace {
// Record one holds shapes 1 to 5 and 15, plus order words for roots A, Ab and C. Record two holds
// only an all-muted shape 1, which type 1 reads.
struct ShapeFixture : TheoryFixture
{
    ShapeFixture()
    {
        ShapeRecord one;
        one.setShape(1, {0, 0, 2, 2, 2, 0}); // open A major
        one.setShape(2, {-2, 0, 2, 2, 2, 0});
        one.setShape(3, {5, 7, 7, 6, 5, 5});
        one.setShape(4, {1, 3, 3, 2, 1, 1}); // lowest held fret 1
        one.setShape(5, {-2, -2, 7, 6, 5, 5});
        one.setShape(15, {-2, 12, 11, -2, 10, -2});
        one.orders[1] = 0;              // root A: default order
        one.orders[12] = 0x4;           // root Ab: place 1 shows shape 4
        // Each place 1..5 takes a four-bit field of the order word, place 1 in bits 0..3 and place
        // 5 in bits 16..19, and a field of 0 keeps the default shape. So 0x4 sets place 1 to shape
        // 4, and 0xF000F sets places 1 and 5 to shape 15.
        one.orders[4] = 0xF0000 | 0x0F; // root C: places 1 and 5 show shape 15
        ShapeRecord two;
        two.setShape(1, {-2, -2, -2, -2, -2, -2});
        dat = one.bytes() + two.bytes();
        QString error;
        EXPECT_TRUE(filer.OpenShapeFile(files.write("chords.dat", dat), &error)) << error.toStdString();
    }
    // Returns the frets of strings 1..6 of the chord that GetChord gives for a place; a refused
    // place fails the expectation.
    std::array<int, 6> shape(int place)
    {
        clsExpertChord held;
        EXPECT_TRUE(filer.GetChord(place, held));
        std::array<int, 6> out{};
        for (int s = 1; s <= 6; ++s)
            out[size_t(s - 1)] = held.FretHeld(s);
        return out;
    }
    QByteArray dat;
};
} // namespace

TEST(ChordFiler, ShapeOrderFromTheOrderWord)
{
    ShapeFixture fx;
    struct Case
    {
        int root;
        int capo;
        std::array<int, 5> order;
    };
    // ShapeOrder(j) gives the shape of place j + 1. With the capo on 3, Eb (root 7) is fingered
    // three notes lower, as C (root 4), so C's order word applies.
    const Case cases[] = {
        {1, 0, {1, 2, 3, 4, 5}},   // a field of 0 keeps the default place
        {12, 0, {4, 2, 3, 4, 5}},  // fingered root Ab
        {4, 0, {15, 2, 3, 4, 15}}, // a field of 15 names shape 15
        {7, 3, {15, 2, 3, 4, 15}}, // Eb with the capo on 3 is fingered as C
    };
    for (const Case &c : cases) {
        ASSERT_EQ(fx.finder.SetCapoFretPosition(c.capo), FinderStatus::Ok);
        ASSERT_TRUE(fx.filer.GetChordFile(0, int16_t(c.root)));
        for (int j = 0; j < 5; ++j)
            EXPECT_EQ(fx.filer.ShapeOrder(j), c.order[size_t(j)]) << "root " << c.root << " place " << j;
    }
    ASSERT_EQ(fx.finder.SetCapoFretPosition(0), FinderStatus::Ok);
}

TEST(ChordFiler, GetChordTransposesMutesAndMovesDownAnOctave)
{
    ShapeFixture fx;
    struct Case
    {
        int type, root, capo, place;
        std::array<int, 6> frets;
    };
    // A fret is the stored shape plus the fingered root's distance from A plus the capo; muted
    // strings (-2) stay as they are. When the lowest held fret reaches capo + 12, the whole shape
    // moves down 12. For Ab place 1, shape 4 plus 11 has lowest fret 12, so it moves down to
    // {0,2,2,1,0,0}. C with shape 15 gives lowest fret 13, which moves down to 1. Capo 2 with root
    // Ab is fingered as F#: shape 1 plus 9 plus 2 has lowest fret 11, below 14, so it stays.
    const Case cases[] = {
        {0, 1, 0, 1, {0, 0, 2, 2, 2, 0}},        {0, 1, 0, 2, {-2, 0, 2, 2, 2, 0}}, // bit 14 mutes string 1
        {0, 3, 0, 3, {7, 9, 9, 8, 7, 7}},                                           // B: two frets up
        {0, 1, 0, 4, {1, 3, 3, 2, 1, 1}},                                           // root A: stays where stored
        {0, 12, 0, 1, {0, 2, 2, 1, 0, 0}},       // Ab: place 1 shows shape 4, 1 + 11 = 12 -> 0
        {0, 12, 0, 2, {-2, 11, 13, 13, 13, 11}}, // lowest 11 < 12: stays
        {0, 4, 0, 1, {-2, 3, 2, -2, 1, -2}},     // shape 15 at C: 12 + 3 = 15 -> lowest 13 -> 1
        {0, 12, 2, 1, {11, 11, 13, 13, 13, 11}}, // capo 2: fingered root F#, default order
        {1, 1, 0, 1, {-2, -2, -2, -2, -2, -2}},  // all muted: nothing moves
    };
    for (const Case &c : cases) {
        ASSERT_EQ(fx.finder.SetCapoFretPosition(c.capo), FinderStatus::Ok);
        ASSERT_TRUE(fx.filer.GetChordFile(int16_t(c.type), int16_t(c.root)));
        EXPECT_EQ(fx.shape(c.place), c.frets) << "type " << c.type << " root " << c.root << " place " << c.place;
    }
    ASSERT_EQ(fx.finder.SetCapoFretPosition(0), FinderStatus::Ok);
}

TEST(ChordFiler, CapoTwelveAboveMovesTheShapeDown)
{
    ShapeFixture fx;
    ASSERT_EQ(fx.finder.SetCapoFretPosition(1), FinderStatus::Ok);
    ASSERT_TRUE(fx.filer.GetChordFile(0, 12)); // fingered root G: default order
    // Shape 4 at Ab: lowest fret 12 is below capo + 12 = 13, so it stays.
    EXPECT_EQ(fx.shape(4), (std::array<int, 6>{12, 14, 14, 13, 12, 12}));
    ASSERT_EQ(fx.finder.SetCapoFretPosition(0), FinderStatus::Ok);
}

TEST(ChordFiler, ShapeRequestsOutsideTheFileAreRefused)
{
    ShapeFixture fx;
    clsExpertChord held;
    ASSERT_EQ(held.SetFretHeld(1, 9), FinderStatus::Ok);
    // Before any GetChordFile the request is refused, and held keeps fret 9 on string 1.
    EXPECT_FALSE(fx.filer.GetChord(1, held)); // no record read yet
    ASSERT_TRUE(fx.filer.GetChordFile(0, 1));
    // Only places 1 to 5 exist.
    for (int place : {0, 6, -1, 100})
        EXPECT_FALSE(fx.filer.GetChord(place, held)) << place;
    EXPECT_EQ(held.FretHeld(1), 9);            // unchanged
    EXPECT_FALSE(fx.filer.GetChordFile(6, 1)); // no such type
    EXPECT_FALSE(fx.filer.GetChordFile(-1, 1));
    EXPECT_FALSE(fx.filer.GetChord(1, held));
    // Record 3 lies beyond the file's two records, so the read fails. ShapeOrder then still gives
    // 1 for index 0 and 0 for index 5, which is outside the five places.
    fx.filer.setChordClassPointer(0, 3); // beyond the two records
    EXPECT_FALSE(fx.filer.GetChordFile(0, 1));
    EXPECT_EQ(fx.filer.ShapeOrder(0), 1);
    EXPECT_EQ(fx.filer.ShapeOrder(5), 0);
}

TEST(ChordFiler, DamagedShapeFileIsReported)
{
    ShapeFixture fx;
    struct Case
    {
        const char *what;
        QByteArray bytes;
        const char *expected;
    };
    // A record is 174 bytes here. 200 bytes is not a whole number of records, and 174 bytes is a
    // single record while a chord type points to record 2.
    const Case cases[] = {
        {"empty", QByteArray(), "holds 0 bytes"},
        {"partial record", fx.dat.left(200), "holds 200 bytes"},
        {"too few records", fx.dat.left(174), "points to record 2, but the file holds 1 records"},
    };
    for (const Case &c : cases) {
        QString error;
        const QString path = fx.files.write("bad.dat", c.bytes);
        EXPECT_FALSE(fx.filer.OpenShapeFile(path, &error)) << c.what;
        EXPECT_TRUE(error.contains(path)) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.expected))) << c.what << ": " << error.toStdString();
        // A failed open also closes the shape file the fixture had open, so no record can be read
        // afterwards.
        EXPECT_FALSE(fx.filer.shapeFileOpen()) << c.what;
        EXPECT_FALSE(fx.filer.GetChordFile(0, 1)) << c.what;
    }
    QString error;
    EXPECT_FALSE(fx.filer.OpenShapeFile(fx.files.path("missing.dat"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.dat"))) << error.toStdString();

    // Loading the table after a short shape file is open finds the same fault.
    ChordFiler filer(standardSeeker());
    // setShapeData accepts a single record on its own; the record check inside FillChordData then
    // refuses it and names one.dat.
    ASSERT_TRUE(filer.setShapeData("one.dat", fx.dat.left(174), &error));
    EXPECT_FALSE(SystemLists(fixtureStrings()).FillChordData(filer, fx.files.path("Chords.INI"), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("one.dat"))) << error.toStdString();
}

TEST(ProfileValues, NumbersAreConvertedStrictly)
{
    struct Case
    {
        const char *text;
        bool ok;
        long long value;
    };
    // Blanks around a number are allowed and halves round to even. 32768 exceeds the int16 range,
    // and a group separator, trailing letters or "inf" make the value not a number.
    const Case cases[] = {{" 12 ", true, 12},     {"-3", true, -3},    {"2.5", true, 2},    {"3.5", true, 4},
                          {"", false, 0},         {"  ", false, 0},    {"12abc", false, 0}, {"abc", false, 0},
                          {"32767", true, 32767}, {"32768", false, 0}, {"1,000", false, 0}, {"inf", false, 0}};
    for (const Case &c : cases) {
        long long v = 0;
        QString reason;
        EXPECT_EQ(ProfileNumber(QString::fromLatin1(c.text), INT16_MIN, INT16_MAX, &v, &reason), c.ok) << c.text;
        EXPECT_EQ(c.ok ? v : 0, c.value) << c.text;
        // A reason is set exactly when the conversion fails.
        EXPECT_EQ(reason.isEmpty(), c.ok) << c.text;
    }
    // A NUL ends the value.
    long long v = 0;
    QString reason;
    // The NUL cuts the text to "42".
    EXPECT_TRUE(ProfileNumber(QStringLiteral("42") + QChar(0) + QStringLiteral("junk"), 0, 100, &v, &reason));
    EXPECT_EQ(v, 42);
}

// The shipped chord-type table, interval names and scales of Chords.INI.

#include "chorddatafiles.h"

#include <QFileInfo>
#include <QSet>

#include <gtest/gtest.h>

#include <bit>
#include <map>

namespace {

class ShippedChordTable : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { table = new ChordTable(readChordTable()); }
    static void TearDownTestSuite()
    {
        delete table;
        table = nullptr;
    }
    static ChordTable *table;

    // The chord type the program finds for a stored chord's name: the first record whose short
    // name equals the name without regard to case, type 0 when none does.
    static int chrdTypeByStr(const QString &name)
    {
        for (std::size_t i = 0; i < table->types.size(); ++i) {
            if (table->types[i].shortName.toLower() == name.toLower())
                return static_cast<int>(i);
        }
        return 0;
    }
};

ChordTable *ShippedChordTable::table = nullptr;

bool has(int mask, int semitones)
{
    return (mask >> semitones & 1) != 0;
}

TEST_F(ShippedChordTable, HoldsTheGroupsTheMenusShow)
{
    EXPECT_EQ(table->total, 41);
    EXPECT_EQ(table->major, 21);
    EXPECT_EQ(table->minor, 9);
    EXPECT_EQ(table->augmented, 10);
    EXPECT_EQ(table->diminished, 1);
    EXPECT_EQ(table->major + table->minor + table->augmented + table->diminished, table->total);
    ASSERT_EQ(static_cast<int>(table->types.size()), table->total);
    EXPECT_EQ(table->types[0].mask, 145) << "type 0 is the plain major chord";
}

TEST_F(ShippedChordTable, EveryTypeHasItsFourFields)
{
    for (std::size_t i = 0; i < table->types.size(); ++i) {
        const ChordTypeEntry &t = table->types[i];
        SCOPED_TRACE(t.value.toStdString());
        EXPECT_EQ(t.commas, 3) << "type " << i;
        EXPECT_FALSE(t.longName.isEmpty());
        EXPECT_FALSE(t.shortName.isEmpty());
        EXPECT_FALSE(t.shortName.contains(QLatin1Char(' ')));
    }
}

// Each type sits in the group its third and fifth give it: augmented types raise the fifth,
// minor types have a minor third and no major third, the major group holds the chords with a
// major third (or none, the suspended and power chords) and a perfect or flattened fifth; the
// one diminished type is last.
TEST_F(ShippedChordTable, MasksAreChordsOfTheirGroup)
{
    QSet<int> masks;
    const int augmentedStart = table->major + table->minor;
    for (int i = 0; i < static_cast<int>(table->types.size()); ++i) {
        const int m = table->types[i].mask;
        SCOPED_TRACE(table->types[i].value.toStdString());
        EXPECT_TRUE(has(m, 0)) << "the root belongs to every chord";
        EXPECT_GE(m, 1);
        EXPECT_LT(m, 4096);
        EXPECT_GE(std::popcount(static_cast<unsigned>(m)), 2);
        EXPECT_LE(std::popcount(static_cast<unsigned>(m)), 6) << "the finder searches chords of up to six notes";
        EXPECT_FALSE(masks.contains(m)) << "two types with the same notes";
        masks.insert(m);

        const bool augmented = has(m, 8) && !has(m, 7) && !has(m, 6);
        const bool minor = has(m, 3) && !has(m, 4);
        if (i < table->major) {
            EXPECT_FALSE(augmented);
            EXPECT_TRUE(has(m, 4) || (!has(m, 3) && !has(m, 4)));
        } else if (i < augmentedStart) {
            EXPECT_TRUE(minor);
            EXPECT_FALSE(augmented);
        } else if (i < table->total - 1) {
            EXPECT_TRUE(augmented);
        } else {
            EXPECT_EQ(m & 0b1001001001, 0b1001001001) << "diminished 7th: root, minor 3rd, flat 5th, 6th";
            EXPECT_FALSE(has(m, 4) || has(m, 7));
        }
    }
}

TEST_F(ShippedChordTable, ShortNamesFindTheirOwnType)
{
    for (int i = 0; i < static_cast<int>(table->types.size()); ++i) {
        const QString name = table->types[i].shortName;
        EXPECT_EQ(chrdTypeByStr(name), i) << name.toStdString();
        EXPECT_EQ(chrdTypeByStr(name.toUpper()), i) << name.toStdString();
    }
    EXPECT_EQ(chrdTypeByStr(QStringLiteral("no such chord")), 0);
    QSet<QString> longNames;
    for (const ChordTypeEntry &t : table->types)
        longNames.insert(t.longName.toLower());
    EXPECT_EQ(longNames.size(), static_cast<qsizetype>(table->types.size())) << "long names are unique";
}

// The chord selector shows each group's heading and its first few types at the top level
// (three more majors, one more minor, no more augmented types), so those are the types used most.
TEST_F(ShippedChordTable, SelectorTopLevelShowsTheMostUsedTypes)
{
    std::vector<QString> topLevel;
    int t = 0;
    const std::pair<int, int> groups[] = {{3, table->major}, {1, table->minor}, {0, table->augmented}};
    for (auto [shown, count] : groups) {
        topLevel.push_back(table->types[t].shortName);
        for (int k = t + 1; k <= t + shown && k < t + count; ++k)
            topLevel.push_back(table->types[k].shortName);
        t += count;
    }
    topLevel.push_back(table->types.back().shortName);
    const std::vector<QString> expected = {QStringLiteral("maj"),  QStringLiteral("7"),   QStringLiteral("maj7"),
                                           QStringLiteral("sus4"), QStringLiteral("m"),   QStringLiteral("m7"),
                                           QStringLiteral("aug"),  QStringLiteral("dim7")};
    EXPECT_EQ(topLevel, expected);
}

TEST_F(ShippedChordTable, RecordsPointIntoTheShapeFile)
{
    const qint64 size = QFileInfo(shippedFile("chords.dat")).size();
    ASSERT_GT(size, 0);
    EXPECT_EQ(size % 174, 0);
    QSet<int> records;
    for (const ChordTypeEntry &t : table->types) {
        EXPECT_GE(t.record, 1) << t.shortName.toStdString();
        EXPECT_LE(t.record * 174, size) << t.shortName.toStdString();
        EXPECT_FALSE(records.contains(t.record)) << "record " << t.record << " shared";
        records.insert(t.record);
    }
}

TEST(ShippedIntervalNames, AllTwentyAreNamed)
{
    const QString ini = shippedFile("Chords.INI");
    for (int n = 1; n <= 20; ++n)
        EXPECT_FALSE(profileValue(ini, QStringLiteral("Intervals"), QString::number(n)).isEmpty()) << n;
}

TEST(ShippedScales, ListTheCommonScalesOnce)
{
    const QString ini = shippedFile("Chords.INI");
    const QString section = QStringLiteral("Scales");
    const int last = profileNumber(ini, section, QStringLiteral("Total"));
    ASSERT_GE(last, 16);
    ASSERT_LT(last, 200);
    EXPECT_EQ(profileValue(ini, section, QStringLiteral("M0")), QStringLiteral("0")) << "entry 0 is no scale";
    EXPECT_FALSE(profileValue(ini, section, QStringLiteral("0")).isEmpty());

    std::map<int, QString> byMask;
    QSet<QString> names;
    for (int i = 1; i <= last; ++i) {
        const QString name = profileValue(ini, section, QString::number(i));
        const int m = profileNumber(ini, section, QStringLiteral("M") + QString::number(i));
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(name.isEmpty()) << i;
        EXPECT_FALSE(names.contains(name.toLower()));
        names.insert(name.toLower());
        EXPECT_TRUE(has(m, 0));
        EXPECT_LT(m, 4096);
        EXPECT_GE(std::popcount(static_cast<unsigned>(m)), 5);
        EXPECT_EQ(byMask.count(m), 0u) << "same notes as " << byMask[m].toStdString();
        byMask[m] = name;
    }

    // The scales every player meets, by their notes (bit n: n semitones above the scale's root).
    const std::pair<const char *, int> required[] = {
        {"major / ionian", 2741},
        {"dorian", 0b011010101101},
        {"phrygian", 0b010110101011},
        {"lydian", 0b101011010101},
        {"mixolydian", 0b011010110101},
        {"natural minor / aeolian", 0b010110101101},
        {"locrian", 0b010101101011},
        {"harmonic minor", 0b100110101101},
        {"melodic minor", 0b101010101101},
        {"major pentatonic", 0b001010010101},
        {"minor pentatonic", 0b010010101001},
        {"blues", 0b010011101001},
        {"whole tone", 0b010101010101},
        {"diminished half-whole", 0b011011011011},
        {"diminished whole-half", 0b101101101101},
    };
    for (auto [what, mask] : required)
        EXPECT_EQ(byMask.count(mask), 1u) << what;
}

} // namespace

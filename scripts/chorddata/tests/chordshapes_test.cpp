// The shipped standard shapes of chords.dat, decoded from the record layout on their own and
// played on a guitar in standard tuning without a capo.

#include "chorddatafiles.h"

#include <QFile>
#include <QSet>
#include <QtEndian>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>
#include <set>

namespace {

constexpr int kRecordSize = 174;
constexpr int kPlaces = 5;
constexpr int kMuted = -2;
constexpr int kHighestFret = 19;
constexpr std::array<int, 6> kStandardTuning = {8, 13, 18, 23, 27, 32}; // string 1 (lowest) first

using Frets = std::array<int, 6>;

int noteOneToTwelve(int note)
{
    const int r = ((note % 12) + 12) % 12;
    return r == 0 ? 12 : r;
}

// One record: 61 signed words, then 13 signed long words, little-endian.
struct ShapeRecord
{
    std::array<qint16, 61> w{};
    std::array<qint32, 13> l{};

    static ShapeRecord fromBytes(const char *bytes)
    {
        ShapeRecord r;
        for (int i = 0; i < 61; ++i)
            r.w[i] = qFromLittleEndian<qint16>(bytes + 2 * i);
        for (int i = 0; i < 13; ++i)
            r.l[i] = qFromLittleEndian<qint32>(bytes + 122 + 4 * i);
        return r;
    }

    // Shape s (1..20) as stored, for root A: bits 0-3 and 7-10 the frets of the word's two
    // strings, bits 14 and 15 their mute flags.
    Frets stored(int s) const
    {
        Frets f{};
        for (int k = 0; k < 3; ++k) {
            const auto word = static_cast<quint16>(w[3 * s - 2 + k]);
            f[2 * k] = (word & 0x4000) ? kMuted : (word & 15);
            f[2 * k + 1] = (word & 0x8000) ? kMuted : ((word >> 7) & 15);
        }
        return f;
    }
    bool emptySlot(int s) const { return w[3 * s - 2] == 0 && w[3 * s - 1] == 0 && w[3 * s] == 0; }

    // The shapes of the five display places for a chord on `root`: field j of L(fingered root)
    // names the shape of place j + 1; 0 keeps shape j + 1.
    std::array<int, kPlaces> order(int root, int capo) const
    {
        std::array<int, kPlaces> o{};
        const int k = noteOneToTwelve(root + 12 - capo);
        for (int j = 0; j < kPlaces; ++j) {
            const int v = (static_cast<quint32>(l[k]) >> (4 * j)) & 15;
            o[j] = v != 0 ? v : j + 1;
        }
        return o;
    }

    // The fingering shown in a display place: the shape moved up by root - 1 and, when its
    // lowest fret is then an octave or more above the capo, moved down an octave.
    Frets fingering(int place, int root, int capo) const
    {
        Frets f = stored(order(root, capo)[place - 1]);
        int lowest = 128;
        for (int &fret : f) {
            if (fret != kMuted) {
                fret += root - 1;
                lowest = std::min(lowest, fret);
            }
        }
        if (lowest >= capo + 12) {
            for (int &fret : f) {
                if (fret != kMuted)
                    fret -= 12;
            }
        }
        return f;
    }
};

std::string text(const Frets &f)
{
    std::string s;
    for (int fret : f)
        s += (fret == kMuted ? std::string("x") : std::to_string(fret)) + " ";
    return s;
}

Frets parseFrets(const char *text)
{
    Frets f{};
    const QStringList parts = QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < 6; ++i)
        f[i] = parts.value(i) == QLatin1String("x") ? kMuted : parts.value(i).toInt();
    return f;
}

// Tones a guitarist may leave out of a chord: none of a chord of up to four notes; the perfect
// fifth of a larger one; also the 9th of 11th and 13th chords and the 11th of 13th chords.
int optionalTones(const ChordTypeEntry &t)
{
    if (std::popcount(static_cast<unsigned>(t.mask)) <= 4)
        return 0;
    int optional = 1 << 7;
    if (t.shortName.endsWith(QLatin1String("11")) || t.shortName.endsWith(QLatin1String("13")))
        optional |= (1 << 2) | (1 << 5);
    return optional & t.mask;
}

class ShippedShapes : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        table = new ChordTable(readChordTable());
        QFile file(shippedFile("chords.dat"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bytes = new QByteArray(file.readAll());
    }
    static void TearDownTestSuite()
    {
        delete table;
        delete bytes;
        table = nullptr;
        bytes = nullptr;
    }

    static ShapeRecord record(const ChordTypeEntry &t)
    {
        const qsizetype at = static_cast<qsizetype>(t.record - 1) * kRecordSize;
        if (t.record < 1 || at + kRecordSize > bytes->size()) {
            ADD_FAILURE() << "record " << t.record << " of " << t.shortName.toStdString() << " is not in the file";
            return {};
        }
        return ShapeRecord::fromBytes(bytes->constData() + at);
    }

    static const ChordTypeEntry &type(const char *shortName)
    {
        for (const ChordTypeEntry &t : table->types) {
            if (t.shortName == QLatin1String(shortName))
                return t;
        }
        ADD_FAILURE() << "no chord type " << shortName;
        return table->types.front();
    }

    static ChordTable *table;
    static QByteArray *bytes;
};

ChordTable *ShippedShapes::table = nullptr;
QByteArray *ShippedShapes::bytes = nullptr;

TEST(ShapeRecordDecoder, FollowsTheRecordLayout)
{
    char raw[kRecordSize] = {};
    // Shape 1: string 1 fret 1, string 2 fret 3; string 3 muted, string 4 fret 15; strings 5, 6 muted.
    qToLittleEndian<quint16>(1 | (3 << 7), raw + 2);
    qToLittleEndian<quint16>(0x4000 | (15 << 7), raw + 4);
    qToLittleEndian<quint16>(0xC000, raw + 6);
    // Shape 15 in place 1 and shape 1 in place 2 for fingered root 12 (Ab); no order for root 1.
    qToLittleEndian<qint32>(15 | (1 << 4), raw + 122 + 4 * 12);
    const ShapeRecord r = ShapeRecord::fromBytes(raw);
    EXPECT_EQ(r.stored(1), (Frets{1, 3, kMuted, 15, kMuted, kMuted}));
    EXPECT_EQ(r.order(1, 0), (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.order(12, 0), (std::array<int, 5>{15, 1, 3, 4, 5}));
    // With the capo on fret 2, root Bb (2) is fingered as root 12.
    EXPECT_EQ(r.order(2, 2)[0], 15);
    // Root A keeps the stored frets; root Ab lifts the lowest fret 1 to 12 and so moves down to 0.
    EXPECT_EQ(r.fingering(1, 1, 0), (Frets{1, 3, kMuted, 15, kMuted, kMuted}));
    EXPECT_EQ(r.fingering(2, 12, 0), (Frets{0, 2, kMuted, 14, kMuted, kMuted}));
    // With the capo on fret 2, root Bb takes the order of fingered root Ab but is moved by its own
    // root and stays below capo + 12.
    EXPECT_EQ(r.fingering(2, 2, 2), (Frets{2, 4, kMuted, 16, kMuted, kMuted}));
}

// Every display place of every type at every root plays only chord tones, holds the root and
// every tone the chord cannot do without, and fits the fretboard.
TEST_F(ShippedShapes, EveryPlacePlaysItsChordAtEveryRoot)
{
    for (const ChordTypeEntry &t : table->types) {
        const ShapeRecord r = record(t);
        const int required = t.mask & ~optionalTones(t);
        for (int root = 1; root <= 12; ++root) {
            std::set<Frets> usable;
            for (int place = 1; place <= kPlaces; ++place) {
                const Frets f = r.fingering(place, root, 0);
                SCOPED_TRACE(t.shortName.toStdString() + " root " + std::to_string(root) + " place " +
                             std::to_string(place) + ": " + text(f));
                int heard = 0;
                int sounding = 0;
                bool fits = true;
                for (int s = 0; s < 6; ++s) {
                    if (f[s] == kMuted)
                        continue;
                    ++sounding;
                    fits = fits && f[s] >= 0 && f[s] <= kHighestFret;
                    const int interval = (noteOneToTwelve(kStandardTuning[s] + f[s]) - root + 12) % 12;
                    EXPECT_TRUE(t.mask >> interval & 1) << "string " << s + 1 << " plays no chord tone";
                    heard |= 1 << interval;
                }
                EXPECT_GE(sounding, 2);
                EXPECT_TRUE(heard & 1) << "no root";
                EXPECT_EQ(heard & required, required) << "tones missing: " << (required & ~heard);
                if (fits)
                    usable.insert(f);
            }
            EXPECT_GE(usable.size(), 4u) << t.shortName.toStdString() << " at root " << root;
        }
    }
}

// A standard shape can be stored without the warning about a finger span of more than four frets.
TEST_F(ShippedShapes, NoShapeAsksForAWideStretch)
{
    for (const ChordTypeEntry &t : table->types) {
        const ShapeRecord r = record(t);
        for (int root = 1; root <= 12; ++root) {
            for (int place = 1; place <= kPlaces; ++place) {
                const Frets f = r.fingering(place, root, 0);
                int lowest = 128, highest = -1, lowestFretted = 128;
                for (int fret : f) {
                    if (fret == kMuted)
                        continue;
                    lowest = std::min(lowest, fret);
                    highest = std::max(highest, fret);
                    if (fret > 0)
                        lowestFretted = std::min(lowestFretted, fret);
                }
                const int firstShown = (lowest == 0 && highest - lowest < 5) ? 0 : lowestFretted - 1;
                EXPECT_LE(highest - firstShown, 4) << t.shortName.toStdString() << " " << text(f);
            }
        }
    }
}

// The display places name shapes that are stored; the shapes fill the slots from the first.
TEST_F(ShippedShapes, PlacesNameStoredShapes)
{
    for (const ChordTypeEntry &t : table->types) {
        const ShapeRecord r = record(t);
        int count = 0;
        while (count < 20 && !r.emptySlot(count + 1))
            ++count;
        EXPECT_LE(count, 15) << "an order field cannot name shapes above 15";
        for (int s = count + 1; s <= 20; ++s)
            EXPECT_TRUE(r.emptySlot(s)) << t.shortName.toStdString() << " slot " << s;
        for (int root = 1; root <= 12; ++root) {
            for (int shape : r.order(root, 0))
                EXPECT_LE(shape, count) << t.shortName.toStdString() << " root " << root;
        }
        EXPECT_EQ(r.w[0], 0);
        EXPECT_EQ(r.l[0], 0);
    }
}

// The chords every guitarist learns first appear as the first picture of their root.
TEST_F(ShippedShapes, OpenChordsComeFirst)
{
    const struct
    {
        const char *type;
        int root;
        const char *frets;
    } cases[] = {
        {"maj", 4, "x 3 2 0 1 0"},  {"maj", 1, "x 0 2 2 2 0"},  {"maj", 11, "3 2 0 0 0 3"}, {"maj", 8, "0 2 2 1 0 0"},
        {"maj", 6, "x x 0 2 3 2"},  {"m", 1, "x 0 2 2 1 0"},    {"m", 8, "0 2 2 0 0 0"},    {"m", 6, "x x 0 2 3 1"},
        {"7", 8, "0 2 0 1 0 0"},    {"7", 1, "x 0 2 0 2 0"},    {"7", 6, "x x 0 2 1 2"},    {"7", 11, "3 2 0 0 0 1"},
        {"7", 3, "x 2 1 2 0 2"},    {"maj7", 4, "x 3 2 0 0 0"}, {"maj7", 9, "x x 3 2 1 0"}, {"m7", 1, "x 0 2 0 1 0"},
        {"m7", 8, "0 2 0 0 0 0"},   {"m7", 6, "x x 0 2 1 1"},   {"sus4", 6, "x x 0 2 3 3"}, {"sus2", 1, "x 0 2 2 0 0"},
        {"add9", 4, "x 3 2 0 3 0"}, {"6", 11, "3 2 0 0 0 0"},   {"m11", 8, "0 0 0 0 0 0"},  {"dim7", 6, "x x 0 1 0 1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(text(record(type(c.type)).fingering(1, c.root, 0)), text(parseFrets(c.frets)))
            << c.type << " " << c.root;
}

// The barre chords up the neck are among the pictures of their root.
TEST_F(ShippedShapes, BarreChordsAreOffered)
{
    const struct
    {
        const char *type;
        int root;
        const char *frets;
    } cases[] = {
        {"maj", 9, "1 3 3 2 1 1"},  {"maj", 2, "x 1 3 3 3 1"},  {"maj", 11, "3 5 5 4 3 3"}, {"maj", 4, "x 3 5 5 5 3"},
        {"m", 3, "x 2 4 4 3 2"},    {"m", 10, "2 4 4 2 2 2"},   {"m", 9, "1 3 3 1 1 1"},    {"7", 4, "x 3 5 3 5 3"},
        {"7", 9, "1 3 1 2 1 1"},    {"m7", 3, "x 2 4 2 3 2"},   {"m7", 10, "2 4 2 2 2 2"},  {"maj7", 2, "x 1 3 2 3 1"},
        {"m7b5", 3, "7 x 7 7 6 x"}, {"dim7", 4, "8 x 7 8 7 x"}, {"9", 4, "x 3 2 3 3 3"},    {"13", 11, "3 x 3 4 5 x"},
    };
    for (const auto &c : cases) {
        const ShapeRecord r = record(type(c.type));
        bool found = false;
        for (int place = 1; place <= kPlaces; ++place)
            found = found || text(r.fingering(place, c.root, 0)) == text(parseFrets(c.frets));
        EXPECT_TRUE(found) << c.type << " root " << c.root << ": " << c.frets;
    }
}

} // namespace

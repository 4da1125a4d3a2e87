// The data files that ship with the program load and make sense.
#include "chordscale.h"
#include "fixtures.h"
#include "shippeddata.h"
#include "systemlists.h"
#include "tuningpresets.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {
// Full path of a file in the program's data folder.
QString shipped(const char *name)
{
    return shippedFile(QString::fromLatin1(name));
}

// Skips the test with a note, rather than failing it, when a shipped file is absent.
#define REQUIRE_SHIPPED(name)                                                                                          \
    if (!QFile::exists(shipped(name)))                                                                                 \
    GTEST_SKIP() << name << " is missing from the data folder"

// The shared seeker in standard tuning and a filer on it; the string table is loaded only by tests
// that need it.
struct Shipped
{
    Shipped() : finder(standardSeeker()), filer(finder) {}
    bool loadStrings()
    {
        QString error;
        const bool ok = strings.load(shipped("Strings.txt"), &error);
        EXPECT_TRUE(ok) << error.toStdString();
        return ok;
    }
    StringTable strings;
    clsChordSeeker &finder;
    ChordFiler filer;
};
} // namespace

TEST(ShippedData, ChordTableAndShapes)
{
    REQUIRE_SHIPPED("Chords.INI");
    REQUIRE_SHIPPED("chords.dat");
    REQUIRE_SHIPPED("Strings.txt");
    Shipped d;
    ASSERT_TRUE(d.loadStrings());
    QString error;
    SystemLists lists(d.strings);
    ASSERT_TRUE(lists.FillChordData(d.filer, shipped("Chords.INI"), &error)) << error.toStdString();
    // The shape file is opened after the chord table, because GetChordFile below reads shapes by
    // type and root.
    ASSERT_TRUE(d.filer.OpenShapeFile(shipped("chords.dat"), &error)) << error.toStdString();
    ScaleList scales;
    ASSERT_TRUE(lists.AddScales(d.filer, true, shipped("Chords.INI"), &scales, &error)) << error.toStdString();

    // 145 is the class integer expected of type 0.
    EXPECT_EQ(d.filer.ChordClassInteger(0), 145) << "type 0 is the plain major chord";
    EXPECT_EQ(d.filer.NumberDiminished, 1);
    for (int n = 1; n <= 12; ++n)
        EXPECT_FALSE(d.filer.Notes(n).isEmpty()) << n;
    for (int t = 0; t < d.filer.NumberChordTypes; ++t) {
        EXPECT_FALSE(d.filer.LongName(t).isEmpty()) << t;
        EXPECT_FALSE(d.filer.ShortName(t).isEmpty()) << t;
        // Looking up each upper-cased short name must return its own type, which fails if two
        // types share a name.
        EXPECT_EQ(d.filer.ChrdTypeByStr(d.filer.ShortName(t).toUpper()), t) << "short names are unique";
    }
    ASSERT_GE(scales.names.size(), 2);
    EXPECT_EQ(scales.itemData[0], 0) << "entry 0 is no scale";

    // Every interval a chord type uses has a name.
    for (int t = 0; t < d.filer.NumberChordTypes; ++t) {
        for (int bit = 0; bit < 12; ++bit) {
            // Bit b of a class integer marks interval b + 1.
            const bool used = d.filer.ChordClassInteger(t) & (1 << bit);
            EXPECT_FALSE(used && d.filer.IntervalName(bit + 1).isEmpty()) << "type " << t << " interval " << bit + 1;
        }
    }

    // Every shape shown sounds only notes of its chord (standard tuning, no capo).
    ChordObject chords(d.filer, d.finder, d.strings);
    // Checks every stored shape: each of the five places of every type and root must sound only
    // chord notes.
    for (int t = 0; t < d.filer.NumberChordTypes; ++t) {
        for (int root = 1; root <= 12; ++root) {
            ASSERT_TRUE(d.filer.GetChordFile(int16_t(t), int16_t(root))) << t;
            chords.setRoot(root);
            chords.setChordType(int16_t(t));
            ASSERT_TRUE(chords.SetNotes());
            for (int place = 1; place <= 5; ++place) {
                clsExpertChord held;
                ASSERT_TRUE(d.filer.GetChord(place, held));
                for (int s = 1; s <= 6; ++s) {
                    const int f = held.FretHeld(s);
                    // Frets outside 0..24, such as muted strings, are skipped.
                    if (f < 0 || f > 24)
                        continue;
                    // A note outside the current chord would have interval 0.
                    EXPECT_NE(d.finder.NoteInterval(d.finder.FretboardNote(s, f)), 0)
                        << d.filer.LongName(t).toStdString() << " root " << root << " place " << place << " string "
                        << s;
                }
            }
        }
    }
}

TEST(ShippedData, Tunings)
{
    REQUIRE_SHIPPED("Tuning.ini");
    Shipped d;
    TuningList list;
    QString error;
    ASSERT_TRUE(SystemLists(d.strings).FillTuningTypes(shipped("Tuning.ini"), &list, &error)) << error.toStdString();
    GuitarTuningPresets tuning;
    for (int k = 0; k < list.numbers.size(); ++k) {
        // List position 1 is the custom entry, which has no preset to read.
        if (k == 1)
            continue; // the custom entry
        // Each preset is read into the shared seeker, so the last one read stays in force
        // afterwards.
        EXPECT_TRUE(tuning.ReadPresetTuning(shipped("Tuning.ini"), list.numbers[k], d.finder, &error))
            << list.titles[k].toStdString() << ": " << error.toStdString();
        EXPECT_FALSE(list.titles[k].isEmpty());
    }
    (void)standardSeeker();
}

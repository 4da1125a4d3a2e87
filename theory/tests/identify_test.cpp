/*
 * These tests check chord identification on the model and the table built by TheoryFixture. They
 * cover string-based FindChord, melody-mode matching, the completeness report, picking a listed
 * chord, scale marks, the chords of a scale, scale melodies and the free IdentifyChords. Each case
 * takes a fresh fixture, sets notes or melody flags on the ChordObject, calls the matcher and
 * compares the found list, formatted as root name, short type name and subset mark, with the
 * expected text.
 */
#include "chordscale.h"
#include "fixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
// A negative entry stands for a muted string: it is stored as note 0 with mute -2, and other
// strings get mute 0.
void setStrings(ChordObject &c, const std::array<int, 6> &notes)
{
    for (int s = 1; s <= 6; ++s) {
        const int n = notes[size_t(s - 1)];
        c.setNote(s, int16_t(n < 0 ? 0 : n));
        c.setMute(s, int16_t(n < 0 ? -2 : 0));
    }
}

// Formats each found chord as root note, short type name and subset mark, in the order the model
// found them.
QStringList found(const ChordObject &c, const ChordFiler &f)
{
    QStringList out;
    for (const clsFoundChord &k : c.foundChords())
        out.append(f.Notes(k.Root) + QLatin1Char(' ') + f.ShortName(k.ChordType) + k.Subset());
    return out;
}
} // namespace

TEST(FindChord, IdentifiesTheStrings)
{
    struct Case
    {
        const char *what;
        std::array<int, 6> strings;
        QStringList chords;
    };
    // Notes are absolute: 16 is C and 20 is E, while 28 and 32 are the same E and G an octave up.
    // -1 mutes a string.
    const Case cases[] = {
        {"C E G", {-1, 16, 20, 23, 28, 32}, {"C maj ="}},
        {"C E G in other octaves", {8, 16, 23, 28, 32, 35}, {"C maj ="}},
        {"A C E G", {-1, 13, 20, 23, 28, 32}, {"C 6 =", "A m7 ="}}, // by type index
        {"C E G# (symmetric)", {-1, -1, 16, 20, 24, -1}, {"C aug =", "E aug =", "Ab aug ="}},
        {"two notes", {-1, 13, 20, -1, -1, -1}, {}},
        {"nothing sounds", {-1, -1, -1, -1, -1, -1}, {}},
    };
    for (const Case &k : cases) {
        // A fresh fixture per case, so no found list or current chord carries over.
        TheoryFixture fx;
        ChordObject &c = *fx.chords;
        setStrings(c, k.strings);
        QString message;
        bool success = false;
        c.FindChord(message, success, false);
        EXPECT_EQ(found(c, fx.filer), k.chords) << k.what;
        EXPECT_EQ(success, !k.chords.isEmpty()) << k.what;
        // The message depends only on how many chords were found: none, one, or more than one.
        const char *expected = k.chords.isEmpty()     ? "A chord has not been found yet.  "
                               : k.chords.size() == 1 ? "YOU HAVE FOUND THE CHORD LISTED TO THE RIGHT."
                                                      : "YOU HAVE FOUND THE CHORDS LISTED TO THE RIGHT.";
        EXPECT_EQ(message, QString::fromLatin1(expected)) << k.what;
    }
}

TEST(FindChord, FirstFoundChordBecomesCurrent)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    // The task source is read on each FindChord; 3 makes the model list the found chords, and 1
    // below does not.
    int task = 3;
    c.setTaskSource([&] { return task; });
    QSignalSpy list(&c, &ChordObject::foundChordListChanged);
    QSignalSpy write(&c, &ChordObject::writeNotesRequested);
    QSignalSpy caption(&c, &ChordObject::chordCaptionCleared);
    // Transposition 14 acts as 2 semitones, as the selected-root check below shows.
    c.Transposition = 14;
    setStrings(c, {-1, 13, 20, 23, 28, 32}); // A C E G
    QString message;
    bool success = false;
    c.FindChord(message, success, false);
    EXPECT_TRUE(success);
    EXPECT_EQ(c.Root(), 4);
    EXPECT_EQ(c.ChordType(), 1);
    EXPECT_EQ(c.Name(), QStringLiteral("sixth"));
    // C is note 4, and 4 - 2 = 2.
    EXPECT_EQ(c.SelectedRoot, 2); // C less two semitones of transposition
    EXPECT_EQ(fx.finder.RelativeChordNote(1), 4);
    EXPECT_EQ(fx.finder.NumberNotesInChord(), 4);
    ASSERT_EQ(list.count(), 1);
    // A blank only before a name that starts with a letter.
    EXPECT_EQ(list[0][0].toStringList(), (QStringList{"C sixth  ", "A minor seventh  "}));
    ASSERT_EQ(write.count(), 1);
    EXPECT_FALSE(write[0][0].toBool());
    EXPECT_EQ(c.ChordLabel(false), QStringLiteral("C sixth"));
    EXPECT_EQ(c.ChordLabel(true), QStringLiteral("C sixth"));

    // A seventh chord: the long name "7" starts with a digit, so no blank.
    setStrings(c, {-1, 16, 20, 23, 26, 32}); // C E G Bb
    c.FindChord(message, success, false);
    EXPECT_EQ(list.last()[0].toStringList(), (QStringList{"C7  "}));

    // Not found: the list and the caption are cleared.
    setStrings(c, {-1, 16, 17, -1, -1, -1});
    c.FindChord(message, success, false);
    EXPECT_FALSE(success);
    EXPECT_TRUE(list.last()[0].toStringList().isEmpty());
    // The caption is cleared only on the not-found call, so the spy counts exactly one.
    EXPECT_EQ(caption.count(), 1);

    // Outside the Chord matcher the list is left alone.
    task = 1;
    list.clear();
    setStrings(c, {-1, 16, 20, 23, 28, 32});
    c.FindChord(message, success, false);
    EXPECT_TRUE(success);
    EXPECT_EQ(list.count(), 0);
}

TEST(FindChord, LowestStringLeftOutGivesABassAndNoSuccess)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    c.setTaskSource([] { return 3; });
    QSignalSpy list(&c, &ChordObject::foundChordListChanged);
    // F# (10) sounds on string 1 below the C major notes on the other strings.
    setStrings(c, {10, 16, 20, 23, 28, 32}); // F# under C E G
    QString message;
    bool success = true;
    // Passed false, FindChord reports no success for this chord over a foreign bass.
    c.FindChord(message, success, false);
    EXPECT_FALSE(success);
    // Passed true, the chord is listed and made current with the bass added to its name, yet
    // success stays false.
    c.FindChord(message, success, true);
    EXPECT_FALSE(success); // listed and current, but reported as not found
    EXPECT_EQ(found(c, fx.filer), (QStringList{"C maj ="}));
    EXPECT_EQ(c.foundChords()[0].Name(), QStringLiteral("major+F#"));
    EXPECT_EQ(list.last()[0].toStringList(), (QStringList{"C major+F#  "}));
    EXPECT_EQ(c.Name(), QStringLiteral("major+F#"));
    // Only index 1 yields the "+F#" suffix; 0 and 2 give empty text.
    EXPECT_EQ(c.addBass(1), QStringLiteral("+F#"));
    EXPECT_EQ(c.addBass(2), QString());
    EXPECT_EQ(c.addBass(0), QString());
    EXPECT_EQ(c.ChordLabel(true), QStringLiteral("C major+F#"));
    EXPECT_EQ(c.ChordLabel(false), QStringLiteral("C major+F#"));
}

TEST(MatchChords, MelodyModes)
{
    struct Case
    {
        const char *what;
        std::vector<int> melody;
        int mode;
        QStringList chords;
    };
    // mode 1: melody in chord, 2: chord in melody
    const Case cases[] = {
        {"C E, melody in chord",
         {16, 20},
         1,
         {"C maj >", "C 6 >", "C 7 >", "A m7 >", "C aug >", "E aug >", "Ab aug >"}},
        {"major scale, chord in melody, no type holds it", {16, 18, 20, 21, 23, 25, 27}, 2, {}},
        {"A C E G, chord in melody", {13, 16, 20, 23}, 2, {"C maj <", "C 6 =", "A m7 ="}},
        {"empty melody, melody in chord", {}, 1, {}},
    };
    // Mode 1 lists types whose notes hold the melody ('>'), and mode 2 lists types held by the
    // melody ('<', or '=' when equal).
    for (const Case &k : cases) {
        TheoryFixture fx;
        ChordObject &c = *fx.chords;
        if (k.mode == 1)
            c.setMelodyInChord(true);
        else
            c.setChordInMelody(true);
        for (int n : k.melody)
            c.addTestNote(int16_t(n));
        QString message;
        bool success = false;
        c.FindChord(message, success, false);
        if (k.melody.empty()) {
            // Every chord type at every root.
            EXPECT_EQ(c.foundChords().size(), 6u * 12u) << k.what;
            EXPECT_TRUE(success);
            continue;
        }
        EXPECT_EQ(found(c, fx.filer), k.chords) << k.what;
    }
}

TEST(MatchChords, NeverReadsOutsideTheTable)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    // Chord-type counts above or below the table size must not make MatchChords index past it.
    for (int16_t types : {int16_t(100), int16_t(-5), int16_t(45), int16_t(32767)}) {
        fx.filer.NumberChordTypes = types;
        // Multiplying by 4097 repeats the 12-bit pattern in bits 12..23, as in 145 + 145 * 4096.
        EXPECT_NO_FATAL_FAILURE(c.MatchChords(1, 145 * 4097, false));
        EXPECT_NO_FATAL_FAILURE(c.MatchChords(1, 2741 * 4097, true));
    }
    // Restores the table's real count of 6 before the second half.
    fx.filer.NumberChordTypes = 6;
    // Masks with the sign bit or beyond 24 bits, odd roots and notes.
    fx.filer.setChordClassInteger(2, int16_t(-1));
    // A mask of -1 sets every bit, so it matches whatever the root.
    EXPECT_TRUE(c.MatchChords(-40, -1, true));
    setStrings(c, {-500, -13, 32767, -32768, 0, 13});
    for (int s = 1; s <= 6; ++s)
        c.setMute(s, 0);
    c.setNote(1, -500);
    QString message;
    bool success = false;
    c.setTaskSource([] { return 3; });
    // Extreme and negative notes go through FindChord; only the current root's range is checked
    // afterwards.
    c.FindChord(message, success, true);
    c.setMelodyInChord(true);
    for (int n : {-1, -12, -13, 32767, -32768})
        c.addTestNote(int16_t(n));
    c.FindChord(message, success, false);
    // Whatever the input, the current root must stay within 1..12.
    EXPECT_GE(c.Root(), 1);
    EXPECT_LE(c.Root(), 12);
}

TEST(ChordCompleteness, ListsTheStringsOfEachInterval)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    c.setRoot(1);
    c.setChordType(0);
    // Root 1 and type 0 fill the chord's notes, so the report names each interval the type has.
    ASSERT_TRUE(c.SetNotes());
    struct Case
    {
        std::array<int, 6> intervals;
        const char *message;
        bool success;
    };
    const Case cases[] = {
        // Root on strings 2 and 5 (shown as 5 and 2), third on string 4 (shown as 3), fifth on 3.
        {{0, 1, 8, 5, 1, 0}, "Root on string 2,5,  Major 3rd on string 3,  Fifth on string 4.  ", true},
        // Root and fifth only: the third is missing.
        {{1, 8, 1, 0, 0, 8}, "Root on string 4,6,    Fifth on string 1,5.  ", false},
        {{0, 0, 0, 0, 0, 0}, "", false},
    };
    for (const Case &k : cases) {
        for (int s = 1; s <= 6; ++s)
            c.setInterval(s, int16_t(k.intervals[size_t(s - 1)]));
        QString message;
        bool success = true;
        // The report lists the strings for each interval in turn, with the gap left where an
        // interval has no string; success needs every interval of the chord.
        c.ChordCompleteness(message, 1, success);
        EXPECT_EQ(message, QString::fromLatin1(k.message));
        EXPECT_EQ(success, k.success) << k.message;
    }
}

TEST(SetFromList, MakesTheListedChordCurrent)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    QSignalSpy tick(&c, &ChordObject::rootMenuTickRemoved);
    QSignalSpy play(&c, &ChordObject::playMelodyRequested);
    c.setMelodyInChord(true);
    c.addTestNote(16);
    c.addTestNote(20);
    QString message;
    bool success = false;
    c.FindChord(message, success, false);
    // A selected root other than the listed one, so the test can see which root-menu tick is
    // removed.
    c.SelectedRoot = 4;
    // Index 3 is the fourth found chord in the melody-in-chord order: C maj, C 6, C 7, A m7.
    ASSERT_TRUE(c.SetFromList(3)); // A m7 >
    EXPECT_EQ(c.Root(), 1);
    EXPECT_EQ(c.ChordType(), 3);
    EXPECT_EQ(c.Name(), QStringLiteral("minor seventh"));
    EXPECT_EQ(c.SelectedRoot, 1);
    EXPECT_EQ(c.TransposedRoot, 1);
    ASSERT_EQ(tick.count(), 1);
    // The tick is removed from the previous root 4 before the new root 1 is selected.
    EXPECT_EQ(tick[0][0].value<int16_t>(), 4);
    EXPECT_EQ(c.getMelodyNotes(), c.workMelody());
    EXPECT_EQ(play.count(), 1);
    // Indexes below 0 or at the list size are rejected.
    EXPECT_FALSE(c.SetFromList(-1));
    EXPECT_FALSE(c.SetFromList(int(c.foundChords().size())));
}

TEST(Scales, ScaleNotesOfTheMajorScale)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    c.ScaleRoot = 3; // C
    // Marks return 1 for the root given, 0 for another note of the scale and -1 for a note outside
    // it.
    c.fillScaleArray(4, 2741 * 4097);
    const int expected[13] = {0, /*A*/ -1, 0, -1, /*C*/ 1, 0, -1, 0, -1, -1, 0, -1, 0};
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(c.isScaleNote(n), expected[n]) << n;
        // Notes fold by 12, so n and n + 24 get the same mark.
        EXPECT_EQ(c.isScaleNote(n + 24), expected[n]) << n;
    }
    // -8 + 12 = 4, the note marked as root.
    EXPECT_EQ(c.isScaleNote(-8), 1); // folds like C
    // Changing the root moves the marks.
    c.ScaleRoot = 5;
    c.fillScaleArray(6, 2741 * 4097);
    EXPECT_EQ(c.isScaleNote(6), 1);
    EXPECT_EQ(c.isScaleNote(10), -1); // F#
    EXPECT_EQ(c.isScaleNote(9), 0);   // F
}

TEST(Scales, ChordsOfAScale)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    clsChordScale scale(c, fx.filer);
    c.ScaleRoot = 3; // C major
    // Each line's item data packs the chord type in the low 16 bits and a note number times 65536
    // above.
    const QList<ScaleMatchLine> lines = scale.SelectRoot(2741 * 4097);
    QStringList texts;
    for (const ScaleMatchLine &l : lines)
        texts.append(l.text);
    EXPECT_EQ(texts, (QStringList{"C major <", "F major <", "G major <", "C sixth <", "F sixth <", "G sixth <", "G 7 <",
                                  "D minor seventh <", "E minor seventh <", "A minor seventh <", "B diminished <"}));
    EXPECT_EQ(lines[1].itemData, 0 + 65536 * 9);
    EXPECT_EQ(lines[9].itemData, 3 + 65536 * 13); // A counted from C: 4 + 9
    ASSERT_TRUE(scale.SelectScaleChord(lines[9].itemData));
    EXPECT_EQ(c.Root(), 1);
    EXPECT_EQ(c.ChordType(), 3);
    // The low part 6 names a type the table lacks, and 0 carries no note in the high part; both
    // are rejected.
    EXPECT_FALSE(scale.SelectScaleChord(6)); // no type 6
    EXPECT_FALSE(scale.SelectScaleChord(0)); // no root

    // A scale of exactly a chord's notes, and one within a chord.
    c.ScaleRoot = 0;
    texts.clear();
    for (const ScaleMatchLine &l : scale.SelectRoot(145 * 4097))
        texts.append(l.text);
    // With mask 145 the scale equals the A major chord ('='), and the other lines are chords that
    // hold it ('>').
    EXPECT_EQ(texts, (QStringList{"A major =", "A sixth >", "A 7 >", "F# minor seventh >"}));
}

TEST(Scales, ScaleMelody)
{
    struct Case
    {
        int32_t mask;
        int root;
        std::vector<int> pitches;
        int duration;
    };
    const Case cases[] = {
        {2741, 3, {16, 18, 20, 21, 23, 25, 27}, 102}, {1193, 0, {13, 16, 18, 20, 23}, 144}, {0, 0, {}, 0}};
    for (const Case &k : cases) {
        // Yields one note per scale step from the given root, all with the same duration; a zero
        // mask gives an empty melody.
        const auto melody = clsChordScale::ScaleMelody(k.mask * 4097, k.root);
        ASSERT_EQ(melody->numberNotes(), int(k.pitches.size()));
        for (int i = 1; i <= melody->numberNotes(); ++i) {
            EXPECT_EQ(melody->Pitch(i), k.pitches[size_t(i - 1)]);
            EXPECT_EQ(melody->Duration(i), k.duration);
        }
    }
    TheoryFixture fx;
    clsChordScale scale(*fx.chords, fx.filer);
    fx.chords->setSelection(5);
    fx.chords->ScaleRoot = 3;
    // Setting the scale melody sets selection 0, puts the seven scale notes in the melody, and
    // gives slot 0 chord notes.
    scale.setScaleMelody(2741 * 4097);
    EXPECT_EQ(fx.chords->Selection(), 0);
    EXPECT_EQ(fx.chords->getMelodyNotes()->numberNotes(), 7);
    EXPECT_TRUE(fx.chords->slot(0)->hasChordNotes());
}

TEST(IdentifyChords, AnswersFromTheNotesAndTheTableAlone)
{
    struct Case
    {
        const char *what;
        std::vector<int> notes;
        IdentifyMode mode;
        int16_t bass;
        QStringList lines; // as the Chord matcher lists them
    };
    const Case cases[] = {
        {"C E G in any order and octave, doubled", {23, 16, 20, 28, 11}, {}, 0, {"C major  "}},
        {"over a separate bass", {16, 20, 23}, {}, 18, {"C major+D  "}},
        {"A C E G: two names", {13, 16, 20, 23}, {}, 0, {"C sixth  ", "A minor seventh  "}},
        {"C E, melody in chord",
         {16, 20},
         {true, true, false},
         0,
         {"C major   >", "C sixth   >", "C7   >", "A minor seventh   >", "C augmented   >", "E augmented   >",
          "Ab augmented   >"}},
        {"A C E G, chord in melody",
         {13, 16, 20, 23},
         {true, false, true},
         0,
         {"C major   <", "C sixth   =", "A minor seventh   ="}},
        {"two notes", {13, 20}, {}, 0, {}},
        {"no notes", {}, {}, 0, {}},
    };
    TheoryFixture fx;
    for (const Case &k : cases) {
        // Needs only the notes, the table and the mode; the bass is added to matching names
        // afterwards.
        std::vector<clsFoundChord> found = IdentifyChords(k.notes, fx.filer, k.mode);
        AddSeparateBass(found, k.bass, fx.filer);
        QStringList lines;
        for (const clsFoundChord &f : found)
            lines.append(FoundChordLine(f, fx.filer, k.mode.melody));
        EXPECT_EQ(lines, k.lines) << k.what;
    }
}

/*
 * Google Test cases for ChordObject and clsNotes, each building its own TheoryFixture so the chord
 * model, filer and finder start fresh. Most cases change the model through its setters, then read
 * state back or count the Qt signals a QSignalSpy recorded. Chord numbers run from slot 0, the
 * base chord, up to 105, shown in banks of 15. Note classes run 1 to 12 with A as 1, matching the
 * fixture's name table.
 */
#include "fixtures.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// A model as made: nothing stored, one bank, default root, type, spellings and melody modes.
void expectAsNew(ChordObject &c)
{
    EXPECT_EQ(c.Selection(), 0);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.LastChord(), 0);
    EXPECT_EQ(c.Last(), 15);
    EXPECT_EQ(c.BankNumber(), 1);
    EXPECT_EQ(c.SelectedRoot, 1);
    EXPECT_EQ(c.TransposedRoot, 1);
    EXPECT_EQ(c.Root(), 1);
    EXPECT_EQ(c.ChordType(), 0);
    EXPECT_FALSE(c.leadNotes());
    EXPECT_FALSE(c.hasMelody());
    // Accidentals read 0 and naturals -2, the same values SpellingToggles relies on when it
    // toggles keys.
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(c.NoteSpelling(k), ChordObject::isNatural(k) ? -2 : 0) << k;
}

} // namespace

TEST(ChordObject, StartsEmpty)
{
    TheoryFixture fx;
    expectAsNew(*fx.chords);
}

TEST(ChordObject, RenewedItIsAsNewWithOneBank)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    c.setName(QStringLiteral("C major"));
    c.setRoot(4);
    c.setChordType(3);
    // Twenty stores run past the first bank of 15 slots, which is why Last() reads 30 before
    // Renew.
    for (int n = 0; n < 20; ++n)
        ASSERT_GT(c.StoreBase(), 0);
    c.setSelection(17);
    c.addTestNote(40);
    c.setMelodyInChord(true);
    c.KeySharpOrFlat(1);
    c.SelectedRoot = 5;
    c.Transposition = 14;
    ASSERT_EQ(c.Last(), 30);
    QSignalSpy slider(&c, &ChordObject::bankSliderChanged);
    QSignalSpy found(&c, &ChordObject::foundChordListChanged);

    // Renew resets slots, spellings, melody modes and transposition in one call, and the spies
    // check that it sends the slider and found-list signals exactly once.
    c.Renew();
    expectAsNew(c);
    // 12 is the no-shift value; PutRootMessage treats 14 as two semitones up.
    EXPECT_EQ(c.Transposition, 12);
    EXPECT_FALSE(c.MelodyInChord());
    EXPECT_EQ(c.workMelody()->numberNotes(), 0);
    EXPECT_TRUE(c.slot(17)->Description().isEmpty());
    ASSERT_EQ(slider.count(), 1);
    EXPECT_EQ(slider[0], (QVariantList{1, 1})) << "the bank slider keeps one bank";
    EXPECT_EQ(found.count(), 1);
}

TEST(ChordObject, SelectionOpensBanks)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    QSignalSpy slider(&c, &ChordObject::bankSliderChanged);
    struct Case
    {
        int select;
        bool ok;
        int last;
    };
    // Last() grows in whole banks: selecting 16 opens a second bank (Last 30) and 105 opens the
    // seventh (105 / 15 = 7). 106 and -1 are refused and leave Last as it was.
    const Case cases[] = {{16, true, 30},    {16, true, 30},   {3, true, 30}, {105, true, 105},
                          {106, false, 105}, {-1, false, 105}, {0, true, 105}};
    for (const Case &k : cases) {
        EXPECT_EQ(c.setSelection(k.select), k.ok) << k.select;
        EXPECT_EQ(c.Last(), k.last) << k.select;
    }
    EXPECT_EQ(c.Selection(), 0);
    ASSERT_EQ(slider.count(), 5); // refused selections send nothing
    // The slider carries the bank count from Last(): 30 / 15 gives {2, 2}, and the fourth accepted
    // selection, 105, gives {7, 7}. Re-selecting 16 and selecting 3 still send a signal each.
    EXPECT_EQ(slider[0], (QVariantList{2, 2}));
    EXPECT_EQ(slider[3], (QVariantList{7, 7}));
}

TEST(ChordObject, BankNumberShowsOneBank)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    QSignalSpy pictures(&c, &ChordObject::storedChordPictureVisible);
    c.setBankNumber(2); // nothing stored: ignored
    EXPECT_EQ(c.BankNumber(), 1);
    EXPECT_EQ(pictures.count(), 0);

    c.setName(QStringLiteral("C major"));
    EXPECT_EQ(c.StoreBase(), 1);
    c.setSelection(16);
    c.setName(QStringLiteral("x"));
    c.setSelection(0);
    // Count and LastChord now report two stored chords, the highest in slot 16, so bank requests
    // are no longer ignored. They are clamped to the two open banks: 3 and 9 give 2, while 0 and
    // -4 give 1.
    c.setCount(2);
    c.setLastChord(16);
    struct Case
    {
        int asked;
        int bank;
    };
    const Case cases[] = {{3, 2}, {0, 1}, {-4, 1}, {9, 2}, {2, 2}, {1, 1}};
    for (const Case &k : cases) {
        pictures.clear();
        c.setBankNumber(k.asked);
        EXPECT_EQ(c.BankNumber(), k.bank) << k.asked;
        ASSERT_EQ(pictures.count(), 30);
        for (const QList<QVariant> &p : pictures) {
            const int index = p[0].toInt();
            // Only picture indices 0 and 15 are expected visible, each only in its own bank: 15 /
            // 15 + 1 = 2, so index 15 shows for bank 2 and is hidden for bank 1.
            const bool used = index == 0 || index == 15;
            EXPECT_EQ(p[1].toBool(), used && index / 15 + 1 == k.bank) << index;
        }
    }
}

TEST(ChordObject, EmptyNameFreesTheSlotAndDropsItsMelody)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    c.setSelection(4);
    c.setName(QStringLiteral("G"));
    auto melody = std::make_shared<clsNotes>();
    melody->AddNote(40, true);
    // The melody goes on the selected slot 4, so clearing that slot's name is what removes it.
    c.putMelodyNotes(melody);
    EXPECT_TRUE(c.hasMelody());
    c.setName(QString());
    EXPECT_FALSE(c.hasMelody());
    EXPECT_EQ(c.slot(4)->melody(), nullptr);
    // A fresh melody is made on request.
    EXPECT_EQ(c.getMelodyNotes()->numberNotes(), 0);
}

TEST(clsNotes, AddNoteRetimesEvenly)
{
    struct Case
    {
        int notes;
        float duration;
    };
    // Each AddNote(..., true) splits 720 evenly and keeps the whole part: 720 / 7 = 102.86 gives
    // 102, and 720 / 11 = 65.45 gives 65. Each note begins where the one before ends.
    const Case cases[] = {{1, 720}, {3, 240}, {7, 102}, {11, 65}};
    for (const Case &k : cases) {
        clsNotes m;
        for (int i = 0; i < k.notes; ++i)
            m.AddNote(int16_t(40 + i), true);
        ASSERT_EQ(m.numberNotes(), k.notes);
        for (int i = 1; i <= k.notes; ++i) {
            EXPECT_EQ(m.Duration(i), k.duration) << k.notes;
            EXPECT_EQ(m.Begin(i), float(i - 1) * k.duration) << k.notes;
        }
    }
    clsNotes m;
    m.AddNote(40, true);
    m.AddNote(41, false); // no re-timing
    EXPECT_EQ(m.Duration(1), 720);
    EXPECT_EQ(m.Duration(2), 0);
    m.setBegin(2, 360);
    m.setDuration(2, 359);
    // fBegin and fDuration rescale from 720 to the given total: 360 * 768 / 720 = 384, and 359 *
    // 768 / 720 = 382.93.
    EXPECT_EQ(m.fBegin(2, 768), 384);
    EXPECT_EQ(m.fDuration(2, 768), 382); // whole part of 382.93
    m.DeleteLastNote();
    m.DeleteLastNote();
    m.DeleteLastNote(); // nothing left: no effect
    EXPECT_EQ(m.numberNotes(), 0);
    // Note numbers are 1-based; reading an index with no note, including 0, returns 0.
    EXPECT_EQ(m.Pitch(1), 0);
    EXPECT_EQ(m.Pitch(0), 0);
}

namespace {
// Puts a chord on the selected slot: notes per string, -1 for a string that is not played.
void setStrings(ChordObject &c, const std::array<int, 6> &notes)
{
    for (int s = 1; s <= 6; ++s) {
        const int n = notes[size_t(s - 1)];
        c.setNote(s, int16_t(n < 0 ? 0 : n));
        // Played strings get fret 1 and mute 0; an unplayed one gets note 0, fret -1 and mute -2,
        // the muted value the other tests check.
        c.setFret(s, int16_t(n < 0 ? -1 : 1));
        c.setMute(s, int16_t(n < 0 ? -2 : 0));
    }
}
} // namespace

TEST(ChordObject, FillBaseFromStoreGivesTheRelativeNotes)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    QSignalSpy hide(&c, &ChordObject::hideChordNotesRequested);
    QSignalSpy play(&c, &ChordObject::playMelodyRequested);
    c.setSelection(2);
    setStrings(c, {8, 15, 20, 24, 27, 32}); // E B E G# B E over root E
    c.setRoot(8);
    c.setChordType(0);
    c.setName(QStringLiteral("E major"));
    auto melody = std::make_shared<clsNotes>();
    melody->AddNote(44, true);
    c.putMelodyNotes(melody);
    // Notes fold to classes 1 to 12 (15 and 27 become 3, 32 becomes 8). The finder receives each
    // distinct class once, rising from the root and wrapping past 12: E (8), G# (12), B (3), then
    // zeros.
    c.FillBaseFromStore();
    EXPECT_EQ(hide.count(), 1);
    ASSERT_EQ(play.count(), 1);
    EXPECT_TRUE(play[0][0].toBool());
    const int expected[9] = {0, 8, 12, 3, 0, 0, 0, 0, 0}; // E, G#, B
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(fx.finder.RelativeChordNote(k), expected[k]) << k;
    // Filling also copies the selected slot into base slot 0: name, root, per-string notes and the
    // same melody pointer.
    const clsChord &base = *c.slot(0);
    EXPECT_EQ(base.Description(), QStringLiteral("E major"));
    EXPECT_EQ(base.RootNote, 8);
    EXPECT_EQ(base.Notes(4), 24);
    EXPECT_EQ(base.melody(), melody);

    // The base shown from itself keeps its name and melody.
    c.setSelection(0);
    c.FillBaseFromStore();
    EXPECT_EQ(c.Name(), QStringLiteral("E major"));
    EXPECT_EQ(c.slot(0)->melody(), melody);
    // The relative notes are the same as after the first fill.
    EXPECT_EQ(fx.finder.RelativeChordNote(2), 12);
}

TEST(ChordObject, FillBaseFromStoreIgnoresMutedStringsAndOddRoots)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    c.setSelection(1);
    setStrings(c, {-1, 13, 20, 25, -1, -1}); // A E A, and one string far below
    c.setNote(6, -200);                      // note class 4 (C)
    c.setMute(6, 0);
    c.setRoot(1);
    c.FillBaseFromStore();
    // Muted strings 1, 5 and 6 drop out until string 6 is unmuted; 13 and 25 fold to A (1), 20 to
    // E (8), and -200 to C (4), so from root A the finder gets A, C, E.
    const int expected[6] = {0, 1, 4, 8, 0, 0};
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(fx.finder.RelativeChordNote(k), expected[k]) << k;
}

TEST(ChordObject, StoringReusesFreedSlots)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    for (int i = 0; i < 3; ++i) {
        c.setName(QStringLiteral("chord %1").arg(i + 1));
        EXPECT_EQ(c.StoreBase(), i + 1);
    }
    EXPECT_EQ(c.Count(), 3);
    c.setSelection(2);
    c.setName(QString());
    // Slot 2 is freed and the count lowered, leaving a gap below LastChord 3.
    c.setCount(2);
    c.setSelection(0);
    c.setName(QStringLiteral("again"));
    // StoreBase fills the lowest free slot, 2, leaves LastChord at 3, raises Count back to 3 and
    // keeps the selection at 0.
    EXPECT_EQ(c.StoreBase(), 2);
    EXPECT_EQ(c.LastChord(), 3);
    EXPECT_EQ(c.Count(), 3);
    EXPECT_EQ(c.Selection(), 0);
    EXPECT_EQ(c.slot(2)->Description(), QStringLiteral("again"));
    // With Count at 105 no slot is free and StoreBase returns 0, the same 0 the renew test guards
    // against with ASSERT_GT.
    c.setCount(105);
    EXPECT_EQ(c.StoreBase(), 0); // full
}

TEST(ChordObject, FillStoreFromBaseCopiesStringsButNotIntervalsOrFingers)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    // These strings go on base slot 0, the default selection; the melody is taken from the model,
    // extended, and put back.
    setStrings(c, {8, 13, 20, 25, 28, -1});
    c.setInterval(1, 5);
    c.setFinger(1, 2);
    c.setRoot(1);
    c.setChordType(3);
    c.setName(QStringLiteral("A m7"));
    auto melody = c.getMelodyNotes();
    melody->AddNote(50, true);
    c.putMelodyNotes(melody);
    c.setSelection(7);
    // FillStoreFromBase copies the base into selected slot 7: strings, type, name and melody
    // pointer. Intervals and fingers come out 0.
    c.FillStoreFromBase();
    const clsChord &s = *c.slot(7);
    EXPECT_EQ(s.Notes(3), 20);
    EXPECT_EQ(s.Mutes(6), -2);
    EXPECT_EQ(s.Frets(2), 1);
    EXPECT_EQ(s.Intervals(1), 0);
    EXPECT_EQ(s.Fingers(1), 0);
    EXPECT_EQ(s.ChordType, 3);
    EXPECT_EQ(s.Description(), QStringLiteral("A m7"));
    EXPECT_EQ(s.melody(), melody);
    EXPECT_TRUE(s.hasChordNotes());
    EXPECT_EQ(c.ChordFret(7, 2), 1);
    EXPECT_EQ(c.ChordMute(7, 6), -2);
    // ChordMute with a chord number out of range reads 0 rather than a mute value.
    EXPECT_EQ(c.ChordMute(200, 6), 0);
}

TEST(ChordObject, SnapshotKeepsTheWholeName)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    c.setRoot(4);
    c.setChordType(3);
    c.setName(QStringLiteral("C minor seventh"));
    c.SelectedRoot = 4;
    // Store snapshots root, type, full name and SelectedRoot, and Restore brings all four back
    // after they were changed.
    c.Store();
    c.setRoot(1);
    c.setChordType(0);
    c.setName(QStringLiteral("A"));
    c.SelectedRoot = 1;
    c.Restore();
    EXPECT_EQ(c.Root(), 4);
    EXPECT_EQ(c.ChordType(), 3);
    EXPECT_EQ(c.Name(), QStringLiteral("C minor seventh"));
    EXPECT_EQ(c.SelectedRoot, 4);
}

TEST(ChordObject, RootFoldsAndStringsOutsideRangeAreIgnored)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    struct Case
    {
        int value;
        int root;
    };
    // setRoot folds into 1 to 12: 13 becomes 1, 24 and 0 become 12, and -1 becomes 11.
    for (const Case &k : {Case{13, 1}, Case{12, 12}, Case{24, 12}, Case{0, 12}, Case{-1, 11}}) {
        c.setRoot(k.value);
        EXPECT_EQ(c.Root(), k.root) << k.value;
    }
    // Only strings 1 to 6 exist; setNote on 0 or 7 changes nothing, and Note reads 0 for them.
    c.setNote(0, 5);
    c.setNote(7, 5);
    EXPECT_EQ(c.Note(0), 0);
    EXPECT_EQ(c.Note(7), 0);
}

TEST(ChordObject, GetChordObjectTakesAFingering)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    fx.finder.InitExpertResult();
    clsExpertChord e;
    const int frets[6] = {-1, 0, 2, 2, 2, 0};
    for (int s = 1; s <= 6; ++s)
        ASSERT_EQ(e.SetFretHeld(s, frets[s - 1]), FinderStatus::Ok);
    ASSERT_EQ(fx.finder.AddExpertChord(e), FinderStatus::Ok);
    // GetChordObject(0) loads the first fingering of the finder's expert result into the base
    // strings: frets as given, string 1 muted with -2, and the notes listed below.
    c.GetChordObject(0);
    const int notes[6] = {0, 13, 20, 25, 29, 32};
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(c.Fret(s), frets[s - 1]) << s;
        EXPECT_EQ(c.Mute(s), s == 1 ? -2 : 0) << s;
        if (s > 1) {
            EXPECT_EQ(c.Note(s), notes[s - 1]) << s;
        }
    }
    c.GetChordObject(5); // no such fingering: every string muted
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(c.Mute(s), -2);
    fx.finder.InitExpertResult();
}

TEST(ChordObject, SpellingToggles)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    QSignalSpy pictures(&c, &ChordObject::rootButtonPicturesChanged);
    QSignalSpy names(&c, &ChordObject::noteNameChanged);
    // Key 1 starts at spelling 0, shown as Bb. A toggle sets it to 2, renames it A#, and sends the
    // root-button pictures and the new name.
    c.KeySharpOrFlat(1);
    EXPECT_EQ(c.NoteSpelling(1), 2);
    EXPECT_EQ(fx.filer.Notes(2), QStringLiteral("A#"));
    ASSERT_EQ(pictures.count(), 1);
    EXPECT_EQ(pictures[0], (QVariantList{1, 13, 14}));
    EXPECT_EQ(names[0], (QVariantList{1, QStringLiteral("A#")}));
    c.KeySharpOrFlat(1);
    EXPECT_EQ(c.NoteSpelling(1), 0);
    EXPECT_EQ(fx.filer.Notes(2), QStringLiteral("Bb"));
    EXPECT_EQ(pictures[1], (QVariantList{1, 11, 12}));

    struct Case
    {
        int index;
        const char *name;
    };
    // Each toggle swaps an accidental to its other name in the fixture table, e.g. key 4 from C#
    // to Db and key 9 from F# to Gb.
    for (const Case &k : {Case{4, "Db"}, Case{6, "D#"}, Case{9, "Gb"}, Case{11, "G#"}}) {
        c.KeySharpOrFlat(k.index);
        EXPECT_EQ(fx.filer.Notes(k.index + 1), QString::fromLatin1(k.name));
    }
    pictures.clear();
    // Both toggles ignore naturals and the keys -1 and 12, which lie outside 0 to 11: no pictures
    // are sent and the names stay.
    for (int natural : {0, 2, 3, 5, 7, 8, 10, -1, 12}) {
        c.KeySharpOrFlat(natural);
        c.ChangeSharpOrFlat(natural);
    }
    EXPECT_EQ(pictures.count(), 0);
    EXPECT_EQ(fx.filer.Notes(1), QStringLiteral("A"));
    EXPECT_EQ(c.NoteSpelling(0), -2);
    // Stored spellings other than 0 and 2 read as the default name.
    c.setNoteSpelling(4, 7);
    EXPECT_EQ(c.NoteSpelling(4), 0);
    // A natural reads -2 whatever is stored for it.
    c.setNoteSpelling(3, 2);
    EXPECT_EQ(c.NoteSpelling(3), -2);
}

TEST(ChordObject, PutRootMessage)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    QSignalSpy spy(&c, &ChordObject::rootMessageChanged);
    // Key k names note k + 1 shifted by Transposition - 12: key 3 is C, then D at 14, and key 10,
    // which is G, becomes A.
    EXPECT_EQ(c.PutRootMessage(3), QStringLiteral("Click to change the root of the chord to C"));
    c.Transposition = 14; // two semitones up
    EXPECT_EQ(c.PutRootMessage(3), QStringLiteral("Click to change the root of the chord to D"));
    EXPECT_EQ(c.PutRootMessage(10), QStringLiteral("Click to change the root of the chord to A"));
    // For an accidental key the message offers the other spelling instead, without the
    // Transposition shift: key 1 still reads A#, then Bb once toggled.
    EXPECT_EQ(c.PutRootMessage(1),
              QStringLiteral("This note could be A#.  To select it, click the other mouse button."));
    c.KeySharpOrFlat(1);
    EXPECT_EQ(c.PutRootMessage(1),
              QStringLiteral("This note could be Bb.  To select it, click the other mouse button."));
    // Key 12 is outside 0 to 11 and gives an empty string.
    EXPECT_EQ(c.PutRootMessage(12), QString());
    ASSERT_EQ(spy.count(), 5);
    EXPECT_EQ(spy[3][0].toInt(), 1);
}

TEST(ChordObject, MelodyFlags)
{
    TheoryFixture fx;
    ChordObject &c = *fx.chords;
    c.addTestNote(40);
    c.addTestNote(44);
    EXPECT_EQ(c.workMelody()->numberNotes(), 2);
    // Two test notes share 720, so the second lasts 360.
    EXPECT_EQ(c.workMelody()->Duration(2), 360);
    c.DeleteLastTestNote();
    EXPECT_EQ(c.workMelody()->numberNotes(), 1);
    // Turning melody-in-chord on also sets leadNotes and empties the work melody. It and
    // chord-in-melody switch each other off, while setMelodyInChordOrChordInMelody sets both.
    c.setMelodyInChord(true);
    EXPECT_TRUE(c.leadNotes());
    EXPECT_TRUE(c.MelodyInChord());
    EXPECT_FALSE(c.ChordInMelody());
    EXPECT_EQ(c.workMelody()->numberNotes(), 0); // dropped
    c.setChordInMelody(true);
    EXPECT_FALSE(c.MelodyInChord());
    EXPECT_TRUE(c.ChordInMelody());
    c.setMelodyInChordOrChordInMelody(true);
    EXPECT_TRUE(c.MelodyInChord());
    EXPECT_TRUE(c.ChordInMelody());
    c.setLeadNotes(false);
    EXPECT_FALSE(c.leadNotes());
}

TEST(ChordObject, PointerGoesToTheSequenceModel)
{
    TheoryFixture fx;
    QSignalSpy spy(fx.chords.get(), &ChordObject::chordNumberRequested);
    // setPointer only forwards the number, as an int16_t, through chordNumberRequested.
    fx.chords->setPointer(9);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].value<int16_t>(), 9);
}

/*
 * Tests AnonChordsModel without a window, against a RecordingHost that logs each request as a
 * string. The fixture builds a base of six sounding strings, root 8, type 0 and three melody
 * notes, whose bars start as {0,240} {240,240} {480,240}, and links closeRequested to Unload so
 * that OK and Cancel leave the model unloaded. The tests cover snapping, arrow-key edits and when
 * the keys act, which face ShowForm picks, the naming panel, OK and Cancel for new and stored
 * chords, and the exact order of host calls over one Load–Unload cycle.
 */
#include "editorfixture.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using Key = AnonChordsModel::ArrowKey;
using Bar = AnonChordsModel::Bar;

// Lets gtest print a failing Bar as {left, width}.
inline void PrintTo(const Bar &bar, std::ostream *out)
{
    *out << "{" << bar.left << ", " << bar.width << "}";
}

namespace {

class AnonChordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        chords = std::make_unique<ChordObject>(data.filer, data.finder, data.strings);
        host.chords = chords.get();
        model = std::make_unique<AnonChordsModel>(*chords, data.filer, data.strings, dialogues, host);
        // Without this link ok() and cancel() would only emit closeRequested; the checks that
        // isLoaded() is false after them rely on it.
        QObject::connect(model.get(), &AnonChordsModel::closeRequested, model.get(), &AnonChordsModel::Unload);
        // The base: open E major (E B E G# B E), root E, a melody of three notes 0/240/480.
        const int notes[6] = {8, 15, 20, 24, 27, 32};
        for (int s = 1; s <= 6; ++s) {
            chords->setNote(s, int16_t(notes[s - 1]));
            chords->setMute(s, 0);
        }
        chords->setRoot(8);
        chords->setChordType(0);
        chords->setName(QStringLiteral("maj"));
        for (int16_t pitch : {32, 36, 39})
            chords->getMelodyNotes()->AddNote(pitch, true);
    }

    // A stored chord (slot 1) with the base's melody, then an empty base.
    void storeChordWithMelody()
    {
        // Slot 1 takes the base with its melody; clearing the base and setting pointer 1 makes
        // "Edit melody" work on that slot alone.
        ASSERT_EQ(chords->StoreBase(), 1);
        chords->clearNotes();
        chords->setName(QString());
        host.pointer = 1;
    }

    // Melody notes are numbered from 1; a slot without a melody gives an empty list.
    std::vector<Bar> slotTiming(int slot) const
    {
        std::vector<Bar> out;
        const auto &melody = chords->slot(slot)->melody();
        for (int i = 1; melody && i <= melody->numberNotes(); ++i)
            out.push_back({melody->Begin(i), melody->Duration(i)});
        return out;
    }

    EditorData data;
    ScriptedDialogues dialogues;
    RecordingHost host;
    std::unique_ptr<ChordObject> chords;
    std::unique_ptr<AnonChordsModel> model;
};

} // namespace

TEST_F(AnonChordsTest, SnapGoesToTheNearerGridPointHalvesUp)
{
    struct Case
    {
        int label; // lblQuant index: 16, 32, 12, 24
        double x, snapped;
    };
    // Traces: on grid 12 (step 60), 89 is 1.48 steps, so 60, while 90 is exactly 1.5 and goes up
    // to 120. On grid 16 (step 45), 22.5 is half a step, so 45; 67.4 is 1.497 steps, so 45. Grids
    // 32 (step 22.5) and 24 (step 30) split the same way. Snap does not clamp: −10 goes to 0, but
    // −30 (−0.67 steps) goes to −45.
    const Case cases[] = {{2, 89, 60},   {2, 90, 120},  {2, 0, 0},        {2, 720, 720}, {0, 22, 0},
                          {0, 22.5, 45}, {0, 67.4, 45}, {1, 11.25, 22.5}, {1, 11.2, 0},  {3, 44.9, 30},
                          {3, 45, 60},   {0, -10, 0},   {0, -30, -45}};
    for (const Case &c : cases) {
        model->setGridLabel(c.label);
        EXPECT_DOUBLE_EQ(model->Snap(c.x), c.snapped) << "grid " << model->QuantizeCount() << " x " << c.x;
    }
    model->setGridLabel(2);
    EXPECT_EQ(model->QuantizeCount(), 12);
    EXPECT_DOUBLE_EQ(model->gridStep(), 60);
    model->setGridLabel(4); // no such label: nothing changes
    EXPECT_EQ(model->QuantizeCount(), 12);
}

TEST_F(AnonChordsTest, ArrowKeysMoveAndResizeTheSelectedBarOnTheGrid)
{
    // Bars start at {0,240} {240,240} {480,240}; each case starts afresh.
    struct Case
    {
        int label, bar;
        std::vector<Key> keys;
        Bar expected;
        const char *what;
    };
    // Down takes one step off the width and snaps: 240 − 45 = 195 snaps to 180 on grid 16; on grid
    // 32, 240 − 22.5 = 217.5 snaps up to 225. Right adds a step, but a bar never overlaps a
    // neighbour or passes 720: 0 + 22.5 would end at 247.5, past bar 1's start at 240, so the left
    // edge stops at 240 − 225 = 15, off the grid. The width never drops below one step: 180, 135,
    // 90, 45, then 45 twice more.
    const Case cases[] = {
        {0, 2, {Key::Right}, {480, 240}, "against the end of the time line: stops at 720 - width"},
        {0, 0, {Key::Right}, {0, 240}, "against the next bar: stops touching it"},
        {0, 0, {Key::Down}, {0, 180}, "195 snaps down to 180"},
        {0, 0, {Key::Down, Key::Right}, {45, 180}, "moves one step when there is room"},
        {0, 0, {Key::Down, Key::Right, Key::Right}, {60, 180}, "then stops against the next bar"},
        {0, 0, {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down}, {0, 45}, "never below one step"},
        {2, 1, {Key::Down, Key::Down, Key::Down, Key::Down, Key::Down}, {240, 60}, "grid 12: one step is 60"},
        {0, 0, {Key::Left}, {0, 240}, "not below 0"},
        {0, 1, {Key::Left}, {240, 240}, "against the previous bar's end"},
        {0, 1, {Key::Down, Key::Down, Key::Up}, {240, 180}, "up after down"},
        {0, 2, {Key::Up}, {480, 240}, "up against the end of the time line"},
        {0, 0, {Key::Up}, {0, 240}, "up against the next bar"},
        {1, 0, {Key::Down, Key::Right}, {15, 225}, "grid 32: 217.5 snaps to 225; against the next bar"},
    };
    for (const Case &c : cases) {
        // Rebuilds chords and model for each case so every case starts from the original bars;
        // data, dialogues and host are kept.
        SetUp();
        model->Load();
        model->ShowForm(true, true, false); // edit the base's melody: tab 1
        model->setGridLabel(c.label);
        model->selectBar(c.bar);
        for (Key k : c.keys)
            EXPECT_TRUE(model->arrowKey(k));
        EXPECT_EQ(model->bars()[size_t(c.bar)], c.expected) << c.what;
        // The live melody follows the bar.
        EXPECT_FLOAT_EQ(model->liveMelody()->Begin(c.bar + 1), float(c.expected.left)) << c.what;
        EXPECT_FLOAT_EQ(model->liveMelody()->Duration(c.bar + 1), float(c.expected.width)) << c.what;
    }
}

TEST_F(AnonChordsTest, ArrowKeysOnlyWorkOnTheMelodyTabWhileEditing)
{
    host.lstMainSelected = true;
    model->Load();
    model->ShowForm(true, false, false); // storing from the matcher: tab 0 first
    EXPECT_EQ(model->currentTab(), 0);
    // On tab 0 the key is refused; after the switch to tab 1 the same key shrinks bar 0 from 240
    // to 180.
    EXPECT_FALSE(model->arrowKey(Key::Down));
    model->setCurrentTab(1);
    EXPECT_TRUE(model->arrowKey(Key::Down));
    EXPECT_EQ(model->bars()[0], (Bar{0, 180}));
    EXPECT_EQ(model->ok(), AnonChordsModel::OkResult::Closed);
    EXPECT_TRUE(model->editingClosed());
    // OK closed the editing, so keys are refused from then on.
    EXPECT_FALSE(model->arrowKey(Key::Down));
}

TEST_F(AnonChordsTest, ChordOnlyHasNoMelodyTab)
{
    host.lstMainSelected = true;
    model->Load();
    model->ShowForm(true, false, true);
    EXPECT_FALSE(model->tab1Visible());
    // With chordOnly no bars are built, and a switch to tab 1 is ignored.
    EXPECT_TRUE(model->bars().empty());
    model->setCurrentTab(1);
    EXPECT_EQ(model->currentTab(), 0);
    EXPECT_FALSE(model->arrowKey(Key::Right));
}

TEST_F(AnonChordsTest, FaceDependsOnTheFoundChordAndTheMelodyEditing)
{
    struct Case
    {
        bool lstMain, valid, editMelody;
        AnonChordsModel::Face face;
    };
    using F = AnonChordsModel::Face;
    // The Editor face comes only when the chord is valid and either a found chord is selected or
    // the melody is being edited; known() follows the valid flag in every case.
    const Case cases[] = {{true, true, false, F::Editor},  {false, true, false, F::Naming},
                          {false, true, true, F::Editor},  {true, false, false, F::Naming},
                          {false, false, true, F::Naming}, {true, true, true, F::Editor}};
    for (const Case &c : cases) {
        host.lstMainSelected = c.lstMain;
        model->Load();
        model->ShowForm(c.valid, c.editMelody, false);
        EXPECT_EQ(model->face(), c.face) << c.lstMain << c.valid << c.editMelody;
        EXPECT_EQ(model->known(), c.valid);
        // Unload after each case so that the next Load starts a fresh cycle.
        model->Unload();
    }
}

TEST_F(AnonChordsTest, NamingPanelListsTheSoundingStringsAndProposesARoot)
{
    // Mute −2 on program string 1 takes that string out of the list, leaving five rows.
    chords->setMute(1, -2); // the low E does not sound
    model->Load();
    model->ShowForm(false, false, false);
    ASSERT_EQ(model->face(), AnonChordsModel::Face::Naming);
    ASSERT_EQ(model->List1().size(), 5);
    // Guitar numbering: string 1 is the highest (program string 6).
    EXPECT_EQ(model->List1()[0].text, data.strings.text(321) + "1) E");
    EXPECT_EQ(model->List1()[0].note, 8);
    // Row 3 is program string 4, note 24, shown with class 12.
    EXPECT_EQ(model->List1()[2].text, data.strings.text(321) + "3) " + data.filer.Notes(12));
    EXPECT_EQ(model->List1()[2].note, 12);
    EXPECT_EQ(model->List1()[4].text, data.strings.text(321) + "5) B");
    // No found chord with a bass and the chord not known: first line chosen, name "? Name".
    EXPECT_EQ(model->List1Index(), 0);
    // With no found chord and an unknown chord, the root proposal comes from row 0, class 8.
    EXPECT_EQ(model->CmbRootNote(), 8);
    EXPECT_EQ(model->txtName(), data.strings.text(1026));
    EXPECT_EQ(model->CmbRootItems().size(), 12);
    EXPECT_EQ(model->CmbRootItems()[0], data.filer.Notes(1));

    // Clicking row 2 moves the root to that row's class, 12.
    model->clickList1(2);
    EXPECT_EQ(model->CmbRootNote(), 12);
    model->clickList1(9); // no such line
    EXPECT_EQ(model->CmbRootNote(), 12);
}

TEST_F(AnonChordsTest, KnownChordOnTheNamingPanelProposesItsShortName)
{
    chords->setChordType(2); // maj7
    model->Load();
    model->ShowForm(true, false, false); // valid, but no found chord chosen: naming
    ASSERT_EQ(model->face(), AnonChordsModel::Face::Naming);
    EXPECT_TRUE(model->known());
    EXPECT_EQ(model->CmbRootNote(), 8);
    // A known chord proposes the base's root 8 and the short name of its type 2.
    EXPECT_EQ(model->txtName(), data.filer.ShortName(2));
    // Editing the root or the name makes the chord unknown.
    model->setCmbRootIndex(2);
    EXPECT_FALSE(model->known());
}

TEST_F(AnonChordsTest, OkWithAnEmptyNameKeepsTheWindowOpenWithAMessage)
{
    QSignalSpy closed(model.get(), &AnonChordsModel::closeRequested);
    model->Load();
    model->ShowForm(false, false, false);
    // A name of only spaces counts as missing: message 271, no close request, no store.
    model->setTxtName(QStringLiteral("   "));
    EXPECT_EQ(model->ok(), AnonChordsModel::OkResult::NameMissing);
    ASSERT_EQ(dialogues.requests.size(), 1);
    EXPECT_EQ(dialogues.requests[0].text, data.strings.text(271));
    EXPECT_EQ(closed.count(), 0);
    EXPECT_TRUE(model->isLoaded());
    EXPECT_FALSE(host.calls.join(',').contains("SaveSequenceChord"));
    EXPECT_EQ(chords->Count(), 0);
}

TEST_F(AnonChordsTest, TypedNamesGiveTheChordTypeOfTheirShortName)
{
    struct Case
    {
        QString typed, stored;
        int16_t type;
    };
    // The type of "maj7" from the loaded table; the cases expect 0 for a name the table does not
    // hold.
    const int16_t maj7 = data.filer.ChrdTypeByStr(QStringLiteral("maj7"));
    ASSERT_GT(maj7, 0);
    // Matching ignores case and surrounding spaces; the stored description keeps the typed case
    // but not the spaces, and is cut to 8 characters.
    const Case cases[] = {{"MAJ7", "MAJ7", maj7},
                          {" Maj7 ", "Maj7", maj7},
                          {"zork", "zork", 0},
                          {"abcdefghijk", "abcdefgh", 0}}; // at most 8 characters
    int slot = 0;
    for (const Case &c : cases) {
        model->Load();
        model->ShowForm(false, false, false);
        // Root index 3 is note class 4, which every case expects as RootNote.
        model->setCmbRootIndex(3); // C
        model->setTxtName(c.typed);
        ASSERT_EQ(model->ok(), AnonChordsModel::OkResult::Closed);
        ++slot;
        // Each OK stores a new slot because the host pointer stays 0.
        ASSERT_EQ(chords->Count(), slot);
        const clsChord *stored = chords->slot(slot);
        EXPECT_EQ(stored->Description(), c.stored);
        EXPECT_EQ(stored->ChordType, c.type) << c.typed.toStdString();
        EXPECT_EQ(stored->RootNote, 4);
        EXPECT_FALSE(model->isLoaded());
        // Puts the selection back on the base (0) before the next case.
        chords->setSelection(0);
    }
}

TEST_F(AnonChordsTest, CancelGivesTheStoredChordBackItsTiming)
{
    storeChordWithMelody();
    const std::vector<Bar> before = slotTiming(1);
    model->Load();
    model->ShowForm(true, true, false);
    EXPECT_EQ(model->currentTab(), 1);
    model->selectBar(1);
    // Down and Left on bar 1 change slot 1's timing at once, before any OK.
    model->arrowKey(Key::Down);
    model->arrowKey(Key::Left);
    EXPECT_NE(slotTiming(1), before); // the keys change the stored chord's own melody
    model->cancel();
    // Cancel restores every begin and duration, and the note count stays 3.
    EXPECT_EQ(slotTiming(1), before);
    EXPECT_EQ(chords->slot(1)->melody()->numberNotes(), 3);
    EXPECT_FALSE(model->isLoaded());
}

TEST_F(AnonChordsTest, OkGivesTheStoredChordTheEditedMelody)
{
    storeChordWithMelody();
    model->Load();
    model->ShowForm(true, true, false);
    EXPECT_EQ(model->tab0Caption(), chords->ChordLabel(true));
    model->selectBar(2);
    // Bar 2 starts at {480,240}: 240 − 45 = 195 snaps to 180, so {480,180} reaches slot 1.
    model->arrowKey(Key::Down);
    host.calls.clear();
    ASSERT_EQ(model->ok(), AnonChordsModel::OkResult::Closed);
    // Tab 0 was not shown: the chord itself is not stored again.
    EXPECT_FALSE(host.calls.join(',').contains("SaveSequenceChord"));
    EXPECT_EQ(slotTiming(1)[2], (Bar{480, 180}));
    EXPECT_EQ(chords->Count(), 1);
    // OK asks the host to turn on melody sequencing.
    EXPECT_TRUE(host.calls.contains("MelodySequence 1"));
}

TEST_F(AnonChordsTest, OkAfterTheFingeringsTabStoresOverTheEditedChord)
{
    storeChordWithMelody();
    model->Load();
    model->ShowForm(true, true, false);
    // Showing tab 0 sets picturesShown, which makes OK store the chord as well.
    model->setCurrentTab(0);
    EXPECT_TRUE(model->picturesShown());
    host.calls.clear();
    model->ok();
    // The caption is rewritten first, then the base is stored over slot 1 (known 1, pointer 1), so
    // the chord count stays 1.
    EXPECT_EQ(host.calls.first(), "WriteNotes 0");
    EXPECT_TRUE(host.calls.contains("SaveSequenceChord 1 1"));
    EXPECT_EQ(chords->Count(), 1);
}

TEST_F(AnonChordsTest, LoadAndUnloadTalkToTheHostOnce)
{
    host.lstMainSelected = true;
    model->Load();
    model->ShowForm(true, false, false);
    EXPECT_FALSE(host.strumPractice);
    model->setCurrentTab(1);
    model->setCurrentTab(0);
    model->pictureClicked(3);
    host.remoteScroll = true;
    model->picturesScrolled();
    host.remoteScroll = false;
    model->picturesScrolled();
    model->Unload();
    model->Unload(); // a second close does nothing
    // Load silences the output and opens the editor; ShowForm saves strum practice and turns it
    // off; the clicked picture is shown and played; a scroll while RemoteScroll is true asks for
    // nothing, the next one asks for ShowExperts 20; the first Unload silences, restores strum
    // practice, resets the tool and closes, and the second Unload adds nothing.
    EXPECT_EQ(host.calls,
              (QStringList{"SilenceOutput", "editorOpened", "StrumPracticeActive 0", "SelectAllChordButtons all",
                           "anonChordsActive 1", "SelectAllChordButtons all", "anonChordsActive 0",
                           "SelectAllChordButtons 3", "PlayOnce", "ShowExperts 20", "SilenceOutput",
                           "anonChordsActive 0", "StrumPracticeActive 1", "reset", "editorClosed"}));
    EXPECT_TRUE(host.strumPractice);
}

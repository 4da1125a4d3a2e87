// The Stored chords tool: showing stored chords across banks, deleting, flushing the chords the
// sequence does not use, and the reset of the working state when the last chord goes.
#include "storedchordclass.h"
#include "toolfixture.h"

#include <gtest/gtest.h>

namespace {

// Root numbers for C and G in the chord model's numbering.
constexpr int kC = 4, kG = 11;
// Frets for strings 1 to 6; -1 marks a string left out, which storeChord stores as fret 0 with
// mute -2.
const std::array<int, 6> kCShape{-1, 3, 2, 0, 1, 0};
const std::array<int, 6> kGShape{3, 2, 0, 0, 0, 3};

class StoredChordTest : public ::testing::Test
{
protected:
    StoredChordClass *stored() { return dynamic_cast<StoredChordClass *>(fx.tool()); }
    // n stored chords, alternately C and G major.
    void storeChords(int n)
    {
        // Odd i gives G and even i gives C, so slot 1 is C, slot 2 is G, and so on.
        for (int i = 0; i < n; ++i)
            fx.storeChord(i % 2 ? kG : kC, 0, i % 2 ? kGShape : kCShape);
    }
    void enter()
    {
        fx.enterTask(Task::Stored);
        ASSERT_NE(stored(), nullptr);
    }
    // A click on stored picture index as the main window handles it.
    void clickPicture(int index)
    {
        // Picture indexes start at 0 and slots start at 1, so index 1 is slot 2; the model pointer
        // and the window pointer are both set before the action, as the main window would do.
        fx.chords.setPointer(int16_t(index + 1));
        fx.window.pointer = int16_t(index + 1);
        fx.act(Action::StoredClick);
    }

    ToolFixture fx;
};

// Entering with chords stored must select slot 1, border picture 0, copy the chord into the
// working slot 0 and hold its frets on the fretboard.
TEST_F(StoredChordTest, EnteringShowsTheFirstStoredChord)
{
    storeChords(2);
    enter();
    const ToolScreenSetUp s = fx.window.setUp;
    EXPECT_TRUE(s.showDeleteAll && s.showDeleter && s.showBacker);
    EXPECT_FALSE(s.showSaver || s.showFoundList || s.chordChoice || s.rootChoice || s.chooserShown);
    EXPECT_TRUE(s.enableDeleteAll && s.enableDeleter && s.enableDeleteAllM && s.enableDeleteM);
    EXPECT_EQ(fx.window.captions["DeleteAll"], fx.text(225));
    EXPECT_EQ(fx.window.captions["Backer"], fx.text(126));
    EXPECT_FALSE(fx.window.fretboardEnabled);
    EXPECT_EQ(fx.window.pointer, 1);
    EXPECT_TRUE(fx.window.borders[0]);
    // The base holds the stored chord and the fretboard holds its strings.
    EXPECT_EQ(fx.chords.slot(0)->RootNote, kC);
    EXPECT_EQ(fx.chords.slot(0)->Frets(2), 3);
    EXPECT_EQ(fx.guitar->HeldMarker(2), fx.guitar->ShapeFromFretString(3, 2));
    EXPECT_TRUE(fx.window.calls.contains(QStringLiteral("WriteNotes 0")));
    EXPECT_TRUE(fx.panel().startsWith(fx.filer.Notes(kC).trimmed() + QLatin1Char(' ') + fx.filer.ShortName(0) +
                                      QStringLiteral(".  ") + fx.text(23)))
        << fx.panel().toStdString();
    EXPECT_EQ(fx.context.Expert().helpContext(), 40);
    EXPECT_FALSE(fx.window.enabled["Backer"]) << "no melody to edit";

    // Picture 1 is slot 2, which holds G major, so the working chord's root and the highlighted
    // border both move to it.
    clickPicture(1);
    EXPECT_EQ(fx.chords.slot(0)->RootNote, kG);
    EXPECT_FALSE(fx.window.borders[0]);
    EXPECT_TRUE(fx.window.borders[1]);
    EXPECT_EQ(fx.chords.OldSelection, 1);
}

struct BankCase
{
    int slot;
    int bank;
};

class StoredBankTest : public StoredChordTest, public ::testing::WithParamInterface<BankCase>
{
};

// All slots before the chosen one are freed, so exactly one chord is left; entering must point at
// that slot and switch to its bank: slot 15 still shows bank 1, while slot 16 shows bank 2.
TEST_P(StoredBankTest, TheFirstStoredChordsBankIsShown)
{
    const int slot = GetParam().slot;
    storeChords(slot);
    for (int k = 1; k < slot; ++k)
        fx.freeSlot(k);
    ASSERT_EQ(fx.chords.Count(), 1);
    enter();
    EXPECT_EQ(fx.window.pointer, slot);
    EXPECT_EQ(fx.chords.BankNumber(), GetParam().bank);
    EXPECT_TRUE(fx.window.calls.contains(QStringLiteral("bank %1").arg(GetParam().bank)));
    EXPECT_TRUE(fx.window.borders[slot - 1]);
}

INSTANTIATE_TEST_SUITE_P(Slots, StoredBankTest, ::testing::Values(BankCase{15, 1}, BankCase{16, 2}),
                         [](const auto &info) { return "Slot" + std::to_string(info.param.slot); });

struct DeleteCase
{
    int slot;
    const char *picture;
};

class StoredDeleteTest : public StoredChordTest, public ::testing::WithParamInterface<DeleteCase>
{
};

TEST_P(StoredDeleteTest, DeletingRemovesThePictureAndTheChord)
{
    storeChords(3);
    enter();
    clickPicture(GetParam().slot - 1);
    // Clearing the recorded calls keeps only those made by Delete for the checks below.
    fx.window.calls.clear();
    fx.act(Action::Delete);
    // Slot 1 is expected to hide picture 0, and slot 2 to unload picture 1.
    EXPECT_TRUE(fx.window.calls.contains(QLatin1String(GetParam().picture))) << fx.window.calls.join(',').toStdString();
    EXPECT_TRUE(fx.window.calls.contains(QStringLiteral("RemoveChord %1").arg(GetParam().slot)));
    EXPECT_EQ(fx.chords.Count(), 2);
    // An empty description is how these tests recognise a freed slot.
    EXPECT_TRUE(fx.chords.slot(GetParam().slot)->Description().isEmpty());
    EXPECT_FALSE(fx.window.enabled["Deleter"]);
    EXPECT_FALSE(fx.window.enabled["DeleteM"]);
    EXPECT_EQ(fx.window.pointer, 0) << "the pointer no longer names a freed slot";
    EXPECT_TRUE(fx.panel().startsWith(fx.text(36))) << "rolling on with the tips";
    EXPECT_EQ(fx.context.CurrentTask, Task::Stored);

    // Deleting again with nothing selected deletes nothing more.
    fx.act(Action::Delete);
    EXPECT_EQ(fx.chords.Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Slots, StoredDeleteTest,
                         ::testing::Values(DeleteCase{1, "hide picture 0"}, DeleteCase{2, "unload picture 1"}),
                         [](const auto &info) { return "Slot" + std::to_string(info.param.slot); });

// The sequence cells hold slot numbers; slots 1, 2 and 3 all appear, so a flush removes nothing.
TEST_F(StoredChordTest, FlushKeepsEveryChordTheSequenceUses)
{
    storeChords(3);
    fx.window.sequence = {1, 2, 3, 2};
    enter();
    fx.act(Action::FlushOrInsert);
    EXPECT_EQ(fx.chords.Count(), 3);
    EXPECT_FALSE(fx.window.calls.filter(QStringLiteral("RemoveChord")).size());
    EXPECT_EQ(fx.context.CurrentTask, Task::Stored);
}

// Slot 2 is already free and the sequence uses only slot 3, so the flush removes slots 1 and 4:
// two RemoveChord calls leave 4 − 1 − 2 = 1 chord.
TEST_F(StoredChordTest, FlushDeletesOnlyUnusedChordsAndPassesOverFreeSlots)
{
    storeChords(4);
    fx.freeSlot(2);
    fx.window.sequence = {3, 3};
    enter();
    fx.act(Action::FlushOrInsert);
    EXPECT_EQ(fx.chords.Count(), 1);
    EXPECT_FALSE(fx.chords.slot(3)->Description().isEmpty());
    for (int k : {1, 2, 4})
        EXPECT_TRUE(fx.chords.slot(k)->Description().isEmpty()) << k;
    EXPECT_EQ(fx.window.calls.filter(QStringLiteral("RemoveChord")).size(), 2) << "slot 2 was free already";
    EXPECT_EQ(fx.context.CurrentTask, Task::Stored);
}

TEST_F(StoredChordTest, FlushingEveryChordResetsTheWorkingState)
{
    storeChords(3);
    fx.freeSlot(2);
    // A state the reset undoes: spelling, transposition, melody mode, scale, the root and type.
    fx.chords.KeySharpOrFlat(1);
    // The note name under the flat spelling is kept so the test can check below that the reset
    // changes it.
    const QString flat = fx.filer.Notes(2);
    fx.chords.Transposition = 14;
    fx.chords.setMelodyInChord(true);
    fx.chords.ScaleType = 3;
    fx.window.melodyMode = 1;
    enter();
    // Two chords are left and the sequence is empty, so every cell reads 0 and the flush deletes
    // both, which resets the working state.
    fx.act(Action::FlushOrInsert);
    // Returned safely although the tool was released by the switch to Library chords.
    EXPECT_EQ(fx.chords.Count(), 0);
    EXPECT_EQ(fx.chords.LastChord(), 0);
    EXPECT_EQ(fx.context.CurrentTask, Task::Library);
    EXPECT_EQ(fx.tool(), nullptr);
    EXPECT_EQ(fx.context.ActionCode, Action::None);
    EXPECT_EQ(fx.chords.Selection(), 0);
    EXPECT_EQ(fx.chords.Root(), 1);
    EXPECT_EQ(fx.chords.ChordType(), 0);
    EXPECT_EQ(fx.chords.SelectedRoot, 1);
    EXPECT_EQ(fx.chords.Transposition, 12);
    EXPECT_EQ(fx.chords.ScaleType, 0);
    EXPECT_FALSE(fx.chords.leadNotes());
    EXPECT_FALSE(fx.chords.MelodyInChord());
    EXPECT_EQ(fx.chords.NoteSpelling(1), 0);
    EXPECT_NE(fx.filer.Notes(2), flat);
    EXPECT_EQ(fx.filer.Notes(2), fx.text(511)) << "the first spelling of A sharp / B flat";
    EXPECT_EQ(fx.window.melodyMode, 0);
    const QStringList &calls = fx.window.calls;
    for (const char *step :
         {"releaseSequenceAndPlayer", "reloadMidiSettings", "tempo 0.384", "resetRootChoice", "refreshTuningLabels", "releaseGuitarTuning",
          "chooseTask 1", "fileChoice 0", "help 1", "resetScaleChoice", "releasePracticeButton"})
        EXPECT_TRUE(calls.contains(QLatin1String(step))) << step;
    // The sequence and the player must be released before the task is chosen again.
    EXPECT_LT(calls.indexOf(QStringLiteral("releaseSequenceAndPlayer")), calls.indexOf(QStringLiteral("chooseTask 1")));

    // A chord stored afterwards goes to slot 1 again.
    EXPECT_EQ(fx.storeChord(kC, 0, kCShape), 1);
}

TEST_F(StoredChordTest, NoTaskSwitchWhileASongFileIsOpened)
{
    storeChords(1);
    enter();
    // While a song file is loading, deleting the last chord still resets the working state but
    // must not switch tasks.
    fx.context.FileLoading = true;
    fx.act(Action::Delete);
    EXPECT_EQ(fx.chords.Count(), 0);
    EXPECT_EQ(fx.context.CurrentTask, Task::Stored);
    EXPECT_FALSE(fx.window.calls.contains(QStringLiteral("chooseTask 1")));
    EXPECT_TRUE(fx.window.calls.contains(QStringLiteral("releaseSequenceAndPlayer")));
}

TEST_F(StoredChordTest, DeletingTheLastChordResetsTheWorkingState)
{
    storeChords(1);
    enter();
    fx.act(Action::Delete);
    EXPECT_EQ(fx.chords.Count(), 0);
    EXPECT_EQ(fx.context.CurrentTask, Task::Library);
}

TEST_F(StoredChordTest, EditMelodyOnlyForAChordWithMelody)
{
    storeChords(2);
    // Slot 2 gets a melody of two notes.
    fx.chords.setSelection(2);
    auto melody = std::make_shared<clsNotes>();
    melody->AddNote(40, true);
    melody->AddNote(44, true);
    fx.chords.putMelodyNotes(melody);
    fx.chords.setSelection(0);
    enter();
    EXPECT_FALSE(fx.window.enabled["Backer"]);
    EXPECT_FALSE(fx.window.enabled["RestartM"]);
    clickPicture(1);
    EXPECT_TRUE(fx.window.enabled["Backer"]);
    EXPECT_TRUE(fx.window.enabled["RestartM"]);

    // Edit melody opens the editor on the stored chord's melody; the set-up after it keeps the
    // button for the chord shown.
    fx.act(Action::Restart);
    EXPECT_TRUE(fx.window.calls.contains(QStringLiteral("showAnonChords 1 1 0")));
    ASSERT_TRUE(fx.window.editor);
    EXPECT_EQ(fx.window.editor->bars().size(), 2u);
    // Cancelling must leave the stored melody with both notes and keep the button enabled for the
    // chord shown.
    fx.window.editor->cancel();
    EXPECT_TRUE(fx.window.enabled["Backer"]);
    EXPECT_EQ(fx.chords.slot(2)->melody()->numberNotes(), 2);

    // Picture 0 is slot 1, which has no melody, so the button is disabled again.
    clickPicture(0);
    EXPECT_FALSE(fx.window.enabled["Backer"]);
}

TEST_F(StoredChordTest, StoreSavesTheSong)
{
    storeChords(1);
    enter();
    // In this task, Store saves the song and starts the panel with text 288.
    fx.act(Action::Store);
    EXPECT_TRUE(fx.window.calls.contains(QStringLiteral("saveSong")));
    EXPECT_TRUE(fx.panel().startsWith(fx.text(288)));
}

TEST_F(StoredChordTest, FretboardClicksAreIgnored)
{
    storeChords(1);
    enter();
    const int16_t before = fx.chords.Mute(1);
    const Guitar::Shape m = fx.guitar->Shape2(fx.guitar->ShapeFromFretString(3, 1));
    const QPointF p = fx.guitar->layout()->toWindow(m.onWindow.centre());
    // The pointer over a marker must not count as clickable in this task, and a click must leave
    // the string's mute as it was.
    EXPECT_FALSE(fx.guitar->MouseMove(p.x(), p.y()));
    fx.guitar->MouseDown(true);
    EXPECT_EQ(fx.chords.Mute(1), before);
}

} // namespace

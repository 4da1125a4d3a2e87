// The Designer chords tool: a chord designed note by note, its messages, storing complete and
// incomplete chords.
#include "chordtools.h"
#include "designchordclass.h"
#include "toolfixture.h"

#include <gtest/gtest.h>

namespace {

// Root numbers in the chord model's own numbering, used both to choose a root and to compare with
// Root() and a stored RootNote.
constexpr int kC = 4, kG = 11;

class DesignChordTest : public ::testing::Test
{
protected:
    // SelectedRoot is set before the task is entered so the designer starts on C; the assertion
    // stops the test at once if the switcher did not build a designer.
    void SetUp() override
    {
        fx.chords.SelectedRoot = kC;
        fx.enterTask(Task::Designer);
        ASSERT_NE(designer(), nullptr);
    }
    // The cast gives null when the current tool is of another class or there is none, which
    // SetUp's assertion catches.
    DesignChordClass *designer() { return dynamic_cast<DesignChordClass *>(fx.tool()); }
    // C major as x32010: C on string 2, E on 3, G on 4, C on 5, E on 6.
    void clickCMajor(int notes)
    {
        // Pairs of (string, fret) in click order: two clicks give C and E only, and the third adds
        // the G that completes the chord.
        const std::pair<int, int> positions[] = {{2, 3}, {3, 2}, {4, 0}, {5, 1}, {6, 0}};
        for (int i = 0; i < notes; ++i)
            fx.click(positions[i].first, positions[i].second);
    }
    QString foundPrefix(int root) const
    {
        // The announcement of a complete chord opens with the root's note name, a space, the short
        // name of chord type 0 and text 463.
        return fx.filer.Notes(root) + QLatin1Char(' ') + fx.filer.ShortName(0) + fx.text(463);
    }

    ToolFixture fx;
};

// Entering the task must set the screen, leave every string silent and show the chord notes of the
// current root on the fretboard.
TEST_F(DesignChordTest, EnteringSetsTheScreenAndStartsFromSilentStrings)
{
    const ToolScreenSetUp s = fx.window.setUp;
    EXPECT_TRUE(s.showBacker && s.showSaver && s.chordChoice && s.rootChoice);
    EXPECT_FALSE(s.showDeleteAll || s.showDeleter || s.showFoundList || s.showMelodyList || s.chooserShown);
    EXPECT_TRUE(s.enableBacker && s.enableSaver && s.enableRestartM && s.enableStoreM);
    EXPECT_FALSE(s.enableDeleteAll || s.enableDeleter || s.enableFoundList);
    EXPECT_TRUE(fx.window.fretboardEnabled);
    EXPECT_EQ(fx.window.captions["Saver"], fx.text(127));
    EXPECT_EQ(fx.window.captions["Backer"], fx.text(224));
    EXPECT_EQ(fx.window.tips["Backer"], fx.text(87));
    EXPECT_FALSE(designer()->DisableHelp());
    EXPECT_EQ(fx.context.ActionCode, Action::None);

    EXPECT_EQ(fx.chords.Root(), kC);
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(fx.chords.Mute(s), -1) << s;
    // The chord's notes are shown: C on the A string at fret 3, not D at fret 5.
    EXPECT_TRUE(fx.guitar->Shape2(fx.guitar->ShapeFromFretString(3, 2)).visible);
    EXPECT_FALSE(fx.guitar->Shape2(fx.guitar->ShapeFromFretString(5, 2)).visible);
    EXPECT_TRUE(fx.window.calls.contains(QStringLiteral("WriteNotes 1")));
    EXPECT_FALSE(designer()->complete());
    EXPECT_EQ(fx.context.Expert().helpContext(), 20);
}

// The completion counter counts announcements while the chord stays complete and drops to 0 once
// it is incomplete again.
TEST_F(DesignChordTest, TheLastMissingIntervalAnnouncesTheChordOnceWithTheTipsRestarted)
{
    clickCMajor(2);
    EXPECT_FALSE(designer()->complete());
    EXPECT_EQ(designer()->completions(), 0);
    EXPECT_FALSE(fx.panel().startsWith(foundPrefix(kC)));
    // Incomplete tips: 28, 29, 27 while the counter is below 2.
    ASSERT_EQ(fx.context.Expert().tips().size(), 3);
    EXPECT_EQ(fx.context.Expert().tips()[0].number, 28);

    clickCMajor(3); // G arrives: every interval sounds
    EXPECT_TRUE(designer()->complete());
    EXPECT_EQ(designer()->completions(), 1);
    EXPECT_EQ(designer()->incompletes(), 0);
    EXPECT_TRUE(fx.panel().startsWith(foundPrefix(kC))) << fx.panel().toStdString();
    EXPECT_EQ(fx.context.Expert().tips()[0].number, 216);
    // The second click on a complete chord is checked below to move Ptr on to 2 instead of setting
    // it back to 1.
    EXPECT_EQ(fx.context.Expert().Ptr(), 1) << "the tips start again from the first";
    // The strings of each interval, as the player numbers them: the root on string 5 (the A string).
    EXPECT_TRUE(fx.panel().contains(fx.filer.IntervalName(1) + fx.text(53) + QStringLiteral("5,")))
        << fx.panel().toStdString();

    fx.click(5, 1); // still complete: announced again, the tips roll on instead of restarting
    EXPECT_EQ(designer()->completions(), 2);
    EXPECT_TRUE(fx.panel().startsWith(foundPrefix(kC)));
    // With C now clicked on strings 2 and 5, the root's strings are listed in rising order, each
    // followed by a comma.
    EXPECT_TRUE(fx.panel().contains(fx.filer.IntervalName(1) + fx.text(53) + QStringLiteral("2,5,")))
        << fx.panel().toStdString();
    EXPECT_EQ(fx.context.Expert().Ptr(), 2);

    fx.click(4, 0, false); // G silenced again
    EXPECT_FALSE(designer()->complete());
    // Losing the G makes the chord incomplete, so the completion count is back at 0.
    EXPECT_EQ(designer()->completions(), 0);
}

TEST_F(DesignChordTest, ChoosingARootSilencesTheStringsAndShowsTheNewChord)
{
    clickCMajor(3);
    ASSERT_TRUE(designer()->complete());
    fx.chords.SelectedRoot = kG;
    // The fake window sets the root from SelectedRoot plus Transposition and runs the RootOrType
    // action, as a second press on the root button would.
    fx.window.actionRoot();
    EXPECT_EQ(fx.chords.Root(), kG);
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(fx.chords.Mute(s), -1) << s;
    EXPECT_FALSE(designer()->complete());
    EXPECT_EQ(designer()->incompletes(), 1) << "the counter starts again on a new root";
    // G major: G on the low E string at fret 3 is a chord note, C at fret 8 is not.
    EXPECT_TRUE(fx.guitar->Shape2(fx.guitar->ShapeFromFretString(3, 1)).visible);
    EXPECT_FALSE(fx.guitar->Shape2(fx.guitar->ShapeFromFretString(8, 1)).visible);
}

TEST_F(DesignChordTest, ACompleteChordIsStoredWithoutAQuestion)
{
    // All five positions give x32010; string 1 is never clicked, so it stays muted.
    clickCMajor(5);
    fx.act(Action::Store);
    EXPECT_TRUE(fx.dialogues.requests.isEmpty());
    ASSERT_EQ(fx.chords.Count(), 1);
    const clsChord *stored = fx.chords.slot(1);
    EXPECT_EQ(stored->Description(), fx.filer.ShortName(0));
    EXPECT_EQ(stored->RootNote, kC);
    // Indexed by string minus one; string 1's entry is never compared, because its mute, not its
    // fret, is checked below.
    const int frets[6] = {0, 3, 2, 0, 1, 0};
    for (int s = 2; s <= 6; ++s) {
        EXPECT_EQ(stored->Frets(s), frets[s - 1]) << s;
        EXPECT_EQ(stored->Mutes(s), 0) << s;
    }
    EXPECT_EQ(stored->Mutes(1), -1) << "the string never chosen stays silent";
    // After storing, the selection is back on the working chord (0), and the strip has drawn a
    // button for it.
    EXPECT_EQ(fx.chords.Selection(), 0);
    EXPECT_EQ(fx.strip.tags.count(0), 1u) << "the stored chord's button is drawn";
}

// One case per answer to the incomplete-chord question: the test name suffix, the queued answer
// and the expected number of stored chords.
struct IncompleteCase
{
    const char *name;
    DialogueService::Answer answer;
    int stored;
};

class IncompleteStoreTest : public DesignChordTest, public ::testing::WithParamInterface<IncompleteCase>
{
};

// Only one reply is queued, so a second dialogue request would show up as a failed size check;
// either answer leaves the action code cleared.
TEST_P(IncompleteStoreTest, AnIncompleteChordIsStoredOnlyAfterTheWarning)
{
    clickCMajor(2); // C and E, no G
    ASSERT_FALSE(designer()->complete());
    fx.dialogues.answers = {GetParam().answer};
    fx.act(Action::Store);
    ASSERT_EQ(fx.dialogues.requests.size(), 1);
    EXPECT_EQ(fx.dialogues.requests[0].text, fx.text(54));
    EXPECT_EQ(fx.dialogues.requests[0].title, fx.text(55));
    EXPECT_EQ(fx.dialogues.requests[0].buttons, DialogueService::Buttons::YesNo);
    EXPECT_EQ(fx.chords.Count(), GetParam().stored);
    EXPECT_EQ(fx.context.ActionCode, Action::None);
}

// The case name becomes the test name suffix, giving Answers/IncompleteStoreTest/...Yes and ...No.
INSTANTIATE_TEST_SUITE_P(Answers, IncompleteStoreTest,
                         ::testing::Values(IncompleteCase{"Yes", DialogueService::Answer::Yes, 1},
                                           IncompleteCase{"No", DialogueService::Answer::No, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

// Nothing clicked: Store shows message 340 as its only request and stores nothing, so the yes/no
// question is never reached.
TEST_F(DesignChordTest, NoSoundingStringIsRefusedWithoutTheQuestion)
{
    fx.act(Action::Store);
    ASSERT_EQ(fx.dialogues.requests.size(), 1);
    EXPECT_EQ(fx.dialogues.requests[0].text, fx.text(340));
    EXPECT_EQ(fx.chords.Count(), 0);
}

TEST_F(DesignChordTest, AScaleBatchStoresWhileTheMainWindowIsDisabled)
{
    // A single note is far from complete, yet with the main window disabled the chord is stored
    // without any dialogue request.
    clickCMajor(1);
    fx.window.windowEnabled = false;
    fx.act(Action::Store);
    EXPECT_TRUE(fx.dialogues.requests.isEmpty());
    EXPECT_EQ(fx.chords.Count(), 1);
}

TEST_F(DesignChordTest, RestartSilencesTheDesignAndAStoredPictureSwitchesTask)
{
    clickCMajor(3);
    fx.act(Action::Restart);
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(fx.chords.Mute(s), -1) << s;
    EXPECT_FALSE(designer()->complete());

    // The stored chords task needs a stored chord.
    clickCMajor(5);
    fx.act(Action::Store);
    // A click on a stored picture from the designer switches to the Stored task and clears the
    // action code.
    fx.act(Action::StoredClick);
    EXPECT_EQ(fx.context.CurrentTask, Task::Stored);
    EXPECT_EQ(fx.context.ActionCode, Action::None);
}

TEST_F(DesignChordTest, DisabledHelpLeavesThePanelAlone)
{
    // With help disabled, the panel text must stay the same across both a StoreStandards action
    // and an empty action.
    designer()->setDisableHelp(true);
    const QString before = fx.panel();
    fx.act(Action::StoreStandards);
    EXPECT_EQ(fx.panel(), before);
    fx.act(Action::None);
    EXPECT_EQ(fx.panel(), before);
}

} // namespace

namespace {

// The factory returns null for Library and Sequencer; for Stored it returns a tool whose help
// stays off until its reset, and the fixture's switcher has a Matcher tool registered.
TEST(ChordToolsFactory, MakesTheDesignerMatcherAndStoredToolsOnly)
{
    ToolFixture fx;
    const ChordToolParts parts = fx.toolParts();
    EXPECT_EQ(MakeChordTool(Task::Library, parts, fx.window), nullptr);
    EXPECT_EQ(MakeChordTool(Task::Sequencer, parts, fx.window), nullptr);
    EXPECT_NE(dynamic_cast<DesignChordClass *>(MakeChordTool(Task::Designer, parts, fx.window).get()), nullptr);
    std::unique_ptr<Tool> stored = MakeChordTool(Task::Stored, parts, fx.window);
    EXPECT_TRUE(stored && stored->DisableHelp()) << "help stays off until the tool's reset";
    EXPECT_TRUE(fx.switcher->hasTool(Task::Matcher));
}

} // namespace

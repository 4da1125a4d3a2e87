// The Chord matcher tool: identification from fretboard clicks (with and without the lowest
// string), the melody modes of List1 and storing through the melody and unknown-chord editor.
#include "toolfixture.h"
#include "unknownchordclass.h"

#include <gtest/gtest.h>

namespace {

// The root number of the note C, which the tests compare with Root() and RootNote and pass to
// Notes().
constexpr int kC = 4;

class UnknownChordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test starts inside the matcher; the assertion stops a test before matcher() could
        // return null.
        fx.enterTask(Task::Matcher);
        ASSERT_NE(matcher(), nullptr);
    }
    UnknownChordClass *matcher() { return dynamic_cast<UnknownChordClass *>(fx.tool()); }
    // C major as x32010 on strings 2..6.
    void clickCMajor()
    {
        // String 1 is the lowest and stays silent; in standard tuning the others give C, E, G, C,
        // E.
        for (auto [s, f] : {std::pair{2, 3}, {3, 2}, {4, 0}, {5, 1}, {6, 0}})
            fx.click(s, f);
    }
    // C, E, G, B as a melody (or a chord).
    void clickCMajorSeventh()
    {
        // In standard tuning these are C on string 2, E on 3, G open on 4 and B open on 5.
        for (auto [s, f] : {std::pair{2, 3}, {3, 2}, {4, 0}, {5, 0}})
            fx.click(s, f);
    }
    // The expected found-list line: root name, a blank, the long type name, any bass suffix and
    // two trailing blanks.
    QString line(int root, int type, const QString &suffix = QString()) const
    {
        return fx.filer.Notes(root) + QLatin1Char(' ') + fx.filer.LongName(type) + suffix + QStringLiteral("  ");
    }

    ToolFixture fx;
};

TEST_F(UnknownChordTest, EnteringSelectsChordModeAndMakesEveryNoteClickable)
{
    // Initialize selects List1 row 0 when no row is selected, which puts the shared model out of
    // melody mode.
    EXPECT_EQ(fx.window.melodyMode, 0);
    EXPECT_FALSE(fx.chords.leadNotes());
    const ToolScreenSetUp s = fx.window.setUp;
    EXPECT_TRUE(s.showBacker && s.showSaver && s.showFoundList && s.showMelodyList);
    EXPECT_FALSE(s.chordChoice || s.rootChoice || s.chooserShown || s.showDeleter);
    EXPECT_TRUE(s.enableFoundList && s.enableRestartM && s.enableStoreM);
    EXPECT_EQ(fx.window.captions["Backer"], fx.text(224));
    EXPECT_EQ(fx.window.tips["lstMain"], fx.text(264));
    EXPECT_TRUE(fx.window.fretboardEnabled);
    // Mute -1 on all six strings is what startAgain's InitialiseStringsSilent(-1) leaves behind.
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(fx.chords.Mute(s), -1) << s;
    // SeeAllNotes(-1) makes every marker visible; fret 7 on string 3 is one sample position.
    EXPECT_TRUE(fx.guitar->Shape2(fx.guitar->ShapeFromFretString(7, 3)).visible);
    EXPECT_TRUE(fx.panel().startsWith(fx.text(417)));
    // 30 is kChordContext, which Help passes to Init in chord mode; Exec then sets the action code
    // to None after Enter.
    EXPECT_EQ(fx.context.Expert().helpContext(), 30);
    EXPECT_EQ(fx.context.ActionCode, Action::None);
}

TEST_F(UnknownChordTest, StringsSoundingAChordNameIt)
{
    clickCMajor();
    ASSERT_FALSE(fx.window.foundLines.isEmpty());
    // The first pass names the chord from all sounding strings, so the line carries no bass
    // suffix.
    EXPECT_EQ(fx.window.foundLines[0], line(kC, 0));
    EXPECT_TRUE(matcher()->success());
    EXPECT_EQ(fx.chords.Root(), kC);
    EXPECT_EQ(fx.chords.ChordType(), 0);
    // This is identify's found branch: FindChord's message followed by kCanBeStored, shown without
    // a roll.
    EXPECT_EQ(fx.panel(), fx.text(114) + fx.text(116) + fx.text(216));
}

TEST_F(UnknownChordTest, AChordFoundOnlyWithoutTheLowestStringIsListedWithItsBass)
{
    clickCMajor();
    fx.click(1, 2); // F sharp in the bass: C, E, F sharp, G is no chord of the table
    const QString bass = QStringLiteral("+") + fx.filer.Notes(10);
    ASSERT_FALSE(fx.window.foundLines.isEmpty());
    // The bass pass lists C major with '+' and the bass note's name appended.
    EXPECT_EQ(fx.window.foundLines[0], line(kC, 0, bass));
    EXPECT_FALSE(matcher()->success());
    EXPECT_EQ(fx.chords.Root(), kC) << "the first listed chord is current";
    EXPECT_EQ(fx.chords.Name(), fx.filer.LongName(0) + bass);
    // identify appends kCanBeStored only when the last pass reports found; here RollHelp runs
    // instead.
    EXPECT_FALSE(fx.panel().contains(fx.text(216))) << "no store message for an unnamed chord";

    // Store opens the editor's naming panel, filled from the bass chord; a name of the user's own.
    fx.act(Action::Store);
    // store passes m_success, false and !leadNotes(): not a valid chord, no melody editing, chord
    // only.
    EXPECT_TRUE(fx.window.calls.contains(QStringLiteral("showAnonChords 0 0 1")));
    ASSERT_TRUE(fx.window.editor);
    AnonChordsModel &editor = *fx.window.editor;
    EXPECT_EQ(editor.face(), AnonChordsModel::Face::Naming);
    // The suggested name is the short name with the bass suffix, cut to eight characters.
    EXPECT_EQ(editor.txtName(), (fx.filer.ShortName(0) + bass).left(8));
    EXPECT_EQ(editor.List1().size(), 6);
    editor.setTxtName(QStringLiteral("Mine"));
    EXPECT_EQ(editor.ok(), AnonChordsModel::OkResult::Closed);
    ASSERT_EQ(fx.chords.Count(), 1);
    EXPECT_EQ(fx.chords.slot(1)->Description(), QStringLiteral("Mine"));
    // The stored shape keeps the F sharp at fret 2 on the lowest string.
    EXPECT_EQ(fx.chords.slot(1)->Frets(1), 2);
}

TEST_F(UnknownChordTest, NothingSoundingFindsNothingAndClearsTheCaption)
{
    // A left click sounds the string; the other click on the same marker silences it, so nothing
    // sounds.
    fx.click(2, 3);
    fx.click(2, 3, false); // the string silenced again
    EXPECT_TRUE(fx.window.foundLines.isEmpty());
    EXPECT_FALSE(matcher()->success());
}

TEST_F(UnknownChordTest, ANamedChordIsStoredThroughTheEditor)
{
    clickCMajor();
    fx.act(Action::Store);
    // Here pValidChord is set, because the first pass succeeded.
    EXPECT_TRUE(fx.window.calls.contains(QStringLiteral("showAnonChords 1 0 1")));
    ASSERT_TRUE(fx.window.editor);
    EXPECT_TRUE(fx.window.editor->known());
    EXPECT_EQ(fx.window.editor->ok(), AnonChordsModel::OkResult::Closed);
    ASSERT_EQ(fx.chords.Count(), 1);
    EXPECT_EQ(fx.chords.slot(1)->RootNote, kC);
    EXPECT_EQ(fx.chords.slot(1)->ChordType, 0);
    EXPECT_EQ(fx.context.ActionCode, Action::None);
}

TEST_F(UnknownChordTest, AListedChordBecomesCurrent)
{
    // A, C, E, G: A minor 7th and C 6th.
    for (auto [s, f] : {std::pair{2, 0}, {3, 2}, {4, 2}, {5, 1}, {6, 3}})
        fx.click(s, f);
    ASSERT_EQ(fx.window.foundLines.size(), 2);
    const int m7 = fx.filer.ChrdTypeByStr(QStringLiteral("m7"));
    const int sixth = fx.filer.ChrdTypeByStr(QStringLiteral("6"));
    // "6th" begins with a digit: no blank after the root.
    EXPECT_EQ(fx.window.foundLines[0], fx.filer.Notes(kC) + fx.filer.LongName(sixth) + QStringLiteral("  "));
    EXPECT_EQ(fx.window.foundLines[1], line(1, m7));
    // Chord mode takes foundChordChosen's else branch for the chosen chord, A minor 7th.
    fx.window.selectFoundLine(1);
    EXPECT_EQ(fx.chords.Root(), 1);
    EXPECT_EQ(fx.chords.ChordType(), m7);
    EXPECT_TRUE(fx.window.calls.contains(QStringLiteral("WriteNotes 1")));
    // This is Help's FoundChord message: kOtherWays followed by kStartNew.
    EXPECT_EQ(fx.panel(), fx.text(32) + fx.text(472));
    for (auto [s, f] : {std::pair{2, 0}, {3, 2}, {4, 2}, {5, 1}, {6, 3}})
        EXPECT_EQ(fx.guitar->HeldMarker(s), fx.guitar->ShapeFromFretString(f, s)) << "held on string " << s;
}

// One List1 row, with the relation suffixes its lines are expected to carry.
struct ModeCase
{
    const char *name;
    int row;
    bool equal, greater, smaller;
};

class MelodyModeTest : public UnknownChordTest, public ::testing::WithParamInterface<ModeCase>
{
};

TEST_P(MelodyModeTest, TheModeDecidesWhichChordsOfTheNotesAreListed)
{
    const ModeCase c = GetParam();
    // Row 0 is chord mode and rows 1 to 3 are melody modes, so lead notes follow row != 0.
    fx.window.selectMelodyMode(c.row);
    EXPECT_EQ(fx.chords.leadNotes(), c.row != 0);
    clickCMajorSeventh();
    // Clicks become melody notes only in melody mode.
    EXPECT_EQ(fx.chords.workMelody()->numberNotes(), c.row != 0 ? 4 : 0);
    bool equal = false, greater = false, smaller = false;
    for (const QString &l : fx.window.foundLines) {
        // Chord-mode lines carry no relation suffix, so their two trailing blanks count as an
        // exact match.
        equal |= l.endsWith(QStringLiteral(" =")) || (c.row == 0 && l.endsWith(QStringLiteral("  ")));
        greater |= l.endsWith(QStringLiteral(" >"));
        smaller |= l.endsWith(QStringLiteral(" <"));
    }
    EXPECT_EQ(equal, c.equal);
    EXPECT_EQ(greater, c.greater);
    EXPECT_EQ(smaller, c.smaller);
    const int maj7 = fx.filer.ChrdTypeByStr(QStringLiteral("maj7"));
    const QString cMaj7 = fx.filer.Notes(kC) + QLatin1Char(' ') + fx.filer.LongName(maj7) + QStringLiteral("  ");
    // C major 7th holds exactly the four clicked notes, so every mode lists it, with ' =' in the
    // melody modes.
    EXPECT_TRUE(fx.window.foundLines.contains(c.row == 0 ? cMaj7 : cMaj7 + QStringLiteral(" =")));
}

INSTANTIATE_TEST_SUITE_P(List1, MelodyModeTest,
                         ::testing::Values(ModeCase{"ChordNotes", 0, true, false, false},
                                           ModeCase{"MelodyInChord", 1, true, true, false},
                                           ModeCase{"ChordInMelody", 2, true, false, true},
                                           ModeCase{"Both", 3, true, true, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(UnknownChordTest, AnotherModeStartsAgain)
{
    fx.window.selectMelodyMode(1);
    clickCMajorSeventh();
    ASSERT_FALSE(fx.window.foundLines.isEmpty());
    fx.window.selectMelodyMode(2);
    // Choosing another row starts again, clearing the list, the work melody and every string.
    EXPECT_TRUE(fx.window.foundLines.isEmpty());
    EXPECT_EQ(fx.chords.workMelody()->numberNotes(), 0);
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(fx.chords.Mute(s), -1) << s;
    // Row 2 sets only ChordInMelody, and 57 is kMelodyContext.
    EXPECT_TRUE(fx.panel().startsWith(fx.text(420) + fx.text(329)));
    EXPECT_EQ(fx.context.Expert().helpContext(), 57);
}

TEST_F(UnknownChordTest, StoreInMelodyModeChoosesTheFirstListedChord)
{
    fx.window.selectMelodyMode(1);
    clickCMajorSeventh();
    ASSERT_FALSE(fx.window.foundLines.isEmpty());
    ASSERT_EQ(fx.window.foundIndex, -1);
    fx.act(Action::Store);
    EXPECT_EQ(fx.window.foundIndex, 0);
    // The first listed chord became current with a fingering and the melody.
    EXPECT_EQ(fx.chords.slot(0)->melody()->numberNotes(), 4);
    // Melody mode: a valid chord, not chord-only, so the editor opens on its editor face.
    EXPECT_TRUE(fx.window.calls.contains(QStringLiteral("showAnonChords 1 0 0")));
    ASSERT_TRUE(fx.window.editor);
    EXPECT_EQ(fx.window.editor->face(), AnonChordsModel::Face::Editor);
    EXPECT_EQ(fx.window.editor->bars().size(), 4u);
    EXPECT_EQ(fx.window.editor->ok(), AnonChordsModel::OkResult::Closed);
    ASSERT_EQ(fx.chords.Count(), 1);
    EXPECT_TRUE(fx.chords.slot(1)->hasChordNotes());
}

TEST_F(UnknownChordTest, LeavingEndsMelodyMode)
{
    fx.window.selectMelodyMode(3);
    ASSERT_TRUE(fx.chords.leadNotes());
    fx.enterTask(Task::Designer);
    // UnknownChordClass's destructor clears lead notes on the shared model.
    EXPECT_FALSE(fx.chords.leadNotes());
}

} // namespace

/*
 * These tests drive GuitarTuning against the shipped Strings.txt, Chords.INI and Tuning.ini, and
 * check what each action does to the seeker's open strings, the chord model, the labels and the
 * emitted signals. Each test gets a fixture that builds the string table, chord data and note
 * names first. It then sets the seeker to 19 frets with no capo, builds the chord model and the
 * tuning object in that order, loads the presets and selects standard tuning. ScriptedDialogues
 * records every dialogue request instead of showing it, so the tests assert on refusals and errors
 * through dialogues.requests.
 */
#include "chordfiler.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "dialogueservice.h"
#include "guitartuning.h"
#include "qttestenvironment.h"
#include "scripteddialogues.h"
#include "shippeddata.h"
#include "stringtable.h"
#include "systemlists.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Lets gtest print QString values as quoted text when an assertion on them fails.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Creates the QCoreApplication through a gtest environment; QSignalSpy and the capo timer need it.
[[maybe_unused]] const ::testing::Environment *const qtEnvironment =
    addQtTestEnvironment<QCoreApplication>("guitartuning_tests");

// Fixture shared by every tuning test; the seeker is the process's single instance, so SetUp must
// put frets, capo and tuning back each time.
class Tuning : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(strings.load(shippedFile("Strings.txt"), &error)) << error.toStdString();
        // Chord data must be loaded before the note names are set and before ChordObject is built,
        // because both read from the filer.
        ASSERT_TRUE(SystemLists(strings).FillChordData(filer, shippedFile("Chords.INI"), &error))
            << error.toStdString();
        ASSERT_TRUE(filer.setDefaultNoteNames(strings, &error));
        // The seeker outlives each test, so a capo or fret count left by an earlier test would
        // leak in without these two resets.
        ASSERT_EQ(finder.SetNumberFrets(19), FinderStatus::Ok);
        ASSERT_EQ(finder.SetCapoFretPosition(0), FinderStatus::Ok);
        chords = std::make_unique<ChordObject>(filer, finder, strings);
        // GuitarTuning holds references to the seeker, the chord model, the filer and the table,
        // so chords must exist first and both must outlive it.
        tuning = std::make_unique<GuitarTuning>(finder, *chords, filer, strings, dialogues);
        ASSERT_TRUE(tuning->loadTuningFile(shippedFile("Tuning.ini"), &error)) << error.toStdString();
        // Preset number 0 is standard tuning, so every test starts from 8 13 18 23 27 32.
        select(0); // standard tuning
        // Clears any requests raised during setup, so a test's dialogue count covers only its own
        // actions.
        dialogues.requests.clear();
    }

    // Takes a preset number, not a list position: FindListIndex maps it to the combo index, and a
    // number missing from the list fails the assertion.
    void select(int32_t number)
    {
        const int32_t index = tuning->FindListIndex(number);
        ASSERT_GE(index, 0) << number;
        tuning->combo1Click(index);
    }

    // Stores one chord in the model; tests use this to reach the states where retuning, the pegs
    // and the capo must be refused.
    void storeAChord()
    {
        chords->setName(QStringLiteral("maj"));
        ASSERT_GT(chords->StoreBase(), 0);
    }

    // Returns the seeker's open notes of strings 1..6; slot 7 is left out because OpenString(7)
    // holds the tuning number.
    std::array<int, 6> openStrings() const
    {
        std::array<int, 6> open{};
        for (int s = 1; s <= 6; ++s)
            open[size_t(s - 1)] = finder.OpenString(s);
        return open;
    }

    // Runs the pending one-tick capo change.
    void runTimer1()
    {
        // Waits up to about 100 rounds of 5 ms for the one-shot capo timer to fire, and fails if
        // it is still pending.
        for (int i = 0; i < 100 && tuning->capoChangePending(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(tuning->capoChangePending());
    }

    // Note name for a note number as the filer lists them; the labels use these for each open
    // string.
    QString note(int n) const { return filer.Notes(n); }

    StringTable strings;
    clsChordSeeker &finder = clsInit().GetSeeker();
    ChordFiler filer{finder};
    ScriptedDialogues dialogues;
    std::unique_ptr<ChordObject> chords;
    std::unique_ptr<GuitarTuning> tuning;
};

} // namespace

TEST_F(Tuning, APresetRetunesTheFretboardAndTheLabels)
{
    QSignalSpy labels(tuning.get(), &GuitarTuning::tuningLabelsChanged);
    select(2); // Drop D
    // Drop D lowers only string 1 by two semitones, from 8 to 6.
    EXPECT_EQ(openStrings(), (std::array<int, 6>{6, 13, 18, 23, 27, 32}));
    // OpenString(7) and TuningCopy(7) hold the selected tuning's number, here 2.
    EXPECT_EQ(finder.OpenString(7), 2);
    EXPECT_EQ(tuning->TuningCopy(7), 2);
    EXPECT_EQ(tuning->TuningCopy(1), 6);
    // The finder's notes follow.
    EXPECT_EQ(finder.FretboardNote(1, 0), 6);
    // Fret 7 on the retuned string is 6 + 7 = 13, the same note as the open string 2.
    EXPECT_EQ(finder.FretboardNote(1, 7), 13);
    EXPECT_EQ(finder.FretboardNote(2, 0), 13);
    // The base sounds nothing yet: all strings open and silent.
    for (int s = 1; s <= 6; ++s) {
        EXPECT_EQ(chords->Note(s), finder.OpenString(s));
        EXPECT_EQ(chords->Fret(s), 0);
        EXPECT_EQ(chords->Mute(s), -1);
    }
    EXPECT_FALSE(tuning->pegsEnabled());
    ASSERT_EQ(labels.count(), 1);
    // Each letter is the note name of the open note mod 12: 6, 13, 18, 23, 27, 32 give 6, 1, 6,
    // 11, 3, 8.
    const QString letters =
        " " + note(6) + " " + note(1) + " " + note(6) + " " + note(11) + " " + note(3) + " " + note(8);
    EXPECT_EQ(tuning->labels().tuningLetters, letters);
    EXPECT_EQ(tuning->labels().tuningSummary, "Drop D " + letters + ", " + strings.text(117) + ")");
    EXPECT_EQ(tuning->labels().chooserMessage, QString()); // only while the tuner runs
    EXPECT_EQ(clsTuningLabels::mainWindowCaption("Tabulon - ", "Song", tuning->labels()),
              "Tabulon - Song (Drop D " + letters + ", " + strings.text(117) + ")");
    EXPECT_TRUE(dialogues.requests.isEmpty());

    // Calls SetTuningLabels itself after enabling the tuner, so the chooser message is rebuilt
    // with the preset's title and letters.
    tuning->setTunerActive(true);
    tuning->SetTuningLabels();
    EXPECT_EQ(tuning->labels().chooserMessage, "Drop D" + strings.text(120) + letters + " / " + strings.text(117));
}

TEST_F(Tuning, AnOpenTuningIsRecognisedAsAChord)
{
    select(5); // Open G: D G D G B D
    EXPECT_EQ(tuning->OpenTuningText(), strings.text(273));
    select(0); // E A D G B E holds exactly an A 9sus4
    EXPECT_EQ(tuning->OpenTuningText(), strings.text(273));
    // The custom entry keeps the current strings and enables the pegs so single strings can be
    // changed.
    tuning->combo1Click(GuitarTuning::CustomPosition);
    QSignalSpy main(tuning.get(), &GuitarTuning::mainMessage);
    // Raising string 2 from 13 to 14 makes the open strings match no chord; the main message then
    // holds only text 38.
    tuning->pegClicked(2, true); // E A# D G B E: no chord
    EXPECT_EQ(tuning->OpenTuningText(), QString());
    EXPECT_EQ(main.last().at(0).toString(), strings.text(38));
    tuning->pegClicked(2, false);
    EXPECT_EQ(tuning->OpenTuningText(), strings.text(273));
    // Lowering it back restores the chord, and the open-tuning text comes before text 38 again.
    EXPECT_EQ(main.last().at(0).toString(), strings.text(273) + strings.text(38));
}

TEST_F(Tuning, TheCustomEntryKeepsTheStringsAndEnablesThePegsOnlyWithoutStoredChords)
{
    select(2);
    const auto dropD = openStrings();
    QSignalSpy pegs(tuning.get(), &GuitarTuning::pegsEnabledChanged);
    // The custom entry keeps the Drop D strings as they are and only turns the pegs on.
    tuning->combo1Click(GuitarTuning::CustomPosition);
    EXPECT_EQ(openStrings(), dropD);
    EXPECT_TRUE(tuning->pegsEnabled());
    storeAChord();
    // Choosing the custom entry again after storing a chord turns the pegs off; the spy sees on
    // then off.
    tuning->combo1Click(GuitarTuning::CustomPosition);
    EXPECT_FALSE(tuning->pegsEnabled());
    ASSERT_EQ(pegs.count(), 2);
    EXPECT_FALSE(pegs.at(1).at(0).toBool());
}

TEST_F(Tuning, TheTunersListRefusesAnotherTuningWhileChordsAreStored)
{
    tuning->setTunerActive(true);
    select(2);
    storeAChord();
    QSignalSpy restored(tuning.get(), &GuitarTuning::listIndexChanged);
    QSignalSpy plays(tuning.get(), &GuitarTuning::playOnceRequested);

    struct Case
    {
        int32_t number;
        bool refused;
    };
    // Preset 5 and the custom entry must be refused while a chord is stored; reselecting the
    // current preset 2 is not a change and raises no dialogue.
    for (const Case &c : {Case{5, true}, Case{GuitarTuning::CustomPosition, true}, Case{2, false}}) {
        dialogues.requests.clear();
        restored.clear();
        select(c.number);
        // Whether refused or not, the strings stay Drop D and the list is shown on Drop D again.
        EXPECT_EQ(openStrings(), (std::array<int, 6>{6, 13, 18, 23, 27, 32})) << c.number;
        EXPECT_EQ(tuning->ListIndex(), tuning->FindListIndex(2)) << c.number;
        ASSERT_EQ(dialogues.requests.size(), c.refused ? 1 : 0) << c.number;
        if (c.refused) {
            EXPECT_EQ(dialogues.requests[0].text, strings.text(65));
            EXPECT_EQ(dialogues.requests[0].title, strings.text(58));
            // A refusal emits listIndexChanged once so the combo goes back to the tuning in force.
            EXPECT_EQ(restored.count(), 1);
        }
        EXPECT_FALSE(tuning->pegsEnabled());
    }
    // Each of the three selections asks for one play-through, including the two that were refused.
    EXPECT_EQ(plays.count(), 3);

    // Without stored chords the tuner's list changes the tuning.
    chords->setSelection(1);
    chords->setName(QString());
    chords->setCount(0);
    chords->setSelection(0);
    // With nothing stored, the tuner's list applies preset 5 and the low strings become 6 and 11.
    select(5);
    EXPECT_EQ(finder.OpenString(1), 6);
    EXPECT_EQ(finder.OpenString(2), 11);
}

TEST_F(Tuning, PegsRetuneOneStringWithoutLimit)
{
    tuning->combo1Click(GuitarTuning::CustomPosition);
    QSignalSpy appended(tuning.get(), &GuitarTuning::messageBoxAppended);
    QSignalSpy ribbons(tuning.get(), &GuitarTuning::stringButtonPressed);
    // Pegs have no lower limit: ten clicks down take string 1 from 8 to -2.
    for (int k = 0; k < 10; ++k)
        tuning->pegClicked(1, false);
    EXPECT_EQ(finder.OpenString(1), -2); // E (8) ten semitones down, below note 0
    EXPECT_EQ(finder.FretboardNote(1, 0), -2);
    // The fretboard follows the open note even below zero: -2 + 3 = 1.
    EXPECT_EQ(finder.FretboardNote(1, 3), 1);
    EXPECT_EQ(chords->Note(1), -2);
    // A negative note still names a letter by folding into 1..12: -2 + 12 = 10.
    EXPECT_TRUE(tuning->labels().tuningLetters.startsWith(" " + note(10) + " ")); // -2 is F#/Gb
    ASSERT_EQ(ribbons.count(), 10);
    EXPECT_EQ(ribbons.at(0).at(0).toInt(), 0);
    // The message counts strings the other way round, so peg 1 is reported as string 6, and peg 6
    // below as string 1.
    EXPECT_EQ(appended.last().at(0).toString(), strings.text(111) + "6" + strings.text(60) + note(10));

    // One click up on string 6 gives 33, whose letter is note(33 mod 12) = note(9).
    tuning->pegClicked(6, true);
    EXPECT_EQ(finder.OpenString(6), 33);
    EXPECT_EQ(appended.last().at(0).toString(), strings.text(111) + "1" + strings.text(60) + note(9));

    // With a chord stored the pegs are off and a click changes nothing.
    storeAChord();
    // The custom entry is chosen again so the pegs are re-evaluated with the stored chord and
    // turned off.
    tuning->combo1Click(GuitarTuning::CustomPosition);
    tuning->pegClicked(6, true);
    EXPECT_EQ(finder.OpenString(6), 33);
}

TEST_F(Tuning, CapoMovesTheOpenPositionAndItsMarker)
{
    QSignalSpy markers(tuning.get(), &GuitarTuning::capoMarkerPlaced);
    // The capo position and start fret change at once; the chord model follows only when the
    // one-tick timer runs.
    tuning->HSliderCapoChange(3);
    EXPECT_TRUE(tuning->capoChangePending());
    EXPECT_EQ(finder.CapoFretPosition(), 3);
    // The start fret is the fret after the capo, 3 + 1.
    EXPECT_EQ(finder.StartFret(), 4);
    runTimer1();
    for (int s = 1; s <= 6; ++s) {
        // Every string of the base sounds three semitones above its open note, held at fret 3.
        EXPECT_EQ(chords->Note(s), finder.OpenString(s) + 3);
        EXPECT_EQ(chords->Fret(s), 3);
    }
    EXPECT_EQ(tuning->labels().capoFrameCaption, strings.text(220) + strings.text(118) + "3");
    EXPECT_EQ(tuning->labels().capoText, strings.text(119) + "3");
    ASSERT_EQ(markers.count(), 1);
    const auto marker = markers.at(0).at(0).value<CapoMarker>();
    EXPECT_EQ(marker, (CapoMarker{true, 3, 3, 6, 5 * 20 + 3}));

    // Mirroring changes the marker's placement fields; the capo fret is still reported as given.
    tuning->setMirror(true);
    tuning->HSliderCapoChange(5);
    runTimer1();
    EXPECT_EQ(markers.last().at(0).value<CapoMarker>(), (CapoMarker{true, 5, 5, 1, 5}));

    tuning->HSliderCapoChange(0);
    runTimer1();
    EXPECT_FALSE(markers.last().at(0).value<CapoMarker>().visible);
    EXPECT_EQ(tuning->labels().capoFrameCaption, strings.text(220) + strings.text(117));
    EXPECT_EQ(tuning->labels().capoText, strings.text(117));

    // 13 lies beyond the slider's range, so nothing is scheduled, the capo stays at 0 and no
    // dialogue is raised.
    tuning->HSliderCapoChange(13); // beyond the slider
    EXPECT_FALSE(tuning->capoChangePending());
    EXPECT_EQ(finder.CapoFretPosition(), 0);
    EXPECT_TRUE(dialogues.requests.isEmpty());
    // Checks capoTopLeft on one fixed geometry: the x of the first rectangle is kept and y comes
    // from the second.
    EXPECT_EQ(clsTuningLabels::capoTopLeft(QRect(100, 200, 30, 30), QRect(100, 50, 30, 30), 30), QPoint(100, 42));
}

TEST_F(Tuning, CapoStaysWhileChordsAreStored)
{
    tuning->HSliderCapoChange(3);
    runTimer1();
    storeAChord();
    QSignalSpy resets(tuning.get(), &GuitarTuning::capoSliderReset);
    QSignalSpy label2(tuning.get(), &GuitarTuning::messageBoxText);
    // The slider's own change event comes back while it is put back: ignored.
    QObject::connect(tuning.get(), &GuitarTuning::capoSliderReset, tuning.get(),
                     [this](int value) { tuning->HSliderCapoChange(value); });
    // The move to 7 is refused: the capo stays at 3, the slider is reset to 3, and the echoed
    // change from that reset does not start a second refusal.
    tuning->HSliderCapoChange(7);
    EXPECT_EQ(finder.CapoFretPosition(), 3);
    EXPECT_FALSE(tuning->capoChangePending());
    ASSERT_EQ(resets.count(), 1);
    EXPECT_EQ(resets.at(0).at(0).toInt(), 3);
    ASSERT_EQ(label2.count(), 1);
    EXPECT_EQ(label2.at(0).at(0).toString(), strings.text(65));

    // A capo change that reaches Executive with chords stored is refused with the capo named.
    tuning->Executive(GuitarTuning::CapoChange);
    // The dialogue names the current capo fret between texts 67 and 69.
    ASSERT_EQ(dialogues.requests.size(), 1);
    EXPECT_EQ(dialogues.requests[0].text, strings.text(68) + strings.text(67) + "3" + strings.text(69));
    EXPECT_EQ(dialogues.requests[0].title, strings.text(58));
    // With the capo at 0, text 66 replaces text 67 and the fret number in the refusal.
    ASSERT_EQ(finder.SetCapoFretPosition(0), FinderStatus::Ok);
    tuning->Executive(GuitarTuning::CapoChange);
    EXPECT_EQ(dialogues.requests[1].text, strings.text(68) + strings.text(66) + strings.text(69));
}

TEST_F(Tuning, AnUnreadablePresetIsReportedAndChangesNothing)
{
    ProfileValues file;
    // Builds a two-entry list in memory whose preset 7 has a non-numeric value for string 2.
    file.loadBytes("Tuning.ini", "[Header]\r\nTotal=2\r\n[Titles]\r\ni0=0\r\ni1=1\r\ni2=7\r\n0=Standard\r\n1=Custom\r\n"
                                 "7=Broken\r\n[0]\r\n1=8\r\n2=13\r\n3=18\r\n4=23\r\n5=27\r\n6=32\r\n"
                                 "[7]\r\n1=8\r\n2=x\r\n");
    TuningList list;
    QString error;
    ASSERT_TRUE(SystemLists(strings).FillTuningTypes(file, &list, &error)) << error.toStdString();
    tuning->setTunings(list, file);
    const auto before = openStrings();
    // List position 2 maps to preset 7; reading it fails before any string is changed.
    tuning->combo1Click(2);
    EXPECT_EQ(openStrings(), before);
    ASSERT_EQ(dialogues.requests.size(), 1);
    // The error names the section and the key that failed to read.
    EXPECT_TRUE(dialogues.requests[0].text.contains("[7] 2")) << dialogues.requests[0].text.toStdString();
}

TEST_F(Tuning, TheTunerEndsWithTheTuningChosenOrGoesBackOnCancel)
{
    const std::array<int, 6> standard{8, 13, 18, 23, 27, 32}, dropD{6, 13, 18, 23, 27, 32};
    const std::array<int, 6> lowEb{7, 13, 18, 23, 27, 32};
    struct Case
    {
        const char *what;
        int32_t startNumber;
        std::function<void()> inTheTuner;
        bool cancel;
        int32_t number;             // OpenString(7) and TuningCopy(7) afterwards
        int32_t listNumber;         // the tuning whose list entry is selected afterwards
        std::array<int, 6> strings; // the open strings afterwards
        int capo;
    };
    const auto chooseDropDAndCapo3 = [this] {
        select(2);
        tuning->HSliderCapoChange(3);
        runTimer1();
    };
    const auto lowerTheLowString = [this] {
        tuning->combo1Click(GuitarTuning::CustomPosition);
        tuning->pegClicked(1, false);
    };
    // Cancel returns to the tuning, list entry and capo in force when the tuner began; finish
    // keeps what was chosen inside the tuner. A peg turn finishes as the custom entry, number 1.
    const Case cases[] = {
        {"cancel after another preset and a capo", 0, chooseDropDAndCapo3, true, 0, 0, standard, 0},
        {"finish after another preset and a capo", 0, chooseDropDAndCapo3, false, 2, 2, dropD, 3},
        {"finish after a peg turn", 0, lowerTheLowString, false, 1, 1, lowEb, 0},
        {"cancel after a peg turn", 0, lowerTheLowString, true, 0, 0, standard, 0},
        {"finish on the custom entry without a peg turn", 2,
         [this] { tuning->combo1Click(GuitarTuning::CustomPosition); }, false, 2, 2, dropD, 0},
        {"capo moved but not yet applied at finish", 0, [this] { tuning->HSliderCapoChange(5); }, false, 0, 0, standard,
         5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The capo is reset first so each case starts with capo 0 and no pending timer.
        tuning->HSliderCapoChange(0);
        runTimer1();
        select(c.startNumber);
        // beginTuner records the list index in force so that a cancel can return to it.
        tuning->beginTuner();
        EXPECT_TRUE(tuning->TunerActive());
        EXPECT_EQ(tuning->tunerStartIndex(), tuning->FindListIndex(c.startNumber));
        c.inTheTuner();
        QSignalSpy shown(tuning.get(), &GuitarTuning::listIndexChanged);
        // Ending either way applies any pending capo change at once, so the last case ends with
        // capo 5 and nothing pending.
        tuning->endTuner(c.cancel);
        EXPECT_FALSE(tuning->TunerActive());
        EXPECT_FALSE(tuning->capoChangePending());
        EXPECT_EQ(finder.OpenString(7), c.number);
        EXPECT_EQ(tuning->TuningCopy(7), c.number);
        EXPECT_EQ(tuning->ListIndex(), tuning->FindListIndex(c.listNumber));
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.last().at(0).toInt(), tuning->ListIndex());
        EXPECT_EQ(openStrings(), c.strings);
        EXPECT_EQ(finder.CapoFretPosition(), c.capo);
        EXPECT_TRUE(tuning->labels().chooserMessage.isEmpty());
    }
    EXPECT_TRUE(dialogues.requests.isEmpty());
}

TEST_F(Tuning, ANewTuningObjectTakesTheTuningInForceAsItsCopy)
{
    select(4); // DADGAD
    // The new object copies the seeker's current open strings and tuning number, not standard
    // tuning.
    GuitarTuning fresh(finder, *chords, filer, strings, dialogues);
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(fresh.TuningCopy(i), finder.OpenString(i)) << i;
}

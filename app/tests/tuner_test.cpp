// The tuner mode and the guitar picture chooser in the running program.
#include "backdrop.h"
#include "chdpics.h"
#include "chordseeker.h"
#include "expertclass.h"
#include "guitar.h"
#include "guitargraphics.h"
#include "guitarpictureparts.h"
#include "guitartuning.h"
#include "guitarview.h"
#include "mciclass.h"
#include "programfixture.h"
#include "recordingbackend.h"
#include "rootpanel.h"
#include "sequenceclass.h"
#include "sound.h"
#include "stringpanel.h"
#include "tunerparts.h"
#include "tuningparts.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <set>
#include <vector>

namespace {

// Channel offset added to the MIDI note-on (144) and note-off (128) status bytes; guitarNotes
// keeps only messages on this channel.
constexpr int kGuitarChannel = 12;
// Data value of the drop-D entry in the tuning list; after finishing the tuner, OpenString(7)
// reports it as the finder's tuning number.
constexpr int kDropD = 2;

// Runs the program with a recording MIDI catalogue, so tests can read back every message sent, and
// offers helpers that drive the tuner's controls the way a user does.
class TunerTest : public RunningProgramTest
{
protected:
    void SetUp() override
    {
        // The raw pointer is taken before the unique_ptr is moved into startProgram, because
        // devices is empty after the move.
        auto devices = std::make_unique<tbn::playback::RecordingCatalogue>();
        catalogue = devices.get();
        // The finder outlives the test's program: each test starts without a capo.
        startProgram(std::move(devices), [this] {
            // The capo is saved before it is zeroed so TearDown can put the finder back as it was.
            initialCapo = finder().CapoFretPosition();
            (void)finder().SetCapoFretPosition(0);
        });
        // An ASSERT in SetUp skips the test body when the program did not start.
        ASSERT_TRUE(started);
        // Startup requests are dropped so each test counts only the dialogues its own steps raise,
        // as the refusal test does when it expects exactly one.
        c.dialogues.requests.clear();
    }
    void TearDown() override
    {
        // window is checked first so a failed start does not reach the tuner; the tuner is stopped
        // before the capo is restored.
        if (window && tuner().TunerActive())
            tuner().stopTuner(true);
        (void)finder().SetCapoFretPosition(initialCapo);
        // The base teardown runs last, after the tuner and the capo are handled.
        RunningProgramTest::TearDown();
    }

    clsChordSeeker &finder() { return *c.context.Finder; }
    TunerParts &tuner() { return parts->tuner(); }
    MCIClass &player() { return parts->sound().player(); }
    QComboBox *tuningList() { return window->control<QComboBox>(QStringLiteral("combo1")); }
    QSlider *capoSlider() { return window->control<QSlider>(QStringLiteral("HSliderCapo")); }
    QSlider *rateSlider() { return window->control<QSlider>(QStringLiteral("HSlTunerTimer")); }
    QWidget *panel() { return window->control(QStringLiteral("SSPanel3")); }
    QToolButton *stringButton(int i) { return window->stringPanel()->button(i); }
    const StringTable &text() { return c.context.strings; }

    void startTuner()
    {
        // The menu action takes the same path a user's click does; a failed ASSERT here returns
        // only from this helper, not from the calling test.
        window->action(QStringLiteral("TuningMenu"))->trigger();
        ASSERT_TRUE(tuner().TunerActive());
    }
    void chooseTuning(int number)
    {
        // The entry is found by its stored tuning number rather than by its position, so the
        // list's order does not matter; -1 means no such tuning and fails the assertion.
        const int index = tuningList()->findData(number);
        ASSERT_GE(index, 0);
        tuningList()->setCurrentIndex(index); // as the user chooses it
        // setCurrentIndex does not emit activated, the signal for a user's choice, so the test
        // emits it itself.
        emit tuningList()->activated(index);
    }
    void moveCapo(int fret)
    {
        capoSlider()->setValue(fret);
        QCoreApplication::processEvents(); // the capo change runs one tick later
        QCoreApplication::processEvents();
    }
    // A click on the lower or upper half of peg i (string i + 1).
    void turnPeg(int i, bool up)
    {
        // The pointer fraction is set before the click: 0.75 selects the upper half and 0.25 the
        // lower.
        parts->guitar().PegMouseMove(i, up ? 0.75 : 0.25);
        parts->guitarView()->peg(i)->click();
    }
    void storeChord()
    {
        // Picking the first chord picture gives a chord to store; Saver then stores it, and the
        // count confirms at least one stored chord.
        emit window->ChordPictures()->stdClick(0);
        window->control<QPushButton>(QStringLiteral("Saver"))->click();
        ASSERT_GT(chords().Count(), 0);
    }

    // Guitar notes sent to the device, as (note on?, MIDI note).
    std::vector<std::pair<bool, int>> guitarNotes() const
    {
        // The records of the last device opened are read in the order they were sent, so back() is
        // the latest note.
        std::vector<std::pair<bool, int>> notes;
        for (const auto &r : catalogue->last()->records()) {
            const int status = r.message.status;
            // A note-on with velocity 0 counts as a note-off: status 144 + 12 with data2 0 gives
            // (false, data1).
            if (status == 144 + kGuitarChannel)
                notes.emplace_back(r.message.data2 > 0, r.message.data1);
            else if (status == 128 + kGuitarChannel)
                notes.emplace_back(false, r.message.data1);
        }
        return notes;
    }
    // Adds 32 to chords().Note(string); the first test checks this equals OpenString(string) +
    // capo + 32.
    int midi(int string) { return chords().Note(string) + 32; }
    // The MIDI device the program opened: it keeps every message sent.
    tbn::playback::RecordingBackend &device() { return *catalogue->last(); }

    // Set in SetUp; it points into the catalogue handed to the program.
    tbn::playback::RecordingCatalogue *catalogue = nullptr;
    // The capo found at startup, restored in TearDown.
    int initialCapo = 0;
};

// The main window's hand as the chooser sets it.
void chooseHand(MDIForm1 &window, ProgramParts &parts, int orientation)
{
    // Returns early when the hand already matches, so the chooser opens only when a change is
    // needed.
    if (parts.guitarGraphics().Orientation() == orientation)
        return;
    window.action(QStringLiteral("BackMenu"))->trigger();
    Backdrop *backdrop = parts.guitarPictures().window();
    ASSERT_NE(backdrop, nullptr);
    // Option7 gives orientation 1 and Option8 any other value; the tests pass -1 for the other
    // hand.
    backdrop->findChild<QRadioButton *>(orientation == 1 ? QStringLiteral("Option7") : QStringLiteral("Option8"))
        ->setChecked(true);
    // ssCommand2 applies the choice; the assertion confirms the graphics report the new
    // orientation.
    backdrop->findChild<QPushButton *>(QStringLiteral("ssCommand2"))->click();
    ASSERT_EQ(parts.guitarGraphics().Orientation(), orientation);
}

} // namespace

TEST_F(TunerTest, ThePanelStandsBesideThePegsAndString6StartsRepeating)
{
    // Each pass repeats the whole check for one hand, 1 and then -1, starting the tuner afresh.
    for (const int hand : {1, -1}) {
        SCOPED_TRACE(hand);
        chooseHand(*window, *parts, hand);
        // Cleared before starting so the notes read below are the ones the tuner sent.
        device().clearRecords();
        startTuner();

        // The panel on the pegs' side, the pick panel on the other, the guitar between them.
        QWidget *client = window->clientArea();
        QWidget *picks = window->control(QStringLiteral("SSPanel5"));
        ASSERT_TRUE(panel()->isVisible());
        const QRect area = window->guitarArea()->geometry();
        // With hand 1 the tuner panel touches the left edge; with -1 its right edge is width - 1,
        // since QRect::right is left + width - 1.
        if (hand == 1) {
            EXPECT_EQ(panel()->x(), 0);
            EXPECT_GE(area.left(), panel()->geometry().right());
            EXPECT_LE(area.right(), picks->x());
        } else {
            EXPECT_EQ(panel()->geometry().right(), client->width() - 1);
            EXPECT_EQ(picks->x(), 0);
            EXPECT_GE(area.left(), picks->geometry().right());
            EXPECT_LE(area.right(), panel()->x());
        }
        // The capo slider runs from 12 to 0 for a left-handed guitar.
        EXPECT_EQ(capoSlider()->invertedAppearance(), hand == -1);
        // The slider shows the finder's capo, which SetUp made 0.
        EXPECT_EQ(capoSlider()->value(), finder().CapoFretPosition());

        // String 6 sounds at once and the repeat timer runs.
        EXPECT_TRUE(stringButton(5)->isChecked());
        const int sixth = midi(6);
        EXPECT_EQ(sixth, finder().OpenString(6) + finder().CapoFretPosition() + 32);
        const auto notes = guitarNotes();
        ASSERT_FALSE(notes.empty());
        // The last message is the note-on for string 6, so it is sounding now.
        EXPECT_EQ(notes.back(), std::make_pair(true, sixth));
        EXPECT_TRUE(tuner().Timer2().isActive());
        // The timer runs at the repeat interval, not the pause length.
        EXPECT_EQ(tuner().Timer2().interval(), tuner().repeatInterval());
        EXPECT_GT(tuner().repeatInterval(), 0);

        // The tutorial steps of the tuner, the tuning in the chooser's message line, and the
        // main window's other choices off.
        EXPECT_EQ(c.context.Expert().panelText(), text().text(39) + text().text(40) + text().text(37));
        EXPECT_EQ(window->helpContext(), 80);
        EXPECT_TRUE(window->ChordPictures()->Caption().startsWith(tuningList()->currentText() + text().text(120)));
        EXPECT_FALSE(window->menu(QStringLiteral("mnuSetup"))->isEnabled());
        EXPECT_FALSE(window->taskTabs()->isEnabled());
        EXPECT_FALSE(window->rootPanel()->button(3)->isEnabled());
        // Unlike the menus and tabs, all six string buttons stay enabled in the tuner.
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(stringButton(i)->isEnabled()) << i;

        // Finish: the panel goes, the repeat stops and the note ends.
        window->control<QPushButton>(QStringLiteral("Command3D6"))->click();
        EXPECT_FALSE(tuner().TunerActive());
        EXPECT_FALSE(panel()->isVisible());
        EXPECT_FALSE(tuner().Timer2().isActive());
        EXPECT_FALSE(stringButton(5)->isChecked());
        EXPECT_EQ(guitarNotes().back(), std::make_pair(false, sixth));
        EXPECT_TRUE(window->menu(QStringLiteral("mnuSetup"))->isEnabled());
        EXPECT_TRUE(window->taskTabs()->isEnabled());
        EXPECT_TRUE(window->rootPanel()->button(3)->isEnabled());
        // The caption no longer holds only the tuning name.
        EXPECT_TRUE(window->ChordPictures()->Caption() != tuningList()->currentText());
    }
}

TEST_F(TunerTest, TheRepeatTimerSoundsTheStringWithAPauseAtTheRateOfItsSlider)
{
    // Calling Timer2Timer directly steps the repeat cycle without waiting for the timer.
    startTuner();
    const int sixth = midi(6);
    // Cleared after the start so only what each tick sends is counted.
    device().clearRecords();
    // The pause: the note ends and the button looks released for 300 ms.
    tuner().Timer2Timer();
    // From a sounding note the first tick sends only the note-off, and nothing else.
    EXPECT_EQ(guitarNotes(), (std::vector<std::pair<bool, int>>{{false, sixth}}));
    EXPECT_EQ(tuner().Timer2().interval(), TunerParts::PauseMs);
    EXPECT_TRUE(stringButton(5)->property("resting").toBool());
    // The button stays checked while resting, so the string remains the chosen one.
    EXPECT_TRUE(stringButton(5)->isChecked());
    // Then the note again, for the repeat interval.
    tuner().Timer2Timer();
    EXPECT_EQ(guitarNotes().back(), std::make_pair(true, sixth));
    EXPECT_EQ(tuner().Timer2().interval(), tuner().repeatInterval());
    EXPECT_FALSE(stringButton(5)->property("resting").toBool());

    // Further right repeats faster, at once.
    rateSlider()->setValue(rateSlider()->maximum());
    EXPECT_EQ(tuner().repeatInterval(), rateSlider()->minimum());
    EXPECT_EQ(tuner().Timer2().interval(), rateSlider()->minimum());
    EXPECT_TRUE(tuner().Timer2().isActive());

    // Another string button takes over: string 6 ends and string 1 repeats from now on.
    device().clearRecords();
    // Clicking another button ends string 6 and sounds string 1; only the presence of both
    // messages is checked, not their order.
    stringButton(0)->click();
    EXPECT_FALSE(stringButton(5)->isChecked());
    EXPECT_TRUE(stringButton(0)->isChecked());
    const int first = midi(1);
    const auto notes = guitarNotes();
    EXPECT_NE(std::find(notes.begin(), notes.end(), std::make_pair(false, sixth)), notes.end());
    EXPECT_NE(std::find(notes.begin(), notes.end(), std::make_pair(true, first)), notes.end());

    // The timer itself keeps the string going: the note ends, then sounds again.
    device().clearRecords();
    // Polls every 20 ms for up to 10 s until the last note recorded is a note-on, i.e. one pause
    // and one resound have passed.
    QElapsedTimer waited;
    waited.start();
    while ((guitarNotes().empty() || !guitarNotes().back().first) && waited.elapsed() < 10000)
        QTest::qWait(20);
    const auto repeated = guitarNotes();
    // At least the pause's note-off and the following note-on must have arrived.
    ASSERT_GE(repeated.size(), 2u);
    EXPECT_EQ(repeated.front(), std::make_pair(false, first));
    EXPECT_EQ(repeated.back(), std::make_pair(true, first));
    // Every message in the cycle belongs to string 1.
    for (const auto &[on, note] : repeated)
        EXPECT_EQ(note, first);
}

TEST_F(TunerTest, CancelAndFinishLeaveTheTuningTheyShould)
{
    // One scenario: what is done inside the tuner, whether it is cancelled, and the tuning, low
    // string and capo expected afterwards.
    struct Case
    {
        const char *what;
        std::function<void()> inTheTuner;
        bool cancel;
        int listNumber; // the tuning whose entry the list shows afterwards
        int number;     // the finder's tuning number afterwards
        int lowString;  // OpenString(1) afterwards
        // The capo fret expected afterwards on both the finder and the slider.
        int capo;
    };
    const auto dropDAndCapo3 = [this] {
        chooseTuning(kDropD);
        moveCapo(3);
    };
    // Lowering peg 0 on the custom entry drops the low string by 1, from 8 to 7.
    const auto lowerTheLowString = [this] {
        chooseTuning(GuitarTuning::CustomNumber);
        turnPeg(0, false);
    };
    // Cancel restores tuning 0 with low string 8 and capo 0; finishing on drop D keeps 2, a low
    // string of 6 and capo 3; the custom entry is kept only after a peg turn.
    const Case cases[] = {
        {"cancel after another preset and a capo move", dropDAndCapo3, true, 0, 0, 8, 0},
        {"finish after another preset and a capo move", dropDAndCapo3, false, kDropD, kDropD, 6, 3},
        {"finish after a peg turn", lowerTheLowString, false, GuitarTuning::CustomNumber, GuitarTuning::CustomNumber, 7,
         0},
        {"finish on the custom entry without a peg turn", [this] { chooseTuning(GuitarTuning::CustomNumber); }, false,
         0, 0, 8, 0},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Each case starts from tuning 0 and capo 0 so it is unaffected by the one before it.
        chooseTuning(0);
        moveCapo(0);
        // A sequence position and a working chord of the tool, which the tuner puts back.
        c.context.Sequence->setPointer(3);
        window->rootPanel()->button(5)->click(); // D
        const int16_t root = chords().Root();
        startTuner();
        k.inTheTuner();
        // Command1 cancels and Command3D6 finishes.
        window->control<QPushButton>(QLatin1String(k.cancel ? "Command1" : "Command3D6"))->click();

        EXPECT_EQ(tuningList()->currentIndex(), tuningList()->findData(k.listNumber));
        EXPECT_EQ(finder().OpenString(7), k.number);
        EXPECT_EQ(finder().OpenString(1), k.lowString);
        EXPECT_EQ(finder().CapoFretPosition(), k.capo);
        EXPECT_EQ(capoSlider()->value(), k.capo);
        EXPECT_EQ(chords().Root(), root);
        EXPECT_EQ(c.context.Sequence->Pointer(), 3);
        EXPECT_FALSE(panel()->isVisible());
        // The title names the tuning the list shows afterwards.
        EXPECT_TRUE(window->windowTitle().contains(tuningList()->currentText()));
    }
    // None of the cases raised a dialogue.
    EXPECT_TRUE(c.dialogues.requests.isEmpty());
}

TEST_F(TunerTest, WithStoredChordsTheTunersListAndCapoAreRefused)
{
    // A stored chord is made before the tuner starts; this is the state in which the tuner refuses
    // changes.
    storeChord();
    startTuner();
    // Dialogues from storing and starting are dropped so only the refusal is counted.
    c.dialogues.requests.clear();
    chooseTuning(kDropD);
    ASSERT_EQ(c.dialogues.requests.size(), 1);
    EXPECT_EQ(c.dialogues.requests[0].text, text().text(65));
    // The refused choice leaves the list on entry 0 and the low string at 8.
    EXPECT_EQ(tuningList()->currentIndex(), 0);
    EXPECT_EQ(finder().OpenString(1), 8);
    moveCapo(4);
    // The slider is put back to 0 after the move, and the finder's capo stays 0.
    EXPECT_EQ(capoSlider()->value(), 0);
    EXPECT_EQ(finder().CapoFretPosition(), 0);
    // The pegs stay off even on the custom entry.
    chooseTuning(GuitarTuning::CustomNumber);
    // Peg 0 stays disabled even though the custom entry would allow turning it.
    EXPECT_FALSE(parts->guitarView()->peg(0)->isEnabled());
}

// Compares the chord's frets before and after drop D is chosen in the tuner, then checks that the
// searched fingerings use only the chord's notes.
TEST_F(TunerTest, FinderMarkersAndChordPicturesFollowDropDChosenInTheTuner)
{
    // D major in standard tuning: the frets of its notes on the two lowest strings.
    const auto chordFrets = [this](int string) {
        std::set<int> frets;
        // Frets 0 to NumberFrets inclusive where FretboardChordNote is positive form the set.
        for (int f = 0; f <= finder().NumberFrets(); ++f)
            if (finder().FretboardChordNote(string, f) > 0)
                frets.insert(f);
        return frets;
    };
    // The markers of the chord's notes as the fretboard shows them.
    const auto visibleMarkers = [this](int string) {
        std::set<int> frets;
        Guitar &g = parts->guitar();
        // Chord-note markers are turned on before reading which shapes are visible.
        g.SeeChordNotes(true);
        for (int f = 0; f <= g.NumberFrets(); ++f)
            if (g.Shape2(g.ShapeFromFretString(f, string)).visible)
                frets.insert(f);
        return frets;
    };
    window->rootPanel()->button(5)->click(); // D major
    // Taken before the tuning change so the shift can be checked.
    const std::set<int> lowBefore = chordFrets(1), secondBefore = chordFrets(2);
    const std::set<int> shownBefore = visibleMarkers(1);
    ASSERT_FALSE(shownBefore.empty());
    ASSERT_FALSE(lowBefore.empty());

    startTuner();
    chooseTuning(kDropD);
    window->control<QPushButton>(QStringLiteral("Command3D6"))->click();
    ASSERT_EQ(finder().OpenString(7), kDropD);
    // D is chosen again so the finder recomputes the chord in the new tuning.
    window->rootPanel()->button(5)->click();

    // The lowest string's chord notes and markers sit a whole step higher; the next string's
    // do not move.
    std::set<int> expected;
    // Lowering the string by 2 moves each note two frets up, e.g. fret 5 to 7; frets past the last
    // one drop out.
    for (int f : lowBefore)
        if (f + 2 <= finder().NumberFrets())
            expected.insert(f + 2);
    // Fret 10 moves to 12, and the open string, now D, adds fret 0.
    if (lowBefore.count(10) != 0) // D at fret 10 is also the open string now
        expected.insert(0);
    std::set<int> low = chordFrets(1);
    // Only inclusion is checked, since the lower string may show more chord notes than the shifted
    // set.
    EXPECT_TRUE(std::includes(low.begin(), low.end(), expected.begin(), expected.end()));
    EXPECT_EQ(chordFrets(2), secondBefore);
    std::set<int> shown = visibleMarkers(1);
    // Every earlier marker that still fits on the neck must appear two frets higher.
    for (int f : shownBefore) {
        if (f + 2 <= finder().NumberFrets()) {
            EXPECT_TRUE(shown.count(f + 2)) << f;
        }
    }

    // The chord pictures are searched in the new tuning: every fingering plays only D, F# and A.
    EXPECT_FALSE(finder().IncludeStandards());
    ASSERT_GT(finder().NumberExpertChords(), 0);
    const std::set<int> dMajor{6, 10, 1}; // D, F#, A
    // At most the first five fingerings are checked; a negative fret means that string is not
    // played and is skipped.
    for (int k = 1; k <= std::min<int>(5, finder().NumberExpertChords()); ++k)
        for (int s = 1; s <= 6; ++s) {
            const int fret = finder().EnumExpertResult(k, s);
            if (fret >= 0) {
                // The open-string note plus the fret, folded by NoteOneToTwelve, must be one of
                // the three.
                EXPECT_TRUE(dMajor.count(clsChordSeeker::NoteOneToTwelve(finder().OpenString(s) + fret)))
                    << k << " " << s;
            }
        }
    // Entry 0 is chosen again at the end, outside the tuner.
    chooseTuning(0);
}

// ---- The guitar picture chooser -------------------------------------------------------------------

class GuitarPictureTest : public TunerTest
{
protected:
    // EXPECT is used rather than ASSERT because ASSERT needs a void return and this returns a
    // reference.
    Backdrop &open()
    {
        window->action(QStringLiteral("BackMenu"))->trigger();
        Backdrop *b = parts->guitarPictures().window();
        EXPECT_NE(b, nullptr);
        EXPECT_TRUE(b->isVisible());
        return *b;
    }
    // Finds a chooser child by object name; T defaults to QWidget.
    template <typename T = QWidget> T *in(Backdrop &b, const char *name)
    {
        return b.findChild<T *>(QLatin1String(name));
    }
    // Exactly one exact match is required; making it current is what updates the preview.
    void choose(Backdrop &b, const QString &guitar)
    {
        auto *list = in<QListWidget>(b, "File1");
        const auto found = list->findItems(guitar, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << guitar.toStdString();
        list->setCurrentItem(found.first());
    }
    GuitarGraphics &graphics() { return parts->guitarGraphics(); }
    QString setting(const char *section, const char *key)
    {
        return c.context.settings.get(QLatin1String(section), QLatin1String(key));
    }
    // A guitar of the user's own, made of a shipped one's description and picture.
    void addUserGuitar(const QString &name, const QString &from, const char *pictureFormat)
    {
        // The user guitar folder is created first, because TestContext gives each test a fresh,
        // empty user folder.
        const QDir shipped(c.context.paths.shippedFile(QStringLiteral("guitar")));
        QDir().mkpath(c.context.paths.userPath(QStringLiteral("guitar")));
        const QDir user(c.context.paths.userPath(QStringLiteral("guitar")));
        // The shipped description file named from is copied under the new name.
        ASSERT_TRUE(QFile::copy(shipped.filePath(from), user.filePath(name)));
        // A null format leaves the guitar without a picture; otherwise the shipped jpg is saved
        // again in that format, e.g. "bmp" writes name.bmp.
        if (pictureFormat) {
            ASSERT_TRUE(QImage(shipped.filePath(from + ".jpg"))
                            .save(user.filePath(name + "." + QLatin1String(pictureFormat)), pictureFormat));
        }
    }
};

TEST_F(GuitarPictureTest, CancelAfterChangingEveryOptionChangesNothing)
{
    const QString guitar = graphics().GuitarFile();
    const double size = graphics().ScaleSize();
    // Counts mirrorChanged so the test can show that cancel emits none.
    QSignalSpy mirrored(&graphics(), &GuitarGraphics::mirrorChanged);
    Backdrop &b = open();
    // The title is text 239 without its first character, a space, and the current guitar.
    EXPECT_EQ(b.windowTitle(), text().text(239).mid(1) + " " + guitar);
    EXPECT_FALSE(window->menu(QStringLiteral("mnuSetup"))->isEnabled());
    // The guitar shown is the one selected at opening, previewed.
    EXPECT_EQ(in<QListWidget>(b, "File1")->currentItem()->text(), guitar);
    EXPECT_TRUE(b.previewSource().endsWith(guitar + ".jpg"));

    choose(b, QStringLiteral("electric1"));
    EXPECT_TRUE(b.previewSource().endsWith("electric1.jpg"));
    in<QSlider>(b, "HScroll1")->setValue(350);
    in<QTabWidget>(b, "SSTab1")->setCurrentIndex(1);
    // On the second tab the picture frame is hidden.
    EXPECT_FALSE(in(b, "FramePicture")->isVisible());
    in<QRadioButton>(b, "Option8")->setChecked(true);
    in<QRadioButton>(b, "Option2")->setChecked(true);
    // Option8 with Option2 previews as LM.
    EXPECT_EQ(b.previewSource(), QStringLiteral("LM"));
    // ssCommand1 cancels; nothing chosen above may take effect.
    in<QPushButton>(b, "ssCommand1")->click();

    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(graphics().GuitarFile(), guitar);
    EXPECT_EQ(graphics().ScaleSize(), size);
    EXPECT_EQ(graphics().Orientation(), 1);
    EXPECT_EQ(graphics().Mirror(), 1);
    EXPECT_EQ(parts->guitar().Orientation(), 1);
    // Cancelling did not emit mirrorChanged even once.
    EXPECT_EQ(mirrored.count(), 0);
    EXPECT_TRUE(window->action(QStringLiteral("BackMenu"))->isEnabled());
    EXPECT_TRUE(window->menu(QStringLiteral("mnuSetup"))->isEnabled());
}

TEST_F(GuitarPictureTest, OkShowsTheGuitarSizeHandAndViewChosen)
{
    QSignalSpy mirrored(&graphics(), &GuitarGraphics::mirrorChanged);
    Backdrop &b = open();
    choose(b, QStringLiteral("electric1"));
    in<QSlider>(b, "HScroll1")->setValue(300);
    in<QTabWidget>(b, "SSTab1")->setCurrentIndex(1);
    struct Preview
    {
        const char *hand;
        const char *view;
        const char *shows;
    };
    // Option7 gives R and Option8 L, and Option2 adds M: Option7 with Option2 shows RM, Option8
    // with Option1 shows L.
    for (const Preview &p : {Preview{"Option7", "Option2", "RM"}, Preview{"Option8", "Option1", "L"},
                             Preview{"Option7", "Option1", "R"}, Preview{"Option8", "Option2", "LM"}}) {
        in<QRadioButton>(b, p.hand)->setChecked(true);
        in<QRadioButton>(b, p.view)->setChecked(true);
        EXPECT_EQ(b.previewSource(), QLatin1String(p.shows));
    }
    // ssCommand2 confirms the last pair, Option8 with Option2, so left-handed and mirrored.
    in<QPushButton>(b, "ssCommand2")->click();

    EXPECT_FALSE(b.isVisible());
    EXPECT_EQ(graphics().GuitarFile(), QStringLiteral("electric1"));
    EXPECT_EQ(setting("Guitar File", "GuitarF"), QStringLiteral("electric1"));
    EXPECT_GE(graphics().ScaleSize(), 3.0); // the user's size is a minimum
    // Both the hand and the mirror are saved as -1.
    EXPECT_EQ(setting("Guitar size", "Left handed"), QStringLiteral("-1"));
    EXPECT_EQ(setting("Guitar File", "Mirror"), QStringLiteral("-1"));
    // Exactly one mirrorChanged for the new view.
    EXPECT_EQ(mirrored.count(), 1);
    EXPECT_EQ(parts->guitar().Orientation(), -1);
    EXPECT_EQ(parts->guitar().Mirror(), -1);
    EXPECT_TRUE(window->stringPanel()->linesRightOfButtons());

    // The view already in force chosen again (after a detour) does not turn the view again.
    Backdrop &again = open();
    in<QTabWidget>(again, "SSTab1")->setCurrentIndex(1);
    EXPECT_TRUE(in<QRadioButton>(again, "Option2")->isChecked());
    in<QRadioButton>(again, "Option1")->setChecked(true);
    in<QRadioButton>(again, "Option2")->setChecked(true);
    in<QPushButton>(again, "ssCommand2")->click();
    EXPECT_EQ(mirrored.count(), 1);
    EXPECT_EQ(graphics().Mirror(), -1);
}

TEST_F(GuitarPictureTest, UserGuitarsAreListedAndAMissingPictureFallsBackToTheDefault)
{
    // Three user guitars: one with a jpg picture, one with a bmp, one with none.
    addUserGuitar(QStringLiteral("mine"), QStringLiteral("classical1"), "jpg");
    addUserGuitar(QStringLiteral("bitmap"), QStringLiteral("electric1"), "bmp");
    addUserGuitar(QStringLiteral("nopicture"), QStringLiteral("electric1"), nullptr);
    struct Case
    {
        const char *guitar;
        bool previewed;
        const char *shown; // the guitar shown after OK
    };
    for (const Case &k :
         {Case{"mine", true, "mine"}, Case{"bitmap", true, "bitmap"}, Case{"nopicture", false, "acoustic1"}}) {
        SCOPED_TRACE(k.guitar);
        c.dialogues.requests.clear();
        Backdrop &b = open();
        // The list holds the shipped guitars and the user's together.
        const QStringList listed = graphics().guitarNames();
        for (const char *name : {"acoustic1", "classical1", "electric1", "mine", "bitmap", "nopicture"})
            EXPECT_TRUE(listed.contains(QLatin1String(name))) << name;
        choose(b, QLatin1String(k.guitar));
        auto *preview = in<QLabel>(b, "imShow");
        if (k.previewed) {
            // A user guitar's preview is loaded from the user folder and shows a pixmap without
            // any dialogue.
            EXPECT_TRUE(b.previewSource().startsWith(c.context.paths.userPath(QStringLiteral("guitar"))));
            EXPECT_FALSE(preview->pixmap().isNull());
            EXPECT_TRUE(c.dialogues.requests.isEmpty());
        } else {
            // The error report, in a message and in the preview.
            EXPECT_TRUE(b.previewSource().isEmpty());
            ASSERT_EQ(c.dialogues.requests.size(), 1);
            EXPECT_TRUE(c.dialogues.requests[0].text.contains(QLatin1String(k.guitar)));
            EXPECT_EQ(preview->text(), c.dialogues.requests[0].text);
        }
        // Cleared so the count after OK shows whether the failure is reported again.
        c.dialogues.requests.clear();
        in<QPushButton>(b, "ssCommand2")->click();
        // The guitar without a picture is replaced by acoustic1 in both the graphics and the saved
        // setting.
        EXPECT_EQ(graphics().GuitarFile(), QLatin1String(k.shown));
        EXPECT_EQ(setting("Guitar File", "GuitarF"), QLatin1String(k.shown));
        ASSERT_TRUE(parts->guitar().layout().has_value());
        // The guitar still gets a layout and a view wider than 100 pixels.
        EXPECT_GT(parts->guitarView()->width(), 100);
        // A picture that cannot be shown is reported once; the program goes on.
        EXPECT_EQ(c.dialogues.requests.size(), k.previewed ? 0 : 1);
        // The failure does not make the program close.
        EXPECT_FALSE(c.context.Closing);
    }
}

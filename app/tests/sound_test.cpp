#include "anonchords.h"
#include "chdpics.h"
#include "chordobject.h"
#include "chordseeker.h"
#include "expertclass.h"
#include "filterparts.h"
#include "frmextrachord.h"
#include "guitar.h"
#include "guitarview.h"
#include "mciclass.h"
#include "mdiform1.h"
#include "melodyparts.h"
#include "messagetag.h"
#include "midiform.h"
#include "midioutput.h"
#include "midiparts.h"
#include "midisettingswindow.h"
#include "picksequence.h"
#include "pluckmarkers.h"
#include "program.h"
#include "programfixture.h"
#include "recordingbackend.h"
#include "shapes.h"
#include "sound.h"
#include "starter.h"
#include "stringpanel.h"
#include "tbxplaybutton.h"
#include "temposound.h"
#include "tuningparts.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <string>
#include <utility>
#include <vector>

using tbn::playback::RecordingBackend;
using tbn::playback::RecordingCatalogue;

namespace {

constexpr int kGuitarChannel = 12;

// The search limits of the process's one finder, kept and put back around a test.
struct FinderLimits
{
    explicit FinderLimits(const clsChordSeeker &f)
        : capo(f.CapoFretPosition()), spread(f.MaxFretDiff()), from(f.StringsFrom()), to(f.StringsTo()),
          pressed(f.MaxPressedStrings()), start(f.StartFret()), top(f.TopFret()), count(f.MaxAutoChords())
    {}
    void restore(clsChordSeeker &f) const
    {
        (void)f.SetCapoFretPosition(capo);
        f.SetExpertFormSearch(false);
        f.SetScrollWithoutSearch(false);
        (void)f.SetStringsFrom(from);
        (void)f.SetStringsTo(to);
        (void)f.SetMaxFretDiff(spread);
        (void)f.SetMaxPressedStrings(pressed);
        (void)f.SetStartFret(start);
        (void)f.SetTopFret(top);
        (void)f.SetMaxAutoChords(count);
    }
    int16_t capo, spread, from, to, pressed, start, top, count;
};

} // namespace

// The whole program started on a recording MIDI device (openError: every open fails with it).
class SoundTest : public RunningProgramTest
{
protected:
    void SetUp() override {} // each test starts the program with the device it needs
    void start(const std::string &openError = {})
    {
        startOn(openError);
        c.dialogues.requests.clear();
    }
    // The program started on a recording device whose opens fail with openError; the player's
    // waits are counted instead of slept.
    void startOn(const std::string &openError)
    {
        c.context.Finder = &clsInit().GetSeeker();
        limits = std::make_unique<FinderLimits>(finder());
        limits->restore(finder());
        auto devices = std::make_unique<RecordingCatalogue>(0, openError);
        catalogue = devices.get();
        startProgram(std::move(devices), [this] { player().setSleeper([this](int ms) { slept += ms; }); });
    }
    void TearDown() override
    {
        RunningProgramTest::TearDown();
        if (limits)
            limits->restore(finder());
    }

    clsChordSeeker &finder() { return *c.context.Finder; }
    MCIClass &player() { return parts->sound().player(); }
    MIDIOutput &output() { return parts->sound().output(); }
    RecordingBackend &device() { return *catalogue->last(); }
    TbnPlayer::tbxPlayButton &playButton() { return *window->PlayButton(); }
    QToolButton *stringButton(int i) { return window->stringPanel()->button(i); }

    // The device's clock moves on and the control's events reach the program.
    void run(double ms)
    {
        device().advance(ms);
        QCoreApplication::processEvents();
        output().deliverEvents();
    }
    std::vector<RecordingBackend::Record> noteOns() const
    {
        std::vector<RecordingBackend::Record> out;
        for (const auto &r : catalogue->last()->records())
            if (r.message.status == 144 + kGuitarChannel && r.message.data2 > 0)
                out.push_back(r);
        return out;
    }
    int messagesWithText(const QString &text) const
    {
        int n = 0;
        for (const auto &r : c.dialogues.requests)
            n += r.text == text;
        return n;
    }
    void clickPicture(int index) { emit window->ChordPictures()->stdClick(qint16(index)); }
    void storeChord()
    {
        clickPicture(0);
        window->control<QPushButton>(QStringLiteral("Saver"))->click();
        ASSERT_GT(chords().Count(), 0);
    }
    // A mouse move with the right button held, as the plectrum is dragged, to the middle of `over`.
    void dragTo(QWidget *pressed, QWidget *over)
    {
        const QPointF global = over->mapToGlobal(QPointF(over->rect().center()));
        QMouseEvent move(QEvent::MouseMove, pressed->mapFromGlobal(global), global, Qt::NoButton, Qt::RightButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(pressed, &move);
    }

    std::unique_ptr<FinderLimits> limits;
    RecordingCatalogue *catalogue = nullptr;
    long long slept = 0;
};

TEST_F(SoundTest, ClickingAChordPictureQueuesItsNotesWithThePicksTiming)
{
    start();
    ASSERT_TRUE(started);
    ASSERT_TRUE(player().MIDIError.isEmpty());
    ASSERT_NE(catalogue->last(), nullptr);
    device().clearRecords();
    clickPicture(1);

    // The instrument is chosen before the notes.
    const auto &records = device().records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.front().message.status, 192 + kGuitarChannel);
    EXPECT_EQ(records.front().message.data1, player().InstrumentType);

    // The default pick walked as the player walks it: plucks after their delays, intervals end.
    PickSequenceClass &picks = parts->picks();
    picks.setCurrentPointer(PickSequenceClass::DefaultPickKey);
    std::vector<std::pair<double, int>> expected;
    int32_t time = 0, intervalStart = 0;
    for (int i = 0; i <= picks.Limit(); ++i) {
        const int32_t d = picks.DelayOut(i);
        if (d < 0) {
            intervalStart -= d;
            time = intervalStart;
            continue;
        }
        const int s = picks.Strings(i);
        time += d;
        if (chords().Mute(s) == 0 && picks.volume(i) > 0)
            expected.emplace_back(time * MCIClass::kUnitMs, chords().Note(s) + 32);
    }
    ASSERT_FALSE(expected.empty());
    run(60000); // the device sends what was queued
    const auto queued = noteOns();
    ASSERT_EQ(queued.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k) {
        EXPECT_FALSE(queued[k].immediate);
        EXPECT_NEAR(queued[k].dueMs, expected[k].first, 1e-6) << k;
        EXPECT_EQ(queued[k].message.data1, expected[k].second) << k;
    }

    // Played once: after the queue has run out nothing more is queued.
    const size_t afterFirst = noteOns().size();
    run(60000);
    EXPECT_EQ(noteOns().size(), afterFirst);
    EXPECT_FALSE(player().MidiRequested);
}

TEST_F(SoundTest, PlayRepeatsTheChordUntilStopAndStopWhileDrivenDoesNothing)
{
    start();
    ASSERT_TRUE(started);
    QAction *strum = window->action(QStringLiteral("StrumM"));
    ASSERT_TRUE(strum->isEnabled());
    EXPECT_TRUE(playButton().isEnabled());
    device().clearRecords();
    playButton().setValue(true); // the user presses play
    EXPECT_TRUE(player().MidiRequested);
    EXPECT_EQ(strum->text(), c.context.strings.text(305));
    run(60000);
    const size_t onePass = noteOns().size();
    ASSERT_GT(onePass, 0u);
    run(60000);
    EXPECT_EQ(noteOns().size(), 2 * onePass); // the queue ran empty: the chord again
    run(60000);
    EXPECT_EQ(noteOns().size(), 3 * onePass);

    // The program drives the button: its stop is not the user's.
    playButton().setProperty("Tag", QStringLiteral("D"));
    playButton().setValue(false);
    playButton().setProperty("Tag", QString());
    EXPECT_TRUE(player().MidiRequested);
    playButton().setValue(true);

    // The user's stop silences everything and the chord is not repeated.
    playButton().setValue(false);
    EXPECT_FALSE(player().MidiRequested);
    EXPECT_EQ(strum->text(), c.context.strings.text(302));
    const size_t stopped = noteOns().size();
    run(60000);
    run(60000);
    EXPECT_EQ(noteOns().size(), stopped);

    // Play - Pick plays as the button does, and shows it down.
    strum->trigger();
    EXPECT_TRUE(player().MidiRequested);
    EXPECT_TRUE(playButton().Value());
    strum->trigger();
    EXPECT_FALSE(player().MidiRequested);
    EXPECT_FALSE(playButton().Value());
}

TEST_F(SoundTest, StringButtonsSoundTheirStringAndThePlectrumStrums)
{
    start();
    ASSERT_TRUE(started);
    clickPicture(0);
    run(60000);
    device().clearRecords();
    QToolButton *low = stringButton(0);
    ASSERT_TRUE(low->isEnabled());
    low->click();
    auto ons = noteOns();
    ASSERT_EQ(ons.size(), 1u);
    EXPECT_TRUE(ons[0].immediate);
    EXPECT_EQ(ons[0].message.data1, chords().Note(1) + 32);
    EXPECT_TRUE(window->stringPanel()->line(1)->isVisible());
    EXPECT_EQ(parts->guitar().PegNumber, 1);
    low->click();
    EXPECT_FALSE(window->stringPanel()->line(1)->isVisible());
    const auto &last = device().records().back();
    EXPECT_EQ(last.message.status, 128 + kGuitarChannel);
    EXPECT_EQ(last.message.data1, chords().Note(1) + 32);

    // The plectrum from string 1 to string 6 sounds each string once; back over the last string
    // it does not sound again until it has left the strings.
    device().clearRecords();
    QTest::mousePress(low, Qt::RightButton);
    ASSERT_TRUE(parts->sound().plectrumActive());
    int sounding = 0;
    for (int i = 0; i < 6; ++i) {
        dragTo(low, stringButton(i));
        sounding += stringButton(i)->isEnabled();
    }
    EXPECT_EQ(int(noteOns().size()), sounding);
    dragTo(low, stringButton(5));
    EXPECT_EQ(int(noteOns().size()), sounding);
    dragTo(low, window->control(QStringLiteral("Picture3")));
    EXPECT_EQ(parts->sound().plectrumString(), -1);
    dragTo(low, stringButton(5));
    EXPECT_EQ(int(noteOns().size()), sounding + 1);
    QTest::mouseRelease(low, Qt::RightButton);
    EXPECT_FALSE(parts->sound().plectrumActive());
    EXPECT_EQ(c.context.Expert().panelText(), c.context.strings.text(436));
}

TEST_F(SoundTest, WithoutSoundOutputTheProgramRunsSilentlyAndSaysSoOnce)
{
    start("no audio output could be started");
    ASSERT_TRUE(started);
    EXPECT_FALSE(player().MIDIError.isEmpty());
    const QString notice = c.context.strings.text(1105);

    // Clicks and Play do not fail: the display is animated at the tempo instead.
    clickPicture(0);
    playButton().setValue(true);
    EXPECT_GT(slept, 0);
    EXPECT_FALSE(playButton().Value()); // the silent pass ended and reset the button
    window->action(QStringLiteral("StrumM"))->trigger();
    stringButton(0)->click();
    stringButton(0)->click();
    EXPECT_EQ(messagesWithText(notice), 0); // said once only, at start-up (see below)
    for (const auto &r : c.dialogues.requests)
        EXPECT_NE(r.text, QStringLiteral("no audio output could be started")); // no raw error box

    // Switching MIDI on again is a new request: the user hears why it fails.
    QToolButton *sound = window->tempoPanel()->soundButton();
    sound->click();
    EXPECT_EQ(player().MIDIError, MCIClass::kClosed);
    EXPECT_EQ(window->action(QStringLiteral("SoundMenu"))->text(), c.context.strings.text(122));
    sound->click();
    EXPECT_EQ(messagesWithText(notice), 1);
    EXPECT_EQ(window->action(QStringLiteral("SoundMenu"))->text(), c.context.strings.text(121));
}

// Without sound Play animates the pass by sleeping; closing the window ends it at once, so that
// the program does not live on until the whole pass has been shown.
TEST_F(SoundTest, ClosingTheWindowEndsASilentPass)
{
    start("no audio output could be started");
    ASSERT_TRUE(started);
    clickPicture(0);
    int wholePass = 0;
    player().setSleeper([&](int) { ++wholePass; });
    playButton().setValue(true);
    ASSERT_GT(wholePass, 4) << "a pass animated step by step";

    int sleeps = 0, sleepsAfterClose = 0;
    bool closed = false;
    player().setSleeper([&](int) {
        ++sleeps;
        if (closed)
            ++sleepsAfterClose;
        else if (sleeps == 2) {
            closed = true;
            window->close();
        }
    });
    playButton().setValue(true);
    ASSERT_TRUE(closed);
    EXPECT_FALSE(player().MidiRequested);
    EXPECT_LE(sleepsAfterClose, 1) << "the pass stops at its next step";
    EXPECT_TRUE(c.context.Closing);
}

TEST_F(SoundTest, StartUpSaysOnceThatNoOutputIsAvailable)
{
    startOn("the sound server is not running");
    ASSERT_TRUE(started);
    // A sentence a user understands; the synthesizer's own words only behind the details.
    const QString notice = c.context.strings.text(1105);
    EXPECT_EQ(messagesWithText(notice), 1);
    for (const auto &r : c.dialogues.requests) {
        if (r.text == notice) {
            EXPECT_EQ(r.detail, QStringLiteral("the sound server is not running"));
        }
    }
    EXPECT_EQ(c.dialogues.requests.size(), 2); // the notice and the welcome
}

TEST_F(SoundTest, TempoSliderSetsTheBeatsPerMinute)
{
    start();
    ASSERT_TRUE(started);
    const struct
    {
        double slider;
        int bpm;
        float adjustment;
    } cases[] = {{122.88, 120, 0.0f}, {61.44, 60, -100.0f}, {245.76, 240, 100.0f}, {92.16, 90, -33.3333f}};
    for (const auto &k : cases) {
        window->tempoPanel()->setValue(k.slider);
        EXPECT_EQ(player().BeatsPerMinute, k.bpm) << k.slider;
        EXPECT_NEAR(output().tempoAdjustment(), k.adjustment, 1e-3) << k.slider;
        EXPECT_TRUE(window->tempoPanel()->label()->text().contains(QString::number(k.bpm)));
    }
}

TEST_F(SoundTest, TheFilterButtonOpensTheChordFilterAndItsLimitsReachTheFinder)
{
    start();
    ASSERT_TRUE(started);
    auto *expert = window->control<QPushButton>(QStringLiteral("cmdExpert"));
    ASSERT_TRUE(expert->isEnabled());
    expert->click();
    frmExtraChord *form = parts->chordFilter().window();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(finder().ExpertFormSearch());
    EXPECT_TRUE(parts->chordFilter().filter().filterWanted());
    EXPECT_EQ(finder().TopFret(), finder().NumberFrets());

    using B = ExtraChordFilter;
    ExtraChordFilter &f = parts->chordFilter().filter();
    f.setText(B::txtFretSpread, QStringLiteral("3"));
    f.setText(B::txtFrom, QStringLiteral("1"));
    f.setText(B::txtTo, QStringLiteral("4"));
    f.cmdFindClick();
    EXPECT_EQ(finder().MaxFretDiff(), 3);
    EXPECT_EQ(finder().StringsFrom(), 3); // the guitar's string 4 is the program's string 3
    EXPECT_EQ(finder().StringsTo(), 6);
    // The chords found keep to the limits: no string below 3 sounds, the frets held span 3.
    ASSERT_GT(finder().NumberExpertChords(), 0);
    for (int k = 1; k <= finder().NumberExpertChords(); ++k) {
        int low = 99, high = 0;
        for (int s = 1; s <= 6; ++s) {
            const int fret = finder().EnumExpertResult(k, s);
            if (s < 3) {
                EXPECT_LT(fret, 0) << k;
            }
            if (fret > 0) {
                low = std::min(low, fret);
                high = std::max(high, fret);
            }
        }
        if (high > 0) {
            EXPECT_LE(high - low + 1, 3) << k;
        }
    }

    // Closing the window ends the filter mode and the Filter button comes back.
    form->close();
    EXPECT_FALSE(finder().ExpertFormSearch());
    EXPECT_FALSE(form->isVisible());
}

TEST_F(SoundTest, TheTuningListRetunesAndIsRefusedWhileChordsAreStored)
{
    start();
    ASSERT_TRUE(started);
    auto *combo = window->control<QComboBox>(QStringLiteral("combo1"));
    ASSERT_GT(combo->count(), 2);
    std::array<int16_t, 6> standard{};
    for (int s = 1; s <= 6; ++s)
        standard[size_t(s - 1)] = finder().OpenString(s);
    EXPECT_TRUE(window->windowTitle().contains(combo->itemText(0)));
    EXPECT_TRUE(finder().IncludeStandards());

    // Another preset: the finder's strings change, the chord book goes (it is for the standard
    // tuning) and the caption names the tuning.
    const int other = 2;
    combo->setCurrentIndex(other); // as the user chooses it
    emit combo->activated(other);
    bool changed = false;
    for (int s = 1; s <= 6; ++s)
        changed |= finder().OpenString(s) != standard[size_t(s - 1)];
    EXPECT_TRUE(changed);
    EXPECT_EQ(finder().OpenString(7), combo->itemData(other).toInt());
    EXPECT_TRUE(window->windowTitle().contains(combo->itemText(other)));
    EXPECT_FALSE(finder().IncludeStandards());
    // The fretboard shows the open strings of the new tuning.
    EXPECT_EQ(chords().Note(1), finder().OpenString(1));

    // Back to the standard tuning, a chord stored: another tuning is refused with a warning.
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    EXPECT_TRUE(finder().IncludeStandards());
    storeChord();
    c.dialogues.requests.clear();
    combo->setCurrentIndex(other);
    emit combo->activated(other);
    ASSERT_FALSE(c.dialogues.requests.isEmpty());
    EXPECT_EQ(c.dialogues.requests[0].text, c.context.strings.text(65));
    EXPECT_EQ(combo->currentIndex(), 0);
    for (int s = 1; s <= 6; ++s)
        EXPECT_EQ(finder().OpenString(s), standard[size_t(s - 1)]);
}

TEST_F(SoundTest, TheCapoSliderMovesTheCapoUnlessChordsAreStored)
{
    start();
    ASSERT_TRUE(started);
    auto *capo = window->control<QSlider>(QStringLiteral("HSliderCapo"));
    capo->setValue(3);
    QCoreApplication::processEvents(); // the capo change runs one tick later
    QCoreApplication::processEvents();
    EXPECT_EQ(finder().CapoFretPosition(), 3);
    CapoBar *bar = parts->tuning().capoBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->shape(), nullptr);
    EXPECT_TRUE(bar->shape()->isVisibleTo(window->guitar()));
    // On the capo fret's marker of string 1.
    const Guitar &g = parts->guitar();
    const QRectF marker = GuitarView::toPixels(g.Shape2(g.ShapeFromFretString(3, 1)).onWindow);
    EXPECT_NEAR(bar->shape()->x(), marker.left(), 1.0);
    const StringTable &t = c.context.strings;
    EXPECT_EQ(window->control<QLabel>(QStringLiteral("Frame3d6"))->text(), t.text(220) + t.text(118) + "3");
    EXPECT_TRUE(window->windowTitle().contains(t.text(119) + "3"));

    capo->setValue(0);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(finder().CapoFretPosition(), 0);
    EXPECT_FALSE(bar->shape()->isVisibleTo(window->guitar()));

    // With a chord stored the slider goes back and the tutorial panel says why.
    storeChord();
    capo->setValue(5);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(capo->value(), 0);
    EXPECT_EQ(finder().CapoFretPosition(), 0);
    EXPECT_EQ(c.context.Expert().panelText(), t.text(65));
}

TEST_F(SoundTest, TheDisplayFollowsTheSound)
{
    start();
    ASSERT_TRUE(started);
    clickPicture(0);
    // String lines follow the strings of each strum as it sounds.
    int shown = 0;
    QObject::connect(&player(), &MCIClass::stringLinesChanged, window, [&](int mask) { shown |= mask; });
    run(60000);
    int sounding = 0;
    for (int s = 1; s <= 6; ++s)
        sounding |= chords().Mute(s) == 0 ? 1 << (s - 1) : 0;
    EXPECT_EQ(shown & sounding, sounding);

    // Pick practice: the pluck of the step sounding lights blue, its timer turns it red again.
    PluckMarkers *plucks = parts->sound().fretboardPlucks();
    ASSERT_NE(plucks, nullptr);
    player().setStrumPracticeActive(true);
    player().ShowGraphics(MessageTags::pickStep(2) + 1);
    EXPECT_GE(plucks->count(), 3);
    EXPECT_EQ(plucks->color(2), PluckDisplay::Blue);
    EXPECT_TRUE(plucks->tmPicks(2)->isActive());
    EXPECT_TRUE(window->stringPanel()->line(1)->isVisible());
    EXPECT_FALSE(window->stringPanel()->line(2)->isVisible());
    plucks->tmPicks(2)->setInterval(0);
    plucks->tmPicks(2)->start();
    QTest::qWait(20); // the timer fires
    EXPECT_EQ(plucks->color(2), PluckDisplay::Red);
    EXPECT_FALSE(plucks->tmPicks(2)->isActive());
    player().setStrumPracticeActive(false);
}

TEST_F(SoundTest, TheMelodyEditorsPlayButtonPlaysAndTheMainOneIsCurrentAgainAfterwards)
{
    start();
    ASSERT_TRUE(started);
    clickPicture(0);
    run(60000);
    parts->showAnonChords(false, false, true);
    AnonChords *editor = parts->melodyEditor().window();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(parts->sound().currentPlayButton(), editor->tbxPlayButton1());
    ASSERT_TRUE(editor->tbxPlayButton1()->isEnabled());
    device().clearRecords();
    editor->tbxPlayButton1()->setValue(true);
    EXPECT_TRUE(player().MidiRequested);
    run(60000);
    EXPECT_FALSE(noteOns().empty());
    editor->tbxPlayButton1()->setValue(false);
    EXPECT_FALSE(player().MidiRequested);
    parts->melodyEditor().unload();
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(parts->sound().currentPlayButton(), window->PlayButton());
}

TEST_F(SoundTest, ExitClosesTheDevice)
{
    start();
    ASSERT_TRUE(started);
    ASSERT_NE(output().state(), MIDIOutput::Closed);
    EXPECT_TRUE(window->unloadHandling());
    EXPECT_EQ(output().state(), MIDIOutput::Closed);
}

TEST_F(SoundTest, SetUpMidiOpensMidiControlWhosePlayButtonIsCurrentUntilOkKeepsTheChoices)
{
    start();
    ASSERT_TRUE(started);
    window->action(QStringLiteral("MIDIMenu"))->trigger();
    MIDI *settings = parts->midiWindows().settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    EXPECT_EQ(settings->windowTitle(), QStringLiteral("Midi Control"));
    EXPECT_FALSE(window->menu(QStringLiteral("mnuFile"))->isEnabled());
    EXPECT_EQ(parts->sound().currentPlayButton(), settings->tbxPlayButton1());
    auto *devices = settings->findChild<QListWidget *>(QStringLiteral("List1"));
    ASSERT_GT(devices->count(), 0);
    EXPECT_EQ(devices->item(0)->data(Qt::UserRole).toInt(), -1);

    // The window's play button sounds the chord with the settings as they stand.
    clickPicture(0);
    device().clearRecords();
    settings->tbxPlayButton1()->setValue(true);
    run(60000);
    EXPECT_FALSE(noteOns().empty());
    settings->tbxPlayButton1()->setValue(false);

    player().InstrumentType = 30;
    settings->findChild<QPushButton *>(QStringLiteral("ssCommand3"))->click();
    EXPECT_FALSE(settings->isVisible());
    EXPECT_EQ(parts->sound().currentPlayButton(), window->PlayButton());
    EXPECT_FALSE(player().setupActive);
    EXPECT_TRUE(window->menu(QStringLiteral("mnuFile"))->isEnabled());
    EXPECT_EQ(c.context.settings.get(QStringLiteral("MIDI"), QStringLiteral("Instrument"), QString()),
              QStringLiteral("30"));

    // The MIDI set-up button opens it too.
    auto *setupButton = window->control<QAbstractButton>(QStringLiteral("Command3D2"));
    ASSERT_TRUE(setupButton->isEnabled());
    setupButton->click();
    settings = parts->midiWindows().settingsWindow();
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->isVisible());
    settings->findChild<QPushButton *>(QStringLiteral("ssCommand2"))->click();
    EXPECT_FALSE(settings->isVisible());
}

TEST_F(SoundTest, FileExportAsksForTheFileAndExportMidiSavesItOrLeavesNothingBehind)
{
    start();
    ASSERT_TRUE(started);
    storeChord();
    const QString saved = QDir(c.user.path()).filePath(QStringLiteral("song.mid"));
    const QString cancelled = QDir(c.user.path()).filePath(QStringLiteral("cancelled.mid"));

    // The save dialogue cancelled: no window.
    window->action(QStringLiteral("FileChoice(3)"))->trigger();
    ASSERT_FALSE(c.dialogues.requests.isEmpty());
    EXPECT_EQ(c.dialogues.requests.last().kind, QStringLiteral("save"));
    EXPECT_EQ(c.dialogues.requests.last().title, QStringLiteral("Export as Midi File"));
    EXPECT_EQ(parts->midiWindows().exportWindow(), nullptr);

    const int16_t channel = player().Channel;
    c.dialogues.fileNames << saved;
    window->action(QStringLiteral("FileChoice(3)"))->trigger();
    MidiForm *form = parts->midiWindows().exportWindow();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Export Midi"));
    EXPECT_EQ(form->Filename, saved);
    EXPECT_TRUE(parts->sound().exportWindowOpen());
    EXPECT_EQ(parts->sound().currentPlayButton(), form->musicControl());
    form->findChild<QComboBox *>(QStringLiteral("cmbGuitarChan"))->setCurrentIndex(3);
    EXPECT_EQ(player().Channel, 3);
    form->findChild<QPushButton *>(QStringLiteral("ssCommand4"))->click();
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(4), QByteArray("MThd"));
    EXPECT_FALSE(form->isVisible());
    // The player's own settings are back, and the main window's play button drives it again.
    EXPECT_EQ(player().Channel, channel);
    EXPECT_FALSE(parts->sound().exportWindowOpen());
    EXPECT_EQ(parts->sound().currentPlayButton(), window->PlayButton());

    c.dialogues.fileNames << cancelled;
    window->action(QStringLiteral("FileChoice(3)"))->trigger();
    form = parts->midiWindows().exportWindow();
    ASSERT_NE(form, nullptr);
    form->findChild<QPushButton *>(QStringLiteral("ssCommand6"))->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_FALSE(QFile::exists(cancelled));
}

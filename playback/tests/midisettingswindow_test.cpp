/*
 * Tests the MIDI settings window against an MCIClass player whose MIDIOutput sends to a recording
 * catalogue with two ports, with fakes for the host, chords, picks and environment. Each test
 * opens the window and works its controls by object name through clicks, slider values and emitted
 * signals. It then checks the player's fields, the messages the recording device was given, the
 * host's calls and the stored settings. Playback is drained by moving the device clock far ahead,
 * so no test waits on real time.
 */
#include "mciclass.h"
#include "midifiler.h"
#include "midioutput.h"
#include "midisettingswindow.h"
#include "playbackfakes.h"
#include "qttestenvironment.h"
#include "recordingbackend.h"
#include "scaleplayer.h"
#include "settingsstore.h"
#include "shippeddata.h"
#include "stringtable.h"
#include "tbxplaybutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <memory>

// Built during static initialisation, before any test runs; the pointer is kept only so that this
// happens.
[[maybe_unused]] static const auto *const qtEnvironment = addQtTestEnvironment<QApplication>("midisettings_tests");

namespace {

// Logs host calls by name in order and keeps the values passed in, so tests can check what the
// window asked of its host; a test sets sequencer to answer sequencerShown().
class FakeHost : public MidiSettingsHost
{
public:
    QStringList calls;
    TbnPlayer::tbxPlayButton *current = nullptr;
    bool sequencer = false;
    int helpTopic = 0;

    void disableMainWindow() override { calls << QStringLiteral("disable"); }
    void placeWindow(QWidget *) override { calls << QStringLiteral("place"); }
    void prepareTestChord() override { calls << QStringLiteral("test chord"); }
    void switchMidiOn() override { calls << QStringLiteral("MIDI on"); }
    void setCurrentPlayButton(TbnPlayer::tbxPlayButton *button) override { current = button; }
    bool sequencerShown() const override { return sequencer; }
    void resetCurrentTool() override { calls << QStringLiteral("reset"); }
    void setHelpTopic(int topic) override { helpTopic = topic; }
};

// Note-ons of a channel (velocity above 0) among what the device was given to play.
int noteOns(const tbn::playback::RecordingBackend &device, int channel)
{
    // Status 144 + channel is a note-on on that channel, for channel 12 status 156. Velocity 0 is
    // left out because a note-on with velocity 0 ends a note, and immediate messages are left out
    // so only queued playback counts.
    int count = 0;
    for (const auto &r : device.records())
        count += !r.immediate && r.message.status == 144 + channel && r.message.data2 > 0;
    return count;
}

class MidiSettingsWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(strings.load(shippedFile(QStringLiteral("Strings.txt"))));
        auto catalogue = std::make_unique<tbn::playback::RecordingCatalogue>(2);
        devices = catalogue.get();
        output = std::make_unique<MIDIOutput>(std::move(catalogue));
        player = std::make_unique<MCIClass>(*output, strings);
        // A sleeper that does nothing, so no call made through it waits.
        player->setSleeper([](int) {});
        player->setChords(&chords);
        player->setPicks(&picks);
        player->setEnvironment(&env);
        picks.picks[1] = strum(24);
        // The device must open here, or device() would have no backend to read.
        player->OpenOutputDevice();
        ASSERT_TRUE(player->MIDIError.isEmpty());
        // The stored instrument starts at 25, the value the Cancel and OK tests compare against.
        settings.save(QStringLiteral("MIDI"), QStringLiteral("Instrument"), QStringLiteral("25"));
        filer = std::make_unique<MIDIFiler>(*player, settings, strings);
        window = std::make_unique<MIDI>(*player, *filer, instruments, strings, host);
    }

    void TearDown() override
    {
        // The window goes first, then the filer it was built on, while the player, output and
        // settings they use still exist.
        window.reset();
        filer.reset();
    }

    template <typename T> T *control(const char *name) const
    {
        // Looks a control up by its object name, such as "Check1(0)"; a missing one fails the test
        // with that name and yields nullptr.
        T *found = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    tbn::playback::RecordingBackend &device() const { return *devices->last(); }

    // Presses the instrument of that program in the outline.
    void pressInstrument(int program)
    {
        auto *outline = control<QTreeWidget>("Outline1");
        // Walks every item of the outline; parents are expanded and the item scrolled into view so
        // that visualItemRect() gives a point to press on.
        for (QTreeWidgetItemIterator it(outline); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toInt() != program)
                continue;
            for (QTreeWidgetItem *up = (*it)->parent(); up; up = up->parent())
                up->setExpanded(true);
            outline->scrollToItem(*it);
            QTest::mousePress(outline->viewport(), Qt::LeftButton, {}, outline->visualItemRect(*it).center());
            QTest::mouseRelease(outline->viewport(), Qt::LeftButton, {}, outline->visualItemRect(*it).center());
            return;
        }
        ADD_FAILURE() << "no instrument " << program;
    }

    // Plays the chord with the window's play button and lets the device's clock run to the end.
    void playAndDrain()
    {
        // Records are cleared first so the counts cover this play only; 1e7 ms on the device clock
        // runs the queued pass to its end.
        device().clearRecords();
        window->tbxPlayButton1()->setValue(true);
        device().advance(1e7);
    }

    StringTable strings;
    FakeChords chords;
    FakePicks picks;
    FakeEnvironment env;
    tbn::playback::RecordingCatalogue *devices = nullptr;
    std::unique_ptr<MIDIOutput> output;
    std::unique_ptr<MCIClass> player;
    SettingsStore settings;
    std::unique_ptr<MIDIFiler> filer;
    InstrumentListClass instruments{shippedFile(QStringLiteral("PATCH.INI"))};
    FakeHost host;
    std::unique_ptr<MIDI> window;
};

} // namespace

TEST_F(MidiSettingsWindow, OpensWithThePlayersSettingsAndTheDefaultDeviceFirst)
{
    player->GuitarVol = 90;
    player->JazzSequence = true;
    player->numberNotes = 6;
    player->setNoteMask(0, 1);
    player->setNoteMask(1, 21);
    player->setJazzOctave(12);
    player->ScaleChance = 0.25f;
    player->vMask = 1169 - 1024 + 8; // no seventh; the minor third
    window->open();

    EXPECT_EQ(window->windowTitle(), "Midi Control");
    // The host is asked in this order when the window opens.
    EXPECT_EQ(host.calls, (QStringList{"disable", "place", "test chord", "MIDI on"}));
    EXPECT_EQ(host.current, window->tbxPlayButton1());
    EXPECT_TRUE(player->setupActive);
    EXPECT_EQ(control<QSlider>("hslVolume(0)")->value(), 90);
    EXPECT_TRUE(control<QCheckBox>("Check1(0)")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("Check1(1)")->isChecked());
    EXPECT_TRUE(control<QCheckBox>("Check1(2)")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("OptJazzNotes(0)")->isChecked());
    EXPECT_EQ(control<QSlider>("VSlider1(0)")->value(), 1);
    // ScaleChance 0.25 shows as 25 on HSlider2.
    EXPECT_EQ(control<QSlider>("HSlider2")->value(), 25);
    EXPECT_EQ(control<QLabel>("lblNotes")->text(), "Play Root,  b3rd, 3rd, 5th");
    EXPECT_TRUE(control<QCheckBox>("chk3(0)")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chk7")->isChecked());

    // The rhythm grid: a column for each note of the bar, "X" where a pattern starts a note.
    auto *grid = control<QTableWidget>("Grid1");
    // Six columns for numberNotes 6. NoteMask(1) = 21 = 1 + 4 + 16 marks columns 0, 2 and 4 of row
    // 1, and NoteMask(0) = 1 marks only column 0.
    ASSERT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->item(0, 0)->text(), "X");
    EXPECT_EQ(grid->item(0, 1)->text(), "");
    EXPECT_EQ(grid->item(1, 2)->text(), "X");
    EXPECT_EQ(grid->item(1, 4)->text(), "X");

    // The devices: the built-in synthesizer (-1) first, then the ports; the one in use chosen.
    auto *list = control<QListWidget>("List1");
    // Three rows: device -1, then the two ports. Row 0 holds -1, so row r stands for device r - 1.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->data(Qt::UserRole).toInt(), -1);
    EXPECT_TRUE(list->item(0)->text().contains(" Ver "));
    EXPECT_EQ(list->currentRow(), 0);

    // The instruments: sixteen at the first level, the guitar's chosen.
    auto *outline = control<QTreeWidget>("Outline1");
    EXPECT_EQ(outline->topLevelItemCount(), 16);
    ASSERT_NE(outline->currentItem(), nullptr);
    EXPECT_EQ(outline->currentItem()->text(0), "Acoustic Guitar (steel)");
    EXPECT_TRUE(control<QRadioButton>("Option1(0)")->isChecked());
    EXPECT_EQ(host.helpTopic, 140);
}

TEST_F(MidiSettingsWindow, TheJazzTabSilencesTheGuitarWhateverItsBoxSays)
{
    window->open();
    auto *tabs = control<QTabWidget>("SSTab1");
    // Choosing the jazz tab sets JazzOnly and JazzSequence and hides the guitar volume, whatever
    // Check1 says.
    tabs->setCurrentIndex(MidiSetup::JazzTab);
    EXPECT_TRUE(player->JazzOnly);
    EXPECT_TRUE(player->JazzSequence);
    EXPECT_FALSE(player->MelodySequence);
    EXPECT_FALSE(control<QSlider>("hslVolume(0)")->isVisibleTo(window.get()));
    EXPECT_TRUE(control<QSlider>("hslVolume(1)")->isVisibleTo(window.get()));
    EXPECT_EQ(host.helpTopic, 170);

    playAndDrain();
    EXPECT_EQ(noteOns(device(), player->Channel), 0);
    EXPECT_GT(noteOns(device(), player->JChannel), 0);

    // Back on the instruments tab the boxes decide again.
    window->tbxPlayButton1()->setValue(false);
    tabs->setCurrentIndex(MidiSetup::InstrumentsTab);
    EXPECT_FALSE(player->JazzOnly);
    EXPECT_FALSE(player->JazzSequence);
    playAndDrain();
    EXPECT_GT(noteOns(device(), player->Channel), 0);
    EXPECT_EQ(noteOns(device(), player->JChannel), 0);
}

TEST_F(MidiSettingsWindow, AnUntickedGuitarStaysSilentInLaterPlayback)
{
    window->open();
    // Unticking Check1(2) sets JazzOnly; ssCommand3, the button the OK test also presses, closes
    // the window and keeps it.
    control<QCheckBox>("Check1(2)")->click();
    EXPECT_TRUE(player->JazzOnly);
    EXPECT_FALSE(control<QSlider>("hslVolume(0)")->isVisibleTo(window.get()));
    control<QPushButton>("ssCommand3")->click();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(player->setupActive);
    EXPECT_TRUE(player->JazzOnly);
    EXPECT_EQ(host.current, nullptr);
    EXPECT_TRUE(host.calls.contains("reset"));

    device().clearRecords();
    // Playback after the window has closed still sends no note-on on the guitar channel.
    player->Play();
    device().advance(1e7);
    EXPECT_EQ(noteOns(device(), player->Channel), 0);
}

TEST_F(MidiSettingsWindow, CancelPutsBackTheInstrumentsAndJazzSettingsButNotVolumesOrDevice)
{
    window->open();
    // The four rhythm masks as they were on opening, to compare after Cancel.
    const int32_t masks[4] = {player->NoteMask(0), player->NoteMask(1), player->NoteMask(2), player->NoteMask(3)};

    pressInstrument(30);
    EXPECT_EQ(player->InstrumentType, 30);
    control<QRadioButton>("Option1(1)")->click();
    pressInstrument(66);
    EXPECT_EQ(player->JazzInstrType, 66);
    control<QRadioButton>("OptJazzNotes(0)")->click();
    EXPECT_EQ(player->numberNotes, 6);
    auto *grid = control<QTableWidget>("Grid1");
    // Changes the rhythm of row 3; Cancel must restore NoteMask(3) along with the other three.
    emit grid->cellClicked(3, 5);
    control<QSlider>("HSlider1(2)")->setValue(10);
    control<QSlider>("HSlider2")->setValue(70);
    control<QSlider>("VSlider1(1)")->setValue(-1);
    EXPECT_EQ(player->MelodyOctave(), -12);
    control<QSlider>("hslVolume(0)")->setValue(60);
    control<QListWidget>("List1")->setCurrentRow(2);
    // Row 2 is port 1, following the list's row r to device r - 1 order.
    EXPECT_EQ(player->DeviceID, 1);
    control<QSlider>("HScroll1")->setValue(100);
    EXPECT_EQ(player->MidiVolumeL, 25600);

    device().clearRecords();
    // ssCommand2 cancels: the instruments, rhythm, weights, scale chance and octave go back to
    // their earlier values, and numberNotes back to 8.
    control<QPushButton>("ssCommand2")->click();
    EXPECT_EQ(player->InstrumentType, 25);
    EXPECT_EQ(player->JazzInstrType, 48);
    EXPECT_EQ(player->numberNotes, 8);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(player->NoteMask(i), masks[i]) << i;
    EXPECT_EQ(player->NoteMaskProb(2), 50);
    EXPECT_FLOAT_EQ(player->ScaleChance, 0.0f);
    EXPECT_EQ(player->MelodyOctave(), 0);
    // The device is told the instruments put back.
    bool guitarBack = false;
    for (const auto &r : device().records())
        guitarBack |= r.immediate && r.message.status == 192 + 12 && r.message.data1 == 25;
    EXPECT_TRUE(guitarBack);
    // Kept: volumes and the device; nothing was written to the settings.
    EXPECT_EQ(player->GuitarVol, 60);
    EXPECT_EQ(player->DeviceID, 1);
    EXPECT_EQ(player->MidiVolumeL, 25600);
    EXPECT_EQ(settings.get(QStringLiteral("MIDI"), QStringLiteral("Instrument")), "25");
    EXPECT_FALSE(player->setupActive);
}

TEST_F(MidiSettingsWindow, OkKeepsTheInstrumentsAndTheDeviceForTheNextStart)
{
    window->open();
    pressInstrument(27);
    // Option1(2) makes the next pressed instrument the melody instrument, stored as MelodyInstr
    // 71.
    control<QRadioButton>("Option1(2)")->click();
    pressInstrument(71);
    control<QListWidget>("List1")->setCurrentRow(1);
    control<QPushButton>("ssCommand3")->click();

    EXPECT_EQ(settings.get(QStringLiteral("MIDI"), QStringLiteral("Instrument")), "27");
    EXPECT_EQ(settings.get(QStringLiteral("MIDI"), QStringLiteral("MelodyInstr")), "71");
    // List row 1 is device 0, stored as "0".
    EXPECT_EQ(settings.get(QStringLiteral("MIDI"), QStringLiteral("Device")), "0");

    // The next start reads them for the untitled song.
    MIDIOutput nextOutput(std::make_unique<tbn::playback::RecordingCatalogue>(2));
    MCIClass next(nextOutput, strings);
    // A fresh player reads what OK stored; JazzInstrType was not changed and reads 48.
    MIDIFiler(next, settings, strings).getValues();
    EXPECT_EQ(next.InstrumentType, 27);
    EXPECT_EQ(next.JazzInstrType, 48);
    EXPECT_EQ(next.MelodyInstrType, 71);
    EXPECT_EQ(next.DeviceID, 0);
}

TEST_F(MidiSettingsWindow, PressingAnInstrumentPlaysTheChordWithIt)
{
    window->open();
    device().clearRecords();
    // Pressing an instrument sends its program change at once on channel 12, then queues the
    // chord.
    pressInstrument(40);
    bool programChange = false;
    for (const auto &r : device().records())
        programChange |= r.immediate && r.message.status == 192 + 12 && r.message.data1 == 40;
    EXPECT_TRUE(programChange);
    device().advance(1e7);
    EXPECT_EQ(noteOns(device(), 12), 6); // the strum once
}

TEST_F(MidiSettingsWindow, TonesRhythmAndWeights)
{
    window->open();
    control<QCheckBox>("chk3(1)")->click(); // the major third off
    control<QCheckBox>("chk3(0)")->click(); // the minor third on
    // vMask drops 16 and gains 8, matching the two boxes just clicked.
    EXPECT_EQ(player->vMask, 1169 - 16 + 8);
    EXPECT_EQ(control<QLabel>("lblNotes")->text(), "Play Root,  b3rd, 5th, 7th");
    EXPECT_EQ(control<QCheckBox>("chk7")->toolTip(), "Possible jazz notes to include or exclude 7");
    EXPECT_EQ(control<QCheckBox>("chk5(1)")->toolTip(), "Possible jazz notes to include or exclude 5th");

    auto *grid = control<QTableWidget>("Grid1");
    emit grid->cellClicked(0, 1);
    // NoteMask(0) starts at 17 (columns 0 and 4). Clicking column 1 adds 2, and clicking column 0
    // then takes away 1, giving 18.
    EXPECT_EQ(player->NoteMask(0), 17 + 2);
    EXPECT_EQ(grid->item(0, 1)->text(), "X");
    emit grid->cellClicked(0, 0);
    EXPECT_EQ(player->NoteMask(0), 16 + 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "");

    // The four weights are never all 0.
    for (int i = 0; i < 4; ++i)
        control<QSlider>(QStringLiteral("HSlider1(%1)").arg(i).toLatin1().constData())->setValue(0);
    // Setting the last weight to 0 while the other three are already 0 is refused and it becomes
    // 1, so the chance table holds one entry.
    EXPECT_EQ(control<QSlider>("HSlider1(3)")->value(), 1);
    EXPECT_EQ(player->NoteMaskProb(3), 1);
    EXPECT_EQ(player->scalePlayer().chanceTableLength(), 1);

    // While the sequencer is shown the notes a bar stay.
    host.sequencer = true;
    // With the sequencer shown, the choice of 6 notes is refused: numberNotes stays 8 and the
    // other button is checked again.
    control<QRadioButton>("OptJazzNotes(0)")->click();
    EXPECT_EQ(player->numberNotes, 8);
    EXPECT_TRUE(control<QRadioButton>("OptJazzNotes(1)")->isChecked());
}

TEST_F(MidiSettingsWindow, TheCloseButtonCancels)
{
    window->open();
    pressInstrument(33);
    // Closing the window does what Cancel does: the instrument goes back to 25 and the host's play
    // button is cleared.
    window->close();
    EXPECT_EQ(player->InstrumentType, 25);
    EXPECT_FALSE(player->setupActive);
    EXPECT_EQ(host.current, nullptr);
}

/*
 * Drives the MIDI export window (MidiForm) through its controls over an ExportRig. The song has
 * three cells at 90 beats per minute, and a FakeHost records what the window asks of the main
 * program. ScriptedDialogues catches message boxes, and a temporary folder holds the written
 * files. Tests find controls by object name, work them, and check the built StandardMidiFile, the
 * saved bytes, the player's settings put back on close, and the preview played on the recording
 * device.
 */
#include "exportrig.h"
#include "midiform.h"
#include "qttestenvironment.h"
#include "scripteddialogues.h"
#include "tbxplaybutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// Registers the QApplication test environment during static initialisation; the pointer itself is
// never read.
[[maybe_unused]] static const auto *const qtEnvironment = addQtTestEnvironment<QApplication>("midiform_tests");

namespace {

class FakeHost : public MidiExportHost
{
public:
    QStringList calls;
    QStringList pickCaptions;
    TbnPlayer::tbxPlayButton *current = nullptr;
    FakeEnvironment *env = nullptr; // the player's view of the program: the export runs
    bool running = false;
    int helpTopic = 0;

    void disableMainWindow() override { calls << QStringLiteral("disable"); }
    void placeWindow(QWidget *) override { calls << QStringLiteral("place"); }
    // Also switches the environment's exportOpen, so the player sees the export start and stop.
    // env must be set first, as SetUp does.
    void setExportRunning(bool on) override { running = env->exportOpen = on; }
    void setCurrentPlayButton(TbnPlayer::tbxPlayButton *button) override { current = button; }
    void setPickMenuCaption(const QString &caption) override { pickCaptions << caption; }
    void resetCurrentTool() override { calls << QStringLiteral("reset"); }
    void setHelpTopic(int topic) override { helpTopic = topic; }
};

class ExportWindow : public ::testing::Test, protected ExportRig
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ready);
        ASSERT_TRUE(folder.isValid());
        // Cells 1..3: C, Am, then C unmuted, so three bars.
        song.add(1);
        song.add(2);
        song.add(1, 1, false);
        player->setTempo(float(90 / 312.5)); // 90 beats per minute
        // Cleared so only the window's opening, through the host, turns it on.
        env.exportOpen = false;
        host.env = &env;
        window = std::make_unique<MidiForm>(*player, song, strings, dialogues, shippedFile(QStringLiteral("PATCH.INI")),
                                            host);
        window->Filename = file(QStringLiteral("song.mid"));
    }

    void TearDown() override { window.reset(); }

    QString file(const QString &name) const { return QDir(folder.path()).filePath(name); }

    // A missing control is reported with its name, and null is returned.
    template <typename T> T *control(const char *name) const
    {
        T *found = window->findChild<T *>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Types into a box and leaves it.
    static void type(QLineEdit *box, const QString &text)
    {
        // Selecting first makes the typed text replace the box's contents. editingFinished is
        // emitted by hand because keyClicks never moves focus out of the box.
        box->selectAll();
        QTest::keyClicks(box, text);
        emit box->editingFinished();
    }

    QByteArray saved(const QString &name) const
    {
        QFile f(file(name));
        // An empty array when the file cannot be opened, so checks on its contents fail instead of
        // reading a missing file.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Lets the events run until the condition holds or five seconds have passed.
    template <typename Condition> static bool waitFor(Condition condition)
    {
        // 100 waits of 50 ms give the five seconds. The condition is checked once more for the
        // result.
        for (int i = 0; i < 100 && !condition(); ++i)
            QTest::qWait(50);
        return condition();
    }

    QTemporaryDir folder;
    ScriptedDialogues dialogues;
    FakeHost host;
    std::unique_ptr<MidiForm> window;
};

} // namespace

TEST_F(ExportWindow, OpensWithTheDefaultTimingAndBuildsTheGuitarTrack)
{
    player->Channel = 3; // left over from elsewhere: the export shows it and puts 12 back at the end
    window->open();
    EXPECT_EQ(window->windowTitle(), "Export Midi");
    EXPECT_TRUE(host.running);
    EXPECT_EQ(host.current, window->musicControl());
    EXPECT_EQ(host.helpTopic, 10);
    EXPECT_EQ(control<QTabWidget>("SSTab1")->currentIndex(), 2);
    EXPECT_EQ(control<QComboBox>("combo1")->currentText(), "Time ticks per 1/4 note");
    EXPECT_EQ(control<QComboBox>("Combo2")->currentText(), "500");
    EXPECT_EQ(control<QComboBox>("Combo2")->count(), 5);
    EXPECT_EQ(control<QLineEdit>("Text1")->text(), "666667");
    EXPECT_TRUE(control<QCheckBox>("Check1")->isChecked());
    EXPECT_EQ(control<QComboBox>("Combo3")->currentText(), "4/4");
    EXPECT_EQ(control<QComboBox>("cmbGuitarChan")->currentText(), "4");
    EXPECT_EQ(control<QComboBox>("cmbJazzChan")->currentText(), "14");
    EXPECT_EQ(control<QComboBox>("cmbMelody")->currentText(), "15");
    EXPECT_TRUE(control<QCheckBox>("chkGuitar")->isChecked());
    EXPECT_FALSE(control<QCheckBox>("chkJazz")->isEnabled()); // the song has no jazz backing
    EXPECT_FALSE(control<QCheckBox>("chkMelody")->isEnabled());
    EXPECT_TRUE(control<QRadioButton>("Option2")->isChecked());
    EXPECT_TRUE(control<QRadioButton>("Option1")->isEnabled()); // the sequencer selects cells 0..0
    EXPECT_FALSE(window->settingsChanged());

    // Built already: the tempo track with the song's tempo and the guitar track.
    const StandardMidiFile &built = window->midi().file();
    // Only the tempo track and the guitar, because jazz and melody are disabled for this song.
    ASSERT_EQ(built.trackCount(), 2);
    EXPECT_EQ(built.track(1)[1].meta, QByteArray("\x0a\x2c\x2b", 3)); // 666667
    // Program change on channel nibble 3, from the leftover Channel 3. The window shows it as
    // channel 4.
    EXPECT_EQ(built.track(2)[0].status, 0xC3);
    // Three bars of 4/4 at 90 beats per minute: 8 seconds.
    EXPECT_EQ(control<QLabel>("Label4")->text(), "Target - 1/16 notes 8");

    // ssCommand6 cancels: the player's channel goes back to 12 and the host is released.
    control<QPushButton>("ssCommand6")->click();
    EXPECT_EQ(player->Channel, 12);
    EXPECT_FALSE(host.running);
    EXPECT_EQ(host.current, nullptr);
    EXPECT_TRUE(host.calls.contains("reset"));
}

TEST_F(ExportWindow, TypedTimingValuesAreKeptWithinWhatTheFileHolds)
{
    window->open();
    auto *tempo = control<QLineEdit>("Text1");
    // Leaving the box with 0 gives 240000, and Check1 is cleared because the timing is no longer
    // the default.
    type(tempo, QStringLiteral("0"));
    EXPECT_EQ(tempo->text(), "240000");
    EXPECT_FALSE(control<QCheckBox>("Check1")->isChecked());
    type(tempo, QStringLiteral("9000000"));
    EXPECT_EQ(tempo->text(), "2000000");
    EXPECT_EQ(window->midi().Tempo, 2000000);
    EXPECT_TRUE(window->settingsChanged());

    auto *ticks = control<QComboBox>("Combo2");
    // 40000 is above 32767, so the box goes back to 500.
    type(ticks->lineEdit(), QStringLiteral("40000"));
    EXPECT_EQ(ticks->currentText(), "500");
    type(ticks->lineEdit(), QStringLiteral("0"));
    EXPECT_EQ(ticks->currentText(), "1");

    // SMPTE timing: ticks per frame, the tempo box off.
    control<QComboBox>("combo1")->setCurrentIndex(1);
    EXPECT_EQ(control<QGroupBox>("Frame2")->title(), "Time ticks / frame");
    EXPECT_EQ(ticks->count(), 7);
    EXPECT_EQ(ticks->currentText(), "40");
    EXPECT_FALSE(tempo->isEnabled());
    type(ticks->lineEdit(), QStringLiteral("300"));
    EXPECT_EQ(ticks->currentText(), "255");
    EXPECT_TRUE(window->midi().SMPTETime);
    // 30 frames x 256 = 7680, so the division word is -7680 + 255.
    EXPECT_EQ(window->midi().DeltaTime, -7680 + 255);

    // The default timing comes back with one click.
    control<QCheckBox>("Check1")->click();
    EXPECT_EQ(control<QComboBox>("combo1")->currentIndex(), 0);
    EXPECT_EQ(ticks->currentText(), "500");
    EXPECT_EQ(tempo->text(), "666667");
    EXPECT_TRUE(tempo->isEnabled());
    EXPECT_FALSE(window->midi().SMPTETime);
}

TEST_F(ExportWindow, OkSavesTheFileAsChosenAndClosesCancelLeavesNoFile)
{
    window->open();
    control<QComboBox>("combo1")->setCurrentIndex(1); // 30 frames per second, 40 ticks a frame
    control<QComboBox>("Combo3")->setCurrentIndex(8); // 12/8
    control<QCheckBox>("Check2")->click();
    control<QComboBox>("cmbGuitarChan")->setCurrentIndex(2);
    control<QPushButton>("ssCommand4")->click();
    EXPECT_FALSE(window->isVisible());
    const QByteArray bytes = saved(QStringLiteral("song.mid"));
    ASSERT_GT(bytes.size(), 14);
    // Bytes 12..13 are the header's division word, after "MThd" (4), the length (4), the format
    // (2) and the track count (2).
    EXPECT_EQ(bytes.mid(12, 2), QByteArray("\xe2\x28", 2));                     // -7640
    // cmbGuitarChan index 2 is the third channel, so the program change carries nibble 2.
    EXPECT_TRUE(bytes.contains(QByteArray("\xc2\x19", 2)));                     // the guitar's program on channel 3
    EXPECT_TRUE(bytes.contains(QByteArray("\xff\x58\x04\x0c\x03\x18\x08", 7))); // 12/8
    EXPECT_EQ(player->Channel, 12);
    // The player's file output is off again after the save.
    EXPECT_FALSE(player->MidiFileOut);

    MidiForm again(*player, song, strings, dialogues, shippedFile(QStringLiteral("PATCH.INI")), host);
    again.Filename = file(QStringLiteral("cancelled.mid"));
    again.open();
    again.findChild<QCheckBox *>(QStringLiteral("Check2"))->click();
    again.findChild<QPushButton *>(QStringLiteral("ssCommand6"))->click();
    EXPECT_FALSE(again.isVisible());
    // The cancelled window wrote nothing, so only the first export's file is in the folder.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"song.mid"});
}

TEST_F(ExportWindow, AFailedSaveIsReportedAndTheWindowStays)
{
    // The folder "missing" does not exist, so writing fails.
    window->Filename = file(QStringLiteral("missing/song.mid"));
    window->open();
    control<QPushButton>("ssCommand4")->click();
    ASSERT_EQ(dialogues.requests.size(), 1);
    EXPECT_EQ(dialogues.requests[0].title, "Error ");
    EXPECT_TRUE(dialogues.requests[0].text.startsWith("Error  #75 was generated \r"));
    EXPECT_TRUE(dialogues.requests[0].text.contains("song.mid cannot be written: "));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(host.running);
    // Closing the window acts as cancel and releases the host.
    window->close(); // the close button cancels
    EXPECT_FALSE(host.running);
    EXPECT_FALSE(QFile::exists(window->Filename));
}

TEST_F(ExportWindow, TheTracksAlwaysHoldTheGuitarOrTheJazz)
{
    // A jazz sequence is what enables chkJazz.
    player->JazzSequence = true;
    window->open();
    auto *guitar = control<QCheckBox>("chkGuitar");
    auto *jazz = control<QCheckBox>("chkJazz");
    ASSERT_TRUE(jazz->isEnabled());
    jazz->click();
    // With jazz checked, the guitar can be cleared.
    guitar->click();
    EXPECT_FALSE(guitar->isChecked()); // the jazz alone
    // Clearing the jazz with the guitar already off checks the guitar again, so at least one of
    // them always stays on.
    jazz->click();
    EXPECT_TRUE(guitar->isChecked()); // neither: the guitar comes back
    EXPECT_TRUE(window->midi().PlayGuitar);
    EXPECT_FALSE(window->midi().PlayJazz);
}

TEST_F(ExportWindow, SelectionExportsTheSequencersCells)
{
    // The sequencer's own selection is cells 2..3.
    song.start = 2;
    song.last = 3;
    window->open();
    auto *selection = control<QRadioButton>("Option1");
    ASSERT_TRUE(selection->isEnabled());
    selection->click();
    // Choosing Option1 hands the selection to the player's range.
    EXPECT_EQ(player->Start, 2);
    EXPECT_EQ(player->finish, 3);
    control<QPushButton>("ssCommand4")->click();
    const StandardMidiFile::Track &guitar = window->midi().file().track(2);
    ASSERT_GT(guitar.size(), 5u);
    EXPECT_EQ(guitar[5].tick, 125);     // the pick's first pluck, 48 delay units in
    EXPECT_EQ(guitar[5].data1, 8 + 32); // the Am's first string

    // The whole song exported, the player walks the song's own selection again.
    MidiForm again(*player, song, strings, dialogues, shippedFile(QStringLiteral("PATCH.INI")), host);
    again.open();
    // The whole-song export walks from cell 1, and closing the window puts the song's selection
    // back.
    EXPECT_EQ(player->Start, 1);
    again.close();
    EXPECT_EQ(player->Start, 2);
    EXPECT_EQ(player->finish, 3);
}

TEST_F(ExportWindow, ThePreviewPlaysTheFileAndFollowsItsProgress)
{
    // The preview needs an open device; an empty MIDIError shows it opened.
    player->OpenOutputDevice();
    ASSERT_TRUE(player->MIDIError.isEmpty());
    window->open();
    control<QComboBox>("Combo2")->setCurrentIndex(4); // 768 ticks: the preview goes 1.536 times as fast
    auto &device = *devices->last();
    // Records left over from opening the window are dropped, so only the preview's messages are
    // counted.
    device.clearRecords();
    window->musicControl()->setValue(true);
    EXPECT_FALSE(window->settingsChanged());
    EXPECT_NEAR(output->speedFactor(), 138 / 120.0, 0.001); // 90 beats per minute x 1.536
    EXPECT_EQ(host.pickCaptions.last(), "&Stop Pick");
    size_t events = 0;
    // Only channel messages are counted, since the count is compared with the messages the device
    // received.
    for (int t = 1; t <= window->midi().file().trackCount(); ++t)
        for (const auto &e : window->midi().file().track(t))
            events += e.isMeta() ? 0 : 1;
    // The recording device passes on messages only when its clock is advanced.
    ASSERT_EQ(device.records().size(), 0u); // nothing due before the clock moves
    // Half the song (3 bars = 2304 units at 90 beats per minute, played 1.536 times as fast).
    const double songMs = 2304 * MCIClass::kUnitMs * 120.0 / 90.0 / 1.536;
    device.advance(songMs / 2);
    auto *progress = control<QProgressBar>("sspProgress");
    ASSERT_TRUE(waitFor([&] { return progress->value() > 0; }));
    EXPECT_NEAR(progress->value(), 50, 20);
    EXPECT_LT(player->Stage, 0);
    device.advance(songMs);
    EXPECT_EQ(device.records().size(), events);
    // Each message is tagged with minus its time, so no tag is above 0.
    for (const auto &r : device.records())
        EXPECT_LE(r.tag, 0);
    // The play button turns itself off when the queue has played out, which resets the progress
    // bar and the pick caption.
    ASSERT_TRUE(waitFor([&] { return !window->musicControl()->Value(); }));
    EXPECT_EQ(player->Stage, 8);
    EXPECT_EQ(progress->value(), 0);
    EXPECT_EQ(host.pickCaptions.last(), "&Pick");
}

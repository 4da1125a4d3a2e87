// The MIDI engine: device, channels, single notes, silence, tempo and time units, jazz and melody
// settings, saving around an export, the control's events, the MIDI settings and the instruments.

#include "enginesupport.h"
#include "midifiler.h"
#include "scaleplayer.h"
#include "settingsstore.h"

#include <QTemporaryDir>

namespace {

// One immediate MIDI message. The defaulted == lets whole vectors of them be compared in a single
// EXPECT_EQ.
struct Immediate
{
    int status, data1, data2;
    bool operator==(const Immediate &) const = default;
};

// Only the recorder's immediate records are kept, in the order they were sent; queued ones are
// left out.
std::vector<Immediate> immediates(const tbn::playback::RecordingBackend &recorder)
{
    std::vector<Immediate> out;
    for (const auto &r : recorder.records()) {
        if (r.immediate) {
            out.push_back({r.message.status, r.message.data1, r.message.data2});
        }
    }
    return out;
}

// The three channels are compared as one array, so a failure shows all of them together.
TEST_F(Engine, CreationGivesTheDocumentedDefaults)
{
    EXPECT_EQ(mci->BeatsPerMinute, 120);
    EXPECT_FLOAT_EQ(mci->timeFactor(), 1.0f);
    EXPECT_EQ(output->tempoAdjustment(), 0.0f);
    EXPECT_EQ(mci->JazzOctaveAdjusted, 56);
    EXPECT_EQ(mci->MelodyOctaveAdjusted, 44);
    EXPECT_EQ(mci->vMask, 1169);
    EXPECT_EQ(mci->GuitarVol, 127);
    EXPECT_EQ(mci->JazzVol, 100);
    EXPECT_EQ(mci->MelodyVol, 100);
    EXPECT_EQ(mci->MidiVolumeL, 45874);
    EXPECT_EQ((std::array<int, 3>{mci->Channel, mci->JChannel, mci->MChannel}), (std::array<int, 3>{12, 13, 14}));
    EXPECT_EQ(mci->numberNotes, 8);
    EXPECT_EQ(mci->ScaleChance, 0.0f);
    EXPECT_FALSE(mci->JazzSequence || mci->MelodySequence || mci->PlayArpeggio || mci->PlayMelody || mci->JazzOnly);
}

// A slider value with the beats per minute, tempo adjustment and sleep in milliseconds for 768
// delay units that it should give.
struct TempoCase
{
    float slider;
    int bpm;
    float adjustment;
    int delay768Ms;
};

class TempoConversion : public Engine, public ::testing::WithParamInterface<TempoCase>
{
};

// setTempo takes the slider value divided by 320, so 122.88 becomes 0.384, which gives 120 bpm.
// One Delay must cause exactly one sleep.
TEST_P(TempoConversion, SliderValueGivesBeatsAdjustmentAndDelay)
{
    mci->setTempo(GetParam().slider / 320.0f);
    EXPECT_EQ(mci->BeatsPerMinute, GetParam().bpm);
    EXPECT_NEAR(output->tempoAdjustment(), GetParam().adjustment, 1e-3);
    mci->Delay(768);
    ASSERT_EQ(slept.size(), 1u);
    EXPECT_EQ(slept[0], GetParam().delay768Ms);
}

// At 90 bpm a beat of 192 units lasts 666.67 ms, so 768 units (four beats) come to 2666.67 ms,
// made 2667. Doubling the tempo to 240 gives +100, halving it to 60 gives -100.
INSTANTIATE_TEST_SUITE_P(Tempi, TempoConversion,
                         ::testing::Values(TempoCase{122.88f, 120, 0.0f, 2000}, TempoCase{61.44f, 60, -100.0f, 4000},
                                           TempoCase{245.76f, 240, 100.0f, 1000},
                                           TempoCase{92.16f, 90, -33.333f, 2667}));

// The practice factor scales the slider's tempo, 120 × 0.5 = 60, and 1.0 brings back 120, so the
// slider tempo is kept apart from the factor.
TEST_F(Engine, PracticeTempoScalesTheSliderTempoAndOneRestoresIt)
{
    mci->setTempo(122.88f / 320.0f);
    mci->setPracticeTempo(0.5f);
    EXPECT_EQ(mci->BeatsPerMinute, 60);
    mci->setPracticeTempo(1.0f);
    EXPECT_EQ(mci->BeatsPerMinute, 120);
}

// A zero tempo leaves the time factor at 1 instead of deriving one from 0 bpm, and the extra time
// for the full sequence stays 0.
TEST_F(Engine, ATempoOfZeroKeepsTheTimeFactorAtOne)
{
    mci->setTempo(0.0f);
    EXPECT_EQ(mci->BeatsPerMinute, 0);
    EXPECT_FLOAT_EQ(mci->timeFactor(), 1.0f);
    mci->setFullSequenceTimeExtra(true);
    EXPECT_EQ(mci->fullSequenceExtra(), 0);
}

// At the default 120 bpm one unit is 500/192 ≈ 2.604 ms and is sleeping 3. Delay(0) does not sleep
// at all, which is why only two sleeps are recorded. TimerDelay takes milliseconds as they are.
TEST_F(Engine, DelayUnitsBecomeMillisecondsMadeInteger)
{
    mci->Delay(1);   // 2.604 ms
    mci->Delay(192); // one beat: 500 ms
    mci->Delay(0);   // nothing to wait
    EXPECT_EQ(slept, (std::vector<int>{3, 500}));
    mci->TimerDelay(7);
    EXPECT_EQ(slept.back(), 7);
}

// A program change is status 192 plus the channel: 204, 205 and 206 carry the guitar instrument
// set here (25) and 48 and 73 for the other two parts. Both volumes are the default MidiVolumeL.
TEST_F(Engine, OpeningSendsTheProgramChangesOfTheThreeParts)
{
    mci->InstrumentType = 25;
    mci->OpenOutputDevice();
    ASSERT_TRUE(mci->MIDIError.isEmpty());
    EXPECT_EQ(immediates(*devices->last()),
              (std::vector<Immediate>{{192 + 12, 25, 0}, {192 + 13, 48, 0}, {192 + 14, 73, 0}}));
    EXPECT_EQ(devices->last()->leftVolume(), 45874);
    EXPECT_EQ(devices->last()->rightVolume(), 45874);
}

// A second open with DeviceID changed to 0 keeps device -1 and sends nothing.
TEST_F(Engine, OpeningAnOpenDeviceChangesNothingNotEvenTheDevice)
{
    open();
    mci->DeviceID = 0;
    mci->OpenOutputDevice();
    EXPECT_EQ(output->device(), -1);
    EXPECT_TRUE(immediates(*recorder).empty());
}

// Notes 0 and 255 send nothing. Each note that plays first sends an off for the note before it, 32
// when the stored note is 0. Note 20 then sounds as 52 on status 156 at velocity 127, and note 25
// as 57.
TEST_F(Engine, SingleNotesAddThirtyTwoAndStopTheNotePlayedBefore)
{
    open();
    mci->PlayNote(0, true);
    mci->PlayNote(255, true);
    EXPECT_TRUE(immediates(*recorder).empty());
    mci->PlayNote(20, true);
    mci->PlayNote(25, true);
    mci->PlayNote(25, false);
    EXPECT_EQ(immediates(*recorder),
              (std::vector<Immediate>{{140, 32, 0}, {156, 52, 127}, {140, 52, 0}, {156, 57, 127}, {140, 57, 0}}));
}

// Note 0 is never swept, so each channel gets 127 note-offs: 381 in all, channel by channel. The
// queued note is thrown away while the output stays Open, and the button is reported once as
// released with no dialogue.
TEST_F(Engine, SilenceSweepsTheThreeChannelsDropsNotesAbove127AndResetsTheButton)
{
    open();
    QStringList captions;
    QObject::connect(mci.get(), &MCIClass::pickMenuCaptionChanged, [&](const QString &c) { captions << c; });
    mci->MidiRequested = true;
    output->queue(100, 0x9C, 60, 100, 1);
    output->start();
    mci->SilenceOutput();
    const auto sent = immediates(*recorder);
    ASSERT_EQ(sent.size(), 3u * 127u);
    for (int channel = 0; channel < 3; ++channel) {
        for (int note = 1; note <= 127; ++note) {
            // channel × 127 + note − 1 puts channel 1, note 1 at index 127.
            const Immediate &m = sent[size_t(channel * 127 + note - 1)];
            ASSERT_EQ(m, (Immediate{128 + 12 + channel, note, 0}));
        }
    }
    EXPECT_FALSE(mci->MidiRequested);
    EXPECT_EQ(output->state(), MIDIOutput::Open);
    recorder->advance(1000);
    EXPECT_TRUE(drainQueue().empty()); // the queue was discarded
    EXPECT_EQ(captions, QStringList{"&Pick"});
    EXPECT_EQ(buttonStates, std::vector<bool>{false});
    EXPECT_TRUE(dialogues.requests.isEmpty());
}

// Switching sound off closes the output and sets kClosed. Opening is refused until
// EnableSound(true) reopens it and clears the error, and the caption swaps each time.
TEST_F(Engine, WithMidiSwitchedOffSilenceSendsNothingButStillResetsTheButton)
{
    open();
    QStringList captions;
    QObject::connect(mci.get(), &MCIClass::soundMenuCaptionChanged, [&](const QString &c) { captions << c; });
    mci->EnableSound(false);
    EXPECT_EQ(mci->MIDIError, MCIClass::kClosed);
    EXPECT_EQ(output->state(), MIDIOutput::Closed);
    mci->SilenceOutput();
    EXPECT_EQ(buttonStates, std::vector<bool>{false});
    EXPECT_TRUE(dialogues.requests.isEmpty());
    mci->OpenOutputDevice(); // refused while switched off
    EXPECT_EQ(output->state(), MIDIOutput::Closed);
    mci->EnableSound(true);
    EXPECT_EQ(output->state(), MIDIOutput::Open);
    EXPECT_TRUE(mci->MIDIError.isEmpty());
    EXPECT_EQ(captions, (QStringList{"&MIDI On", "&MIDI Off"}));
}

// HideMidiError keeps the dialogue away for one failed open and is cleared by it. So a later
// failed open, after a note with no device, shows the reason once.
TEST_F(Engine, AFailedOpenKeepsTheReasonAndShowsItUnlessHidden)
{
    auto catalogue = std::make_unique<tbn::playback::RecordingCatalogue>(0, "no sound here");
    MIDIOutput failing(std::move(catalogue));
    MCIClass player(failing, strings, &dialogues);
    player.HideMidiError = true;
    player.OpenOutputDevice();
    EXPECT_EQ(player.MIDIError, "no sound here");
    EXPECT_TRUE(dialogues.requests.isEmpty());
    EXPECT_FALSE(player.HideMidiError); // hiding lasts for one error
    player.PlayNote(20, true);          // nothing to send to
    player.OpenOutputDevice();
    ASSERT_EQ(dialogues.requests.size(), 1);
    EXPECT_EQ(dialogues.requests[0].text, "no sound here");
}

// Code 2 sets the error and shows it; code 8 clears it without a second dialogue, so the request
// count stays at 1.
TEST_F(Engine, ErrorCodesZeroAndEightClearTheError)
{
    emit output->Error(2, QStringLiteral("gone"));
    EXPECT_EQ(mci->MIDIError, "gone");
    emit output->Error(8, QStringLiteral("notice"));
    EXPECT_TRUE(mci->MIDIError.isEmpty());
    EXPECT_EQ(dialogues.requests.size(), 1);
}

// A negative tag is stored as the Stage and adds no line. With the export window open and MIDI
// requested, an empty queue sets Stage 8.
TEST_F(Engine, NegativeTagsAreExportProgressAndAnEmptyQueueSetsStageEight)
{
    mci->onMessageSent(-500);
    EXPECT_EQ(mci->Stage, -500);
    EXPECT_TRUE(lines.empty());
    env.exportOpen = true;
    mci->MidiRequested = true;
    mci->onQueueEmpty();
    EXPECT_EQ(mci->Stage, 8);
}

// The sink takes the place of the file writer and records only each event's delta.
TEST_F(Engine, FileOutputPullsTheRoundingErrorBackAtABarEnd)
{
    struct Sink : MidiFileSink
    {
        std::vector<int32_t> deltas;
        void writeEvent(uint8_t, uint8_t, uint8_t, int32_t delta) override { deltas.push_back(delta); }
    } sink;
    mci->setMidiFileSink(&sink);
    mci->MidiFileOut = true;
    mci->SendMIDIOut(0x9C, 60, 100, 1, 6, 0, false);
    mci->SendMIDIOut(0x8C, 60, 0, 2, 6, 0, false);
    mci->SendMIDIOut(0x9C, 62, 100, 3, 6, 0, false); // drifted: 3 + 3 + 3 = 9 ms for 7.8 ms
    mci->SendMIDIOut(0x8C, 62, 0, 4, 6, 0, true);    // corrected here
    EXPECT_EQ(sink.deltas, (std::vector<int32_t>{3, 3, 3, 2}));
    const int32_t sum = sink.deltas[0] + sink.deltas[1] + sink.deltas[2] + sink.deltas[3];
    EXPECT_EQ(sum, 11); // 10.4 ms, within the rounding of the one event
}

// The octave offsets are added to the defaults: 56 + 12 = 68 and 44 − 12 = 32. InitJazz brings
// mask 0 back from 3 to 17 and clears both flags. The scale index comes from the environment's
// value 4, not from setScaleName.
TEST_F(Engine, JazzAndMelodySettings)
{
    mci->setJazzOctave(12);
    mci->setMelodyOctave(-12);
    EXPECT_EQ(mci->JazzOctaveAdjusted, 68);
    EXPECT_EQ(mci->MelodyOctaveAdjusted, 32);
    mci->setNoteMask(0, 3);
    EXPECT_EQ(mci->NoteMask(0), 3);
    mci->JazzSequence = true;
    mci->PlayArpeggio = true;
    mci->InitJazz(); // a fresh scale player with its defaults
    EXPECT_EQ(mci->NoteMask(0), 17);
    EXPECT_FALSE(mci->JazzSequence || mci->PlayArpeggio);

    env.scaleIndex = 4;
    mci->setScaleName("Dorian");
    EXPECT_EQ(mci->ScaleName(), "Dorian");
    EXPECT_EQ(mci->ScaleIndex(), 4);
}

// 30 is raised to 127 and restored to 30. At 50 nothing is stored, so restoreMelVol keeps the
// later 60 instead of bringing back an older value.
TEST_F(Engine, MelodyVolumeIsRaisedOnlyWhenFarBelowTheGuitar)
{
    mci->MelodyVol = 30;
    mci->setRequiredMelVol();
    EXPECT_EQ(mci->MelodyVol, 127);
    mci->restoreMelVol();
    EXPECT_EQ(mci->MelodyVol, 30);
    mci->MelodyVol = 50;
    mci->setRequiredMelVol();
    mci->MelodyVol = 60;
    mci->restoreMelVol();
    EXPECT_EQ(mci->MelodyVol, 60);
}

// Store zeroes EndPeriod. Restore brings back the channels, the flags and 120 bpm after every one
// of these changes, the practice tempo of 2 included.
TEST_F(Engine, RestoreUndoesTheExportWindowsChanges)
{
    mci->JazzSequence = true;
    mci->PlayArpeggio = false;
    mci->EndPeriod = 768;
    mci->Store();
    EXPECT_EQ(mci->EndPeriod, 0);
    mci->Channel = 3;
    mci->JChannel = 4;
    mci->MidiFileOut = true;
    mci->JazzOnly = true;
    mci->JazzSequence = false;
    mci->PlayArpeggio = true;
    mci->setPracticeTempo(2.0f);
    mci->Restore();
    EXPECT_EQ(mci->Channel, 12);
    EXPECT_EQ(mci->JChannel, 13);
    EXPECT_FALSE(mci->MidiFileOut || mci->JazzOnly || mci->PlayArpeggio);
    EXPECT_TRUE(mci->JazzSequence);
    EXPECT_EQ(mci->BeatsPerMinute, 120);
}

// ---- MIDI settings ---------------------------------------------------------------------------

QTemporaryDir &configHome()
{
    // One temporary directory for the whole run. XDG_CONFIG_HOME is pointed at it once, through a
    // static initialiser, before the settings stores in these tests are made.
    static QTemporaryDir dir;
    static const bool set = qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
    (void)set;
    return dir;
}

// With a named song getValues keeps the defaults, -1 and 25. Only the untitled song reads the
// device and the instruments, and 999 is held at 127. SetValues writes 40 back and leaves Device
// at "0".
TEST_F(Engine, MidiSettingsAreReadOnlyForTheUntitledSong)
{
    configHome();
    SettingsStore settings;
    settings.save("MIDI", "Device", "0");
    settings.save("MIDI", "Instrument", "30");
    settings.save("MIDI", "JazzInstr", "33");
    settings.save("MIDI", "MelodyInstr", "999"); // out of range: held at 127
    MIDIFiler filer(*mci, settings, strings, sequence.get());
    sequence->Filename = "song.tbn";
    filer.getValues();
    EXPECT_EQ(mci->DeviceID, -1);
    EXPECT_EQ(mci->InstrumentType, 25);
    sequence->Filename = SequenceClass::kUntitled;
    filer.getValues();
    EXPECT_EQ(mci->DeviceID, 0);
    EXPECT_EQ(mci->InstrumentType, 30);
    EXPECT_EQ(mci->JazzInstrType, 33);
    EXPECT_EQ(mci->MelodyInstrType, 127);

    mci->InstrumentType = 40;
    filer.SetValues();
    EXPECT_EQ(settings.get("MIDI", "Instrument"), "40");
    EXPECT_EQ(settings.get("MIDI", "Device"), "0");
}

// The list holds three entries: the default device (-1) first, with a version in its text, and
// device 1 at row 2. An ID not in the list, 7, gives index -2. setDeviceID both switches and
// opens.
TEST_F(Engine, TheDeviceListStartsWithTheDefaultDeviceAndFindsTheOneInUse)
{
    configHome();
    SettingsStore settings;
    MIDIFiler filer(*mci, settings, strings, sequence.get());
    mci->DeviceID = 1;
    filer.Init();
    EXPECT_EQ(output->device(), 1);
    const auto list = filer.AssignDevices();
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].itemData, -1);
    EXPECT_TRUE(list[0].text.contains(" Ver ")) << list[0].text.toStdString();
    EXPECT_EQ(list[2].itemData, 1);
    EXPECT_EQ(filer.DeviceIndex(), 2);
    EXPECT_EQ(output->device(), 1); // the listing leaves the control's device alone
    filer.setDeviceID(0);
    EXPECT_EQ(output->device(), 0);
    EXPECT_EQ(output->state(), MIDIOutput::Open);
    mci->DeviceID = 7;
    filer.AssignDevices();
    EXPECT_EQ(filer.DeviceIndex(), -2);
}

// Each of the 128 programs sits at position key + 1. The first 16 are indented one level and the
// rest two, with no '*' left in any text.
TEST(InstrumentList, TheShippedFileNamesAll128ProgramsInTwoLevels)
{
    InstrumentListClass list(shippedFile(QStringLiteral("PATCH.INI")));
    const auto items = list.FillInstrumentCombo();
    ASSERT_EQ(items.size(), 128);
    for (int key = 0; key < 128; ++key) {
        EXPECT_EQ(items[key].program, key);
        EXPECT_EQ(items[key].position, key + 1);
        EXPECT_EQ(items[key].indent, key <= 15 ? 1 : 2);
        EXPECT_FALSE(items[key].text.isEmpty());
        EXPECT_FALSE(items[key].text.contains('*'));
    }
    EXPECT_EQ(items[0].text, "Acoustic Grand Piano");
    EXPECT_EQ(items[25].text, "Acoustic Guitar (steel)");
    EXPECT_EQ(items[127].text, "Gunshot");
}

// A missing file gives no entries, and GetInstrumentName fails and empties the name it was given.
TEST(InstrumentList, AMissingFileGivesAnEmptyList)
{
    InstrumentListClass list(QStringLiteral("/nonexistent/PATCH.INI"));
    EXPECT_TRUE(list.FillInstrumentCombo().isEmpty());
    QString name = "x";
    EXPECT_FALSE(list.GetInstrumentName(InstrumentListClass::kSection, name, 1, 3));
    EXPECT_TRUE(name.isEmpty());
}

} // namespace

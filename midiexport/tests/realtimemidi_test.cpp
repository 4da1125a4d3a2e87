/*
 * Tests of the MIDI export run through ExportRig. Each test fills the rig's song, picks or chords,
 * then calls InitMidi, selectWholeSong, applyChoices if it needs to, and ApplyChanges, in that
 * order, before it reads midi->file(). The checks cover the order and headers of the part tracks,
 * how export choices set the timing, signature and last bar, and the preview's speed and length.
 * They also cover the real-time preview played into a recording backend, and the error a failed
 * save leaves behind.
 */
#include "coreapplication.h"
#include "exportrig.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// One channel message as the preview test compares it: its due time in delay units, its three MIDI
// bytes and the tag queued with it.
struct Message
{
    double units;
    int status;
    int data1;
    int data2;
    int32_t tag;
    // The defaulted comparison compares units as a double exactly, so both the expected and the
    // played side round it before building a Message.
    bool operator==(const Message &) const = default;
};

// Lets gtest print mismatching messages field by field.
std::ostream &operator<<(std::ostream &out, const Message &m)
{
    return out << "{" << m.units << ", " << m.status << ", " << m.data1 << ", " << m.data2 << ", " << m.tag << "}";
}

} // namespace

class RealTimeMidi : public ::testing::Test, protected ExportRig
{
protected:
    // Stops each test before it touches the rig when the rig could not be set up.
    void SetUp() override { ASSERT_TRUE(ready); }
};

TEST_F(RealTimeMidi, ThePreviewQueuesEveryMessageOfTheFileAtItsTimeWithMinusThatTimeAsItsTag)
{
    song.add(1);
    song.add(2);
    picks.picks[2] = {{2, 0, 100}, {5, 96, 90}, {1, -384, 0}};
    song.add(1, 2, false);
    player->JazzSequence = true;
    midi->InitMidi();
    midi->selectWholeSong();
    MidiExportChoices choices;
    choices.jazz = true;
    midi->applyChoices(choices);
    midi->ApplyChanges();
    // The song's own track plus two part tracks.
    ASSERT_EQ(midi->file().trackCount(), 3);

    // What the file holds, in delay units as the preview times it, in the order the queue plays it.
    std::vector<Message> expected;
    for (int t = 1; t <= midi->file().trackCount(); ++t) {
        int64_t previous = 0;
        double units = 0;
        for (const StandardMidiFile::Event &e : midi->file().track(t)) {
            // Each delta is rounded to whole units before it is added, as a queue that times each
            // message from the previous one would; two deltas of 1.5 units each round to 2
            // (nearbyint rounds halves to even), giving 4 rather than the 3 from rounding their
            // sum.
            units += std::nearbyint(double(e.tick - previous) / MCIClass::kUnitMs);
            previous = e.tick;
            // Meta events are not sent to the output, so they have no place in the expected queue.
            if (!e.isMeta())
                expected.push_back({units, e.status, e.data1, e.data2, int32_t(-units)});
        }
    }
    // A stable sort merges the tracks by time but keeps file and track order among messages due in
    // the same unit, the order the queue must play them in.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Message &a, const Message &b) { return a.units < b.units; });
    ASSERT_GT(expected.size(), 30u);

    player->OpenOutputDevice();
    ASSERT_TRUE(player->MIDIError.isEmpty());
    // The backend that OpenOutputDevice just made; clearing it drops whatever opening the device
    // sent, so only the preview is compared.
    tbn::playback::RecordingBackend *recorder = devices->last();
    recorder->clearRecords();
    std::vector<int32_t> stages;
    // Notes the player's Stage each time a message goes out, so each tag can later be matched
    // against Stage.
    QObject::connect(output.get(), &MIDIOutput::MessageSent, [&](qint32) { stages.push_back(player->Stage); });
    midi->PlayMIDIFile();
    EXPECT_FALSE(player->MidiFileOut);
    // Moves the recorder's clock far past the end of the song so every queued message falls due.
    recorder->advance(1e7);
    std::vector<Message> played;
    for (const auto &r : recorder->records()) {
        if (!r.immediate)
            played.push_back({std::round(r.dueMs / MCIClass::kUnitMs * 1e6) / 1e6, r.message.status, r.message.data1,
                              r.message.data2, r.tag});
    }
    EXPECT_EQ(played, expected);

    // The tags come back as export progress, and the empty queue says the preview is over.
    QCoreApplication::processEvents();
    ASSERT_EQ(stages.size(), expected.size());
    for (size_t i = 0; i < stages.size(); ++i)
        EXPECT_EQ(stages[i], expected[i].tag) << i;
    EXPECT_EQ(player->Stage, 8);
}

TEST_F(RealTimeMidi, TracksInTheOrderGuitarJazzMelodyEachWithItsHeaderOnItsChannel)
{
    song.add(1);
    chords.slotTable[1].melody = {{16, 0, 360}, {20, 360, 360}};
    player->Channel = 2;
    player->JChannel = 5;
    player->MChannel = 9;
    player->InstrumentType = 24;
    midi->InitMidi();
    midi->selectWholeSong();
    midi->Pan = {0, 64, 127};
    midi->PlayGuitar = midi->PlayJazz = midi->PlayMelody = true;
    midi->ApplyChanges();
    // Track 1 holds the song; tracks 2, 3 and 4 hold guitar, jazz and melody in that order.
    ASSERT_EQ(midi->file().trackCount(), 4);

    // Per part: the channel set above, the program (the guitar's follows InstrumentType), the name
    // texts, and the pan taken from midi->Pan in the same part order.
    const struct
    {
        int channel;
        int program;
        const char *name;
        const char *instrument;
        int pan;
    } parts[] = {{2, 24, " Guitar ", " Acoustic Guitar (nylon) ", 0},
                 {5, 48, " Jazz ", " String Ensemble 1 ", 64},
                 {9, 73, " Melody ", " Flute ", 127}};
    for (int p = 0; p < 3; ++p) {
        const StandardMidiFile::Track &track = midi->file().track(p + 2);
        // Five header events and at least one note.
        ASSERT_GE(track.size(), 6u);
        // Header order: program change, time signature meta, track name, instrument name, then
        // controller 10 (pan) with the part's pan value.
        EXPECT_EQ(track[0].status, 0xC0 + parts[p].channel);
        EXPECT_EQ(track[0].data1, parts[p].program);
        EXPECT_EQ(track[1].data1, StandardMidiFile::TimeSignature);
        EXPECT_EQ(track[1].meta, QByteArray("\x04\x02\x18\x08", 4));
        EXPECT_EQ(track[2].meta, QByteArray(parts[p].name));
        EXPECT_EQ(track[3].meta, QByteArray(parts[p].instrument));
        EXPECT_EQ(track[4].status, 0xB0 + parts[p].channel);
        EXPECT_EQ(track[4].data1, 10);
        EXPECT_EQ(track[4].data2, parts[p].pan);
        // Every note of the part on the part's channel.
        for (size_t i = 5; i < track.size(); ++i)
            EXPECT_EQ(track[i].status & 0x0F, parts[p].channel) << parts[p].name << " event " << i;
    }
    // The song's track carries the title as its third event, padded with a blank on each side like
    // the part names.
    EXPECT_EQ(midi->file().track(1)[2].meta, QByteArray(" Test song "));
}

TEST_F(RealTimeMidi, APartWithNothingToPlayDoesNotStopTheNextOne)
{
    // Every string of the chord muted: the guitar pass writes nothing and silences the player.
    chords.slotTable[1].sounds.fill(false);
    song.add(1);
    midi->InitMidi();
    midi->selectWholeSong();
    midi->PlayGuitar = midi->PlayJazz = true;
    midi->ApplyChanges();
    ASSERT_EQ(midi->file().trackCount(), 3);
    EXPECT_EQ(midi->file().track(2).size(), 5u); // its header only
    const StandardMidiFile::Track &jazz = midi->file().track(3);
    // 0x9D is a note-on with 13 in its channel nibble; a velocity above 0 rules out note-offs
    // written as zero-velocity note-ons, so the jazz part really sounds.
    EXPECT_TRUE(std::any_of(jazz.begin(), jazz.end(), [](const auto &e) { return e.status == 0x9D && e.data2 > 0; }));
}

TEST_F(RealTimeMidi, ChoicesSetTheTimingTheSignatureAndTheLastBar)
{
    song.add(1);
    midi->InitMidi();
    midi->selectWholeSong();
    MidiExportChoices c;
    c.timingFormat = 1; // 30 frames per second
    c.ticks = 40;
    c.timeSignature = 8; // 12/8
    c.sustainLastBar = true;
    c.tempo = 600000;
    midi->applyChoices(c);
    EXPECT_TRUE(midi->SMPTETime);
    // An SMPTE division packs the negated frame rate above ticks per frame: -30 × 256 + 40 =
    // -7640.
    EXPECT_EQ(midi->DeltaTime, -7640);
    EXPECT_EQ(midi->FrameRate, 30);
    EXPECT_EQ(midi->Numerator, 12);
    EXPECT_EQ(midi->Denominator, 4);
    // Sustaining the last bar sets EndPeriod; the total below is one bar of 768 delay units plus
    // that period.
    EXPECT_EQ(player->EndPeriod, 1152);
    midi->ApplyChanges();
    EXPECT_EQ(midi->file().division(), -7640);
    EXPECT_EQ(midi->file().track(2)[1].meta, QByteArray("\x0c\x03\x18\x08", 4));
    EXPECT_EQ(player->TotalTime, 768 + 1152);

    c.timingFormat = 0;
    c.ticks = 0; // an empty box keeps the timing there was
    c.sustainLastBar = false;
    midi->applyChoices(c);
    // Timing format 0 does not take effect here because the empty tick box leaves the earlier
    // SMPTE timing in place.
    EXPECT_TRUE(midi->SMPTETime);
    // The sustain choice still applies even though the timing was kept.
    EXPECT_EQ(player->EndPeriod, 0);
    c.ticks = 96;
    midi->applyChoices(c);
    // Once ticks are given, format 0 switches to ticks per quarter note, and the tempo chosen
    // before stays.
    EXPECT_FALSE(midi->SMPTETime);
    EXPECT_EQ(midi->DeltaTime, 96);
    EXPECT_EQ(midi->Tempo, 600000);
}

TEST_F(RealTimeMidi, PreviewSpeedAndLengthFollowTheTiming)
{
    song.add(1);
    song.add(2);
    song.add(1);
    midi->InitMidi();
    midi->selectWholeSong();
    midi->PlayGuitar = true;
    midi->ApplyChanges(); // three bars: 2304 delay units, 6 seconds at 120 beats per minute
    const struct
    {
        bool smpte;
        int16_t deltaTime;
        int16_t frames;
        int32_t tempo;
        double speed;
        long long length;
    } cases[] = {
        {false, 500, 0, 500000, 1.0, 6},   {false, 1000, 0, 500000, 2.0, 3},  {false, 500, 0, 1000000, 0.5, 12},
        {false, 96, 0, 500000, 0.192, 31}, {true, -7640, 30, 500000, 1.2, 5}, {true, -6400 + 40, 25, 500000, 1.0, 6},
    };
    for (const auto &c : cases) {
        midi->SMPTETime = c.smpte;
        midi->DeltaTime = c.deltaTime;
        midi->FrameRate = c.frames;
        midi->Tempo = c.tempo;
        // The expected speed is ticks per second over 1000: 500 ticks at 500000 µs per quarter
        // note makes 1000 a second, speed 1.0; 96 ticks makes 192, speed 0.192; 30 frames of 40
        // ticks makes 1200, speed 1.2.
        EXPECT_DOUBLE_EQ(midi->previewSpeed(500000, 1000), c.speed) << c.deltaTime;
        // The length is the song's 6 seconds divided by the speed: 6 / 0.192 = 31.25 gives 31, and
        // 6 / 1.2 gives 5.
        EXPECT_EQ(midi->targetLength(), c.length) << c.deltaTime;
    }
}

TEST_F(RealTimeMidi, AFailedSaveSaysWhichFileAndWhy)
{
    song.add(1);
    midi->InitMidi();
    midi->selectWholeSong();
    midi->PlayGuitar = true;
    midi->ApplyChanges();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString good = QDir(dir.path()).filePath(QStringLiteral("song.mid"));
    EXPECT_TRUE(midi->MidiFileSave(good));
    EXPECT_FALSE(midi->lastError().has_value());

    const QString bad = QDir(dir.path()).filePath(QStringLiteral("missing/song.mid"));
    // The folder does not exist, so the file cannot be created.
    EXPECT_FALSE(midi->MidiFileSave(bad));
    ASSERT_TRUE(midi->lastError().has_value());
    // The failure carries error number 75, and its description names the file with native
    // separators.
    EXPECT_EQ(midi->lastError()->number, 75);
    EXPECT_TRUE(midi->lastError()->description.startsWith(
        QStringLiteral("The MIDI file %1 cannot be written: ").arg(QDir::toNativeSeparators(bad))))
        << midi->lastError()->description.toStdString();
    EXPECT_TRUE(midi->lastError()->description.endsWith(QStringLiteral(". The file has not been saved.")));
}

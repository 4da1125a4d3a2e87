/*
 * Tests the synthesizer output path offline: a SynthBackend is opened with a SoundFont and no
 * sound card, and the tests pull sound by calling render in fixed blocks, as a sound card callback
 * would, then measure it. NoteOnset goes through MIDIOutput, collects its signals through the Qt
 * event loop, and checks that a queued note starts sounding at its due time scaled by the tempo
 * adjustment. Other tests cover program changes, messages sent during a background SoundFont load,
 * WAV export, behaviour after close, open failures and their texts, a synthesizer prepared ahead
 * of time, library and settings queries, and the WAV header layout.
 */
#include "coreapplication.h"
#include "midioutput.h"
#include "synthbackend.h"
#include "systemdevices.h"
#include "wavwriter.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <future>
#include <vector>

using namespace tbn::playback;

namespace {

// Tests built on OfflineSynth skip when this SoundFont file is absent.
const char *const kSmallFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// offline is set so that no audio driver is started; background makes the SoundFont load on its
// own thread, and callers then wait with waitUntilLoaded.
SynthOptions offlineOptions(bool background = false)
{
    SynthOptions options;
    options.offline = true;
    options.soundFont = kSmallFont;
    options.loadInBackground = background;
    return options;
}

// Rendered left and right channels; render overwrites rate with the synthesizer's sample rate.
struct Stereo
{
    std::vector<float> left;
    std::vector<float> right;
    double rate = 48000;

    // First frame whose level passes threshold, or -1.
    long firstAbove(float threshold) const
    {
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (std::fabs(left[i]) > threshold || std::fabs(right[i]) > threshold) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }
    // to is capped at the length, so a bound past the end is accepted; from >= to gives 0.
    float peak(std::size_t from, std::size_t to) const
    {
        float p = 0;
        for (std::size_t i = from; i < std::min(to, left.size()); ++i) {
            p = std::max({p, std::fabs(left[i]), std::fabs(right[i])});
        }
        return p;
    }
    // For example, frame 4800 at 48000 frames per second is 100 ms.
    double msOf(long frame) const { return frame * 1000.0 / rate; }
};

// Renders ms of sound in 64-frame blocks as a sound card would ask for it.
Stereo render(SynthBackend &synth, double ms)
{
    Stereo out;
    out.rate = synth.sampleRate();
    // Truncated to whole frames; for example, 300 ms at 48000 gives 14400 frames.
    const auto frames = static_cast<std::size_t>(ms * out.rate / 1000.0);
    out.left.resize(frames);
    out.right.resize(frames);
    for (std::size_t at = 0; at < frames; at += SynthBackend::kBlockFrames) {
        // The last block is shorter when the frame count is not a multiple of kBlockFrames.
        const int count = static_cast<int>(std::min<std::size_t>(SynthBackend::kBlockFrames, frames - at));
        synth.render(out.left.data() + at, out.right.data() + at, count);
    }
    return out;
}

class OfflineSynth : public ::testing::Test
{
protected:
    // testApplication returns the application that the test environment creates, which
    // MIDIOutput's signals need.
    void SetUp() override
    {
        if (!std::filesystem::exists(kSmallFont)) {
            GTEST_SKIP() << kSmallFont << " is not installed (package timgm6mb-soundfont)";
        }
        testApplication();
    }
};

// One onset check: the tempo adjustment, the queued due time, and the real time at which sound
// must begin.
struct OnsetCase
{
    float tempoPercent;
    double dueMs;          // queued time at the reference tempo
    double expectedRealMs; // where the note must start in the sound
};

class NoteOnset : public OfflineSynth, public ::testing::WithParamInterface<OnsetCase>
{
};

TEST_P(NoteOnset, SilenceBeforeTheNoteAndSoundFromItsTime)
{
    MIDIOutput output(std::make_unique<SystemDeviceCatalogue>(offlineOptions()));
    std::vector<qint32> sent;
    int empties = 0;
    double lateness = 1e9;
    // lateness keeps sentLatenessMs from the latest MessageSent; its starting value of 1e9 makes
    // the final check fail if no message was sent.
    QObject::connect(&output, &MIDIOutput::MessageSent, [&](qint32 tag) {
        sent.push_back(tag);
        lateness = output.sentLatenessMs();
    });
    QObject::connect(&output, &MIDIOutput::QueueEmpty, [&] { ++empties; });
    output.setDevice(-1);
    output.setAction(MIDIOutput::ActionOpen);
    ASSERT_EQ(output.state(), MIDIOutput::Open);
    // The device opened with setDevice(-1) must be the synthesizer so that the test can render
    // from it directly.
    auto *synth = dynamic_cast<SynthBackend *>(output.backend());
    ASSERT_NE(synth, nullptr);
    // Waiting for the load first keeps loading time out of the measured onset.
    ASSERT_TRUE(synth->waitUntilLoaded());

    // The tempo is set before queueing and starting, so the due time is stretched from position 0.
    output.setTempoAdjustment(GetParam().tempoPercent);
    ASSERT_TRUE(output.sendNow(0xCC, 25, 0)); // channel 12, program 25 (steel-string guitar)
    ASSERT_TRUE(output.queue(GetParam().dueMs, 0x9C, 64, 110, 77));
    ASSERT_TRUE(output.start());

    // Rendering 200 ms past the expected onset leaves room for the note to sound.
    const Stereo sound = render(*synth, GetParam().expectedRealMs + 200);
    // The onset threshold lies well above the 1e-6 bound that the silence check allows before the
    // note.
    const long onset = sound.firstAbove(1e-4f);
    ASSERT_GE(onset, 0) << "no sound at all";
    EXPECT_NEAR(sound.msOf(onset), GetParam().expectedRealMs, 2.0);
    // Silence is checked up to 2 ms before the expected onset, the same tolerance the EXPECT_NEAR
    // allows.
    const auto quietUntil = static_cast<std::size_t>((GetParam().expectedRealMs - 2.0) * sound.rate / 1000.0);
    EXPECT_LT(sound.peak(0, quietUntil), 1e-6f); // -120 dB: only the effects' anti-denormal offset
    EXPECT_GT(sound.peak(static_cast<std::size_t>(onset), sound.left.size()), 0.01f);

    // The signals arrive through the event loop, so they are delivered here before sent and
    // empties are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent, (std::vector<qint32>{77}));
    EXPECT_EQ(empties, 1);
    // Sent on the block boundary nearest its time: at most half a 64-frame block off.
    EXPECT_LE(std::fabs(lateness), 32 * 1000.0 / sound.rate + 1e-9);
}

// Each case expects 100 ms real: due 100 at speed 1, due 200 at speed 2 (+100%), due 50 at speed
// 0.5 (-100%); the 3.3 ms case puts the due time away from a block boundary.
INSTANTIATE_TEST_SUITE_P(Tempi, NoteOnset,
                         ::testing::Values(OnsetCase{0, 100, 100}, OnsetCase{100, 200, 100}, OnsetCase{-100, 50, 100},
                                           OnsetCase{0, 3.3, 3.3}));

TEST_F(OfflineSynth, TheProgramChangeChangesTheSound)
{
    std::vector<std::vector<float>> takes;
    // One take per program, each with a fresh engine and synthesizer so that nothing carries over;
    // differing samples show the program change was applied.
    for (uint8_t program : {uint8_t{0}, uint8_t{25}}) {
        OutputEngine engine;
        SynthBackend synth(offlineOptions());
        ASSERT_EQ(synth.open(engine), "");
        synth.sendNow({0xCC, program, 0});
        synth.sendNow({0x9C, 64, 110});
        takes.push_back(render(synth, 100).left);
    }
    EXPECT_NE(takes[0], takes[1]);
}

TEST_F(OfflineSynth, MessagesSentWhileTheSoundFontLoadsAreKept)
{
    OutputEngine engine;
    SynthBackend synth(offlineOptions(true));
    ASSERT_EQ(synth.open(engine), "");
    synth.sendNow({0xCC, 25, 0});
    // sendNow follows open at once, while the background load may still be running.
    synth.sendNow({0x9C, 60, 110}); // probably before the load has finished; sounds either way
    ASSERT_TRUE(synth.waitUntilLoaded());
    // The upper bound of 48000 is capped at the 60 ms actually rendered.
    EXPECT_GT(render(synth, 60).peak(0, 48000), 0.01f);
}

TEST_F(OfflineSynth, ARenderedPassageGoesToAWavFile)
{
    OutputEngine engine;
    SynthBackend synth(offlineOptions());
    ASSERT_EQ(synth.open(engine), "");
    synth.sendNow({0xCC, 25, 0});
    // The note is queued on the engine at 10 ms and the engine is started, rather than sent
    // directly.
    engine.queue(10, {0x9C, 60, 110}, 1);
    engine.start();
    // 4810 frames come back interleaved, two floats per frame.
    const std::vector<float> sound = synth.renderInterleaved(4800 + 10); // not a whole number of blocks
    ASSERT_EQ(sound.size(), 2u * 4810u);
    EXPECT_GT(*std::max_element(sound.begin(), sound.end()), 0.01f);
    QTemporaryDir dir;
    const QString path = dir.filePath("preview.wav");
    ASSERT_TRUE(writeWav(path, sound, static_cast<int>(synth.sampleRate())));
    // A 44-byte header plus 4 bytes per stereo frame (two 16-bit samples).
    EXPECT_EQ(QFile(path).size(), 44 + 4810 * 4);
}

TEST_F(OfflineSynth, NothingIsRenderedAfterClose)
{
    OutputEngine engine;
    SynthBackend synth(offlineOptions());
    ASSERT_EQ(synth.open(engine), "");
    synth.sendNow({0x9C, 60, 110});
    synth.close();
    const Stereo sound = render(synth, 20);
    // After close, render yields exact zeros and sendNow returns a non-empty error text.
    EXPECT_EQ(sound.peak(0, sound.left.size()), 0.0f); // closed: plain zeros
    EXPECT_NE(synth.sendNow({0x9C, 60, 110}), "");
}

TEST(SynthOpen, WithoutAnAudioDriverOpenFailsWithAClearError)
{
    testApplication();
    SynthOptions options;
    // Not offline, with a driver name that matches nothing, so opening must fail.
    options.audioDriver = "nonexistent";
    MIDIOutput output(std::make_unique<SystemDeviceCatalogue>(options));
    std::vector<std::pair<qint16, QString>> errors;
    QObject::connect(&output, &MIDIOutput::Error,
                     [&](qint16 code, const QString &text) { errors.emplace_back(code, text); });
    output.setDevice(-1);
    output.setAction(MIDIOutput::ActionOpen);
    // Exactly one error: OpenFailed, with a text that gives the reason and names the driver; the
    // state remains Closed.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].first, MIDIOutput::OpenFailed);
    EXPECT_TRUE(errors[0].second.contains("No sound output could be started")) << errors[0].second.toStdString();
    EXPECT_TRUE(errors[0].second.contains("nonexistent")) << errors[0].second.toStdString();
    EXPECT_EQ(output.state(), MIDIOutput::Closed);
    // The engine then plays silently; further control calls are harmless or say why they fail.
    output.setAction(MIDIOutput::ActionReset);
    output.setAction(MIDIOutput::ActionSend);
    // ActionSend on the closed output must report NotOpen as the latest error.
    EXPECT_EQ(errors.back().first, MIDIOutput::NotOpen);
}

TEST(SynthOpen, AMissingSoundFontIsNamed)
{
    OutputEngine engine;
    SynthOptions options = offlineOptions();
    options.soundFont = "/nowhere/none.sf2";
    SynthBackend synth(options);
    const std::string problem = synth.open(engine);
    // open returns an error text, which must name the missing file.
    EXPECT_NE(problem.find("/nowhere/none.sf2"), std::string::npos) << problem;
}

TEST(SynthOpen, ADamagedSoundFontIsReportedLaterAndClosesTheDevice)
{
    testApplication();
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.sf2");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The file starts like a RIFF file but holds no SoundFont, so open with a background load
    // succeeds and the failure comes later from the load thread.
    file.write("RIFF this is no SoundFont at all");
    file.close();

    SynthOptions options = offlineOptions(true);
    options.soundFont = path.toStdString();
    MIDIOutput output(std::make_unique<SystemDeviceCatalogue>(options));
    std::vector<qint16> codes;
    QObject::connect(&output, &MIDIOutput::Error, [&](qint16 code, const QString &) { codes.push_back(code); });
    ASSERT_TRUE(output.open()); // the load runs on its own thread
    QElapsedTimer timer;
    timer.start();
    // Pumps the event loop for up to 10 seconds until the error signal posted by the load thread
    // arrives.
    while (codes.empty() && timer.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    // Exactly one error, SoundFontFailed, and the output is closed because of it.
    ASSERT_EQ(codes, (std::vector<qint16>{MIDIOutput::SoundFontFailed}));
    EXPECT_EQ(output.state(), MIDIOutput::Closed);
}

// The synthesizer made ahead on another thread serves the first opening (its SoundFont and its
// failure are the ones that opening reports); a later opening makes its own from the options.
TEST_F(OfflineSynth, ASynthesizerMadeAheadServesTheFirstOpeningOnly)
{
    SynthOptions missing = offlineOptions();
    missing.soundFont = "/nowhere/ahead.sf2";
    OutputEngine engine;
    // The core made ahead uses options naming a missing font, while the backend's own options name
    // the small font.
    SynthBackend failing(offlineOptions(), std::async(std::launch::async, makeSynthCore, missing));
    const std::string problem = failing.open(engine);
    EXPECT_NE(problem.find("/nowhere/ahead.sf2"), std::string::npos) << problem;
    // The second open builds its own synthesizer from the backend's options, so it succeeds with
    // kSmallFont.
    EXPECT_EQ(failing.open(engine), "");
    EXPECT_EQ(failing.soundFontPath(), kSmallFont);
    failing.close();

    SystemDeviceCatalogue devices(offlineOptions());
    // prepareSynth makes a synthesizer ahead of time, which the first create(-1) takes.
    devices.prepareSynth();
    std::unique_ptr<OutputBackend> made = devices.create(-1);
    auto *synth = dynamic_cast<SynthBackend *>(made.get());
    ASSERT_NE(synth, nullptr);
    ASSERT_EQ(synth->open(engine), "");
    ASSERT_TRUE(synth->waitUntilLoaded());
    EXPECT_EQ(synth->sendNow({0x90, 60, 110}), "");
    // The first 4800 frames, 100 ms at 48 kHz, must contain the note sent on channel 0.
    EXPECT_GT(render(*synth, 100).peak(0, 4800), 0.01f);
    synth->close();
    // Taken once: the next device is made afresh.
    std::unique_ptr<OutputBackend> again = devices.create(-1);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->open(engine), "");
}

TEST(SynthSettings, TheSynthesizerLibraryIsLoadedWhenFirstNeeded)
{
    // Returns an empty text on success, as open does.
    EXPECT_EQ(loadSynthLibrary(), "");
    EXPECT_GE(synthVersion(), 200);
}

TEST(SynthSettings, LatencyIsUnderTenMillisecondsAndASoundFontIsFound)
{
    EXPECT_LT(configuredLatencyMs(SynthOptions{}), 10.0);
    const auto fonts = defaultSoundFonts();
    if (std::filesystem::exists(kSmallFont)) {
        EXPECT_NE(std::find(fonts.begin(), fonts.end(), kSmallFont), fonts.end());
    }
    // Every listed font must exist as a regular file.
    for (const auto &font : fonts) {
        EXPECT_TRUE(std::filesystem::is_regular_file(font)) << font;
    }
}

// Reads four bytes little-endian; the top byte is cast to uint32_t before the 24-bit shift so that
// the shift is done unsigned rather than on a promoted int.
uint32_t le32(const QByteArray &b, int at)
{
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

// Reads two bytes little-endian as a signed sample.
int16_t le16(const QByteArray &b, int at)
{
    return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

TEST(WavWriter, WritesAPlayableFileAndClipsLoudSamples)
{
    testApplication();
    QTemporaryDir dir;
    const QString path = dir.filePath("take.wav");
    // Six samples are three stereo frames, which makes 12 data bytes.
    const std::vector<float> samples{0.0f, 0.5f, -0.5f, 1.0f, 2.0f, -3.0f};
    QString error;
    ASSERT_TRUE(writeWav(path, samples, 48000, &error)) << error.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray b = file.readAll();
    ASSERT_EQ(b.size(), 44 + 12);
    EXPECT_EQ(b.left(4), "RIFF");
    // The RIFF size is 36 header bytes after that field plus the 12 data bytes.
    EXPECT_EQ(le32(b, 4), 36u + 12u);
    EXPECT_EQ(b.mid(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(b, 20), 1); // PCM
    EXPECT_EQ(le16(b, 22), 2); // stereo
    EXPECT_EQ(le32(b, 24), 48000u);
    // Byte rate: 48000 frames times 2 channels times 2 bytes.
    EXPECT_EQ(le32(b, 28), 48000u * 4);
    EXPECT_EQ(le16(b, 34), 16);
    EXPECT_EQ(b.mid(36, 4), "data");
    EXPECT_EQ(le32(b, 40), 12u);
    // 0.5 * 32767 = 16383.5 rounds to 16384; 2.0 clips to 32767 and -3.0 clips to -32767, never
    // -32768.
    const std::vector<int16_t> expected{0, 16384, -16384, 32767, 32767, -32767};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(le16(b, 44 + 2 * i), expected[static_cast<std::size_t>(i)], 1) << i;
    }
}

TEST(WavWriter, RefusesBadInputWithAReason)
{
    testApplication();
    QTemporaryDir dir;
    QString error;
    // A rate of 0, an odd sample count and a missing folder are each refused, and the last error
    // names the file.
    EXPECT_FALSE(writeWav(dir.filePath("a.wav"), {0.0f, 0.0f}, 0, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(writeWav(dir.filePath("b.wav"), {0.0f}, 48000, &error)); // not stereo
    EXPECT_FALSE(writeWav(dir.filePath("no/such/folder/c.wav"), {0.0f, 0.0f}, 48000, &error));
    EXPECT_TRUE(error.contains("c.wav"));
}

} // namespace

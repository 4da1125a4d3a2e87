#pragma once

#include "outputbackend.h"
#include "outputengine.h"

#include <fluidsynth/types.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The built-in synthesizer (device -1): FluidSynth with a General MIDI SoundFont.
//
// The queue runs inside the audio render callback, one 64-frame block at a time, so a message
// sounds at the block boundary nearest its due time. Opening is quick: the audio driver is
// started at once (its failure is reported by open()), the SoundFont is loaded on a thread of its
// own. Until it is loaded the render callback plays silence and the queue's clock stands still,
// and immediate messages are kept and played, in order, as soon as it is loaded.
//
// Offline mode has no audio driver: the caller renders with render(), which drives the queue
// exactly as the render callback does (tests, previews written to a file).

namespace tbn::playback {

struct SynthOptions
{
    // Empty: pulseaudio, then alsa. Otherwise only this driver (for example "jack").
    std::string audioDriver;
    // Empty: the synthesizer's default SoundFont, then TimGM6mb, then FluidR3_GM.
    std::string soundFont;
    double sampleRate = 48000;
    int periodSize = 128;
    int periods = 3;
    // No audio driver: the caller renders.
    bool offline = false;
    // Load the SoundFont on a thread of its own (open returns at once).
    bool loadInBackground = true;
    // Load an instrument's samples only when a channel selects it (keeps memory low with a
    // large SoundFont).
    bool dynamicSampleLoading = true;
};

// The configured output latency in milliseconds: period size * periods / sample rate.
double configuredLatencyMs(const SynthOptions &options);

// The SoundFonts open() tries when options.soundFont is empty, existing files only.
std::vector<std::string> defaultSoundFonts();

// Version of the synthesizer library as a number: major * 100 + minor (0 when the library cannot
// be loaded).
int16_t synthVersion();

// The synthesizer library is loaded when it is first needed (it brings the audio and sound-file
// libraries with it, which would otherwise all be loaded before the program starts). Returns an
// empty text when it is loaded, otherwise why it cannot be.
std::string loadSynthLibrary();

// The part of opening the built-in synthesizer that needs no audio device: the SoundFont chosen,
// the settings made and the synthesizer created. It owns what it made until a SynthBackend takes
// it over; error says why it could not be made (what open() then returns).
struct SynthCore
{
    SynthCore() = default;
    SynthCore(SynthCore &&other) noexcept;
    SynthCore &operator=(SynthCore &&other) noexcept;
    SynthCore(const SynthCore &) = delete;
    SynthCore &operator=(const SynthCore &) = delete;
    ~SynthCore();

    fluid_settings_t *settings = nullptr;
    fluid_synth_t *synth = nullptr;
    std::string soundFontPath;
    std::string error;
};

// Makes the synthesizer core for options (any thread).
SynthCore makeSynthCore(const SynthOptions &options);

class SynthBackend : public OutputBackend, private MessageOutput
{
public:
    static constexpr int kBlockFrames = 64;

    explicit SynthBackend(SynthOptions options = {});
    // prepared: the core for these options, being made ahead (makeSynthCore on another thread);
    // the first open() takes it instead of making its own.
    SynthBackend(SynthOptions options, std::future<SynthCore> prepared);
    ~SynthBackend() override;

    std::string open(OutputEngine &engine) override;
    void close() override;
    std::string sendNow(const ShortMessage &message) override;
    bool volumeSupported() const override { return true; }
    void setVolume(int32_t left, int32_t right) override;

    // Blocks until the SoundFont load has finished; true when it loaded.
    bool waitUntilLoaded();
    bool loaded() const { return loaded_.load(std::memory_order_acquire); }
    // The SoundFont chosen by open().
    const std::string &soundFontPath() const { return soundFontPath_; }
    const std::string &audioDriverName() const { return driverName_; }
    double sampleRate() const { return options_.sampleRate; }

    // Offline mode: renders frames of stereo sound into left and right, moving the queue on.
    void render(float *left, float *right, int frames);
    // Offline mode: renders frames of sound as interleaved stereo (left, right, ...), as the WAV
    // writer takes it.
    std::vector<float> renderInterleaved(int frames);

private:
    void play(const Scheduler::Entry &entry, double atScoreMs, double atRealMs) override;
    void apply(const ShortMessage &message);
    void loadSoundFont();
    void releaseAll();
    static int audioCallback(void *data, int len, int nfx, float *fx[], int nout, float *out[]);

    SynthOptions options_;
    std::future<SynthCore> prepared_;
    OutputEngine *engine_ = nullptr;
    fluid_settings_t *settings_ = nullptr;
    fluid_synth_t *synth_ = nullptr;
    fluid_audio_driver_t *driver_ = nullptr;
    std::string soundFontPath_;
    std::string driverName_;

    std::thread loader_;
    std::atomic<bool> loaded_{false};
    std::mutex loadMutex_;
    std::condition_variable loadDone_;
    bool loadFinished_ = false;         // loadMutex_
    std::vector<ShortMessage> waiting_; // loadMutex_: immediate messages sent while loading
    std::vector<float> scratch_;        // a second channel for a mono driver
};

} // namespace tbn::playback

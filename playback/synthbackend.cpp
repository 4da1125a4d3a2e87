/*
 * Drives a FluidSynth synthesizer, loaded at run time with dlopen, as a MIDI output that plays the
 * scheduler's queue while audio is rendered. The library's functions are resolved once into a
 * table. makeSynthCore() picks a SoundFont, checks the audio options and creates the settings and
 * the synthesizer. SynthBackend::open() takes that core over, starts an audio driver unless
 * offline, and loads the SoundFont either at once or on a loader thread. Until loading finishes,
 * sendNow() parks messages in waiting_ under loadMutex_, and loadSoundFont() replays them before
 * setting loaded_; each render pass then advances the engine block by block and writes the
 * synthesizer's output.
 */
#include "synthbackend.h"

#include <fluidsynth.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <utility>

namespace tbn::playback {

namespace {

// The functions of the synthesizer library this back end calls.
#define TBN_SYNTH_FUNCTIONS(X)                                                                                         \
    X(new_fluid_settings)                                                                                              \
    X(delete_fluid_settings)                                                                                           \
    X(fluid_settings_dupstr)                                                                                           \
    X(fluid_settings_setnum)                                                                                           \
    X(fluid_settings_setint)                                                                                           \
    X(fluid_settings_setstr)                                                                                           \
    X(fluid_free)                                                                                                      \
    X(fluid_version)                                                                                                   \
    X(fluid_set_log_function)                                                                                          \
    X(new_fluid_synth)                                                                                                 \
    X(delete_fluid_synth)                                                                                              \
    X(fluid_synth_sfload)                                                                                              \
    X(fluid_synth_set_gain)                                                                                            \
    X(fluid_synth_noteoff)                                                                                             \
    X(fluid_synth_noteon)                                                                                              \
    X(fluid_synth_key_pressure)                                                                                        \
    X(fluid_synth_cc)                                                                                                  \
    X(fluid_synth_program_change)                                                                                      \
    X(fluid_synth_channel_pressure)                                                                                    \
    X(fluid_synth_pitch_bend)                                                                                          \
    X(fluid_synth_system_reset)                                                                                        \
    X(fluid_synth_write_float)                                                                                         \
    X(new_fluid_audio_driver2)                                                                                         \
    X(delete_fluid_audio_driver)

// One pointer per listed function, typed from the library header's own declaration, so each call
// through it is checked against the real signature.
struct SynthLibrary
{
#define TBN_SYNTH_POINTER(name) decltype(&::name) name = nullptr;
    TBN_SYNTH_FUNCTIONS(TBN_SYNTH_POINTER)
#undef TBN_SYNTH_POINTER
    std::string error; // empty when every function was found
};

SynthLibrary openSynthLibrary()
{
    SynthLibrary library;
    dlerror();
    // RTLD_NOW resolves the library's own dependencies at load time, so a broken install fails
    // here; RTLD_LOCAL keeps its symbols out of global lookup. dlerror() was called just before to
    // clear any stale error, so the one read after a failure belongs to this dlopen.
    void *handle = dlopen(TBN_SYNTH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char *reason = dlerror();
        library.error = std::string("The synthesizer library " TBN_SYNTH_LIBRARY " could not be loaded") +
                        (reason != nullptr ? std::string(": ") + reason : std::string("."));
        return library;
    }
    // The library stays loaded to the end of the run.
#define TBN_SYNTH_RESOLVE(name)                                                                                        \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name));                                          \
    if (library.name == nullptr && library.error.empty()) {                                                            \
        library.error = "The synthesizer library " TBN_SYNTH_LIBRARY " has no " #name ".";                             \
    }
    // Every pointer is looked up, but only the first missing function is named in error; later
    // misses leave the message as it is.
    TBN_SYNTH_FUNCTIONS(TBN_SYNTH_RESOLVE)
#undef TBN_SYNTH_RESOLVE
    return library;
}

// Loaded once, by the first thread that needs it.
const SynthLibrary &synthLibrary()
{
    // A function-local static is initialised once even with concurrent first callers, so a failed
    // load is remembered and never retried.
    static const SynthLibrary library = openSynthLibrary();
    return library;
}

// The synthesizer reports through a log function; keep its latest error per thread so that a
// failure can be told with the synthesizer's own reason, and print nothing.
thread_local std::string lastSynthMessage;

void captureSynthLog(int level, const char *message, void *)
{
    // Warnings, errors and panics are kept, since FLUID_WARN and the more severe levels have the
    // smaller values; each message overwrites the one before.
    if (level <= FLUID_WARN && message != nullptr) {
        lastSynthMessage = message;
    }
}

// The library, with the log function in place; nullptr when it cannot be loaded.
const SynthLibrary *synth()
{
    const SynthLibrary &library = synthLibrary();
    if (!library.error.empty()) {
        return nullptr;
    }
    // The log functions are installed once and only after a successful load; INFO and DBG get a
    // null function.
    static std::once_flag once;
    std::call_once(once, [&library] {
        library.fluid_set_log_function(FLUID_PANIC, captureSynthLog, nullptr);
        library.fluid_set_log_function(FLUID_ERR, captureSynthLog, nullptr);
        library.fluid_set_log_function(FLUID_WARN, captureSynthLog, nullptr);
        library.fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        library.fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
    return &library;
}

// For calls on a synthesizer that exists (so the library is loaded).
const SynthLibrary &fs()
{
    // Skips the error check and the log setup; it is reached only for settings or synthesizer
    // objects, which exist only after synth() succeeded.
    return synthLibrary();
}

// Returns and clears this thread's last captured message. Callers take it once before a library
// call to discard anything stale, so the message read afterwards belongs to that call.
std::string takeSynthMessage()
{
    std::string message;
    message.swap(lastSynthMessage);
    return message;
}

bool isFile(const std::string &path)
{
    std::error_code error;
    // The error_code overload keeps a missing or unreadable path from throwing; such a path counts
    // as no file.
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

const char *const kTimGM6mb = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const char *const kFluidR3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

} // namespace

std::string loadSynthLibrary()
{
    return synthLibrary().error;
}

// The source is left with null handles, so its destructor frees nothing that moved here.
SynthCore::SynthCore(SynthCore &&other) noexcept
    : settings(std::exchange(other.settings, nullptr)), synth(std::exchange(other.synth, nullptr)),
      soundFontPath(std::move(other.soundFontPath)), error(std::move(other.error))
{}

SynthCore &SynthCore::operator=(SynthCore &&other) noexcept
{
    if (this != &other) {
        // Moving the current contents into a local lets its destructor free this object's old
        // synthesizer and settings at the end of the block, after the new ones have been taken.
        SynthCore old(std::move(*this));
        settings = std::exchange(other.settings, nullptr);
        synth = std::exchange(other.synth, nullptr);
        soundFontPath = std::move(other.soundFontPath);
        error = std::move(other.error);
    }
    return *this;
}

SynthCore::~SynthCore()
{
    // The synthesizer is deleted before the settings it was created from.
    if (synth != nullptr) {
        fs().delete_fluid_synth(synth);
    }
    if (settings != nullptr) {
        fs().delete_fluid_settings(settings);
    }
}

double configuredLatencyMs(const SynthOptions &options)
{
    // Example with the default options: 128 * 3 * 1000 / 48000 = 8 ms.
    return options.periodSize * options.periods * 1000.0 / options.sampleRate;
}

std::vector<std::string> defaultSoundFonts()
{
    std::vector<std::string> candidates;
    const SynthLibrary *lib = synth();
    // A throwaway settings object is asked for the library's own default SoundFont; the copy
    // dupstr returns must be released with fluid_free.
    if (fluid_settings_t *settings = lib != nullptr ? lib->new_fluid_settings() : nullptr) {
        char *path = nullptr;
        if (lib->fluid_settings_dupstr(settings, "synth.default-soundfont", &path) == FLUID_OK && path != nullptr) {
            candidates.emplace_back(path);
            lib->fluid_free(path);
        }
        lib->delete_fluid_settings(settings);
    }
    candidates.emplace_back(kTimGM6mb);
    candidates.emplace_back(kFluidR3);
    std::vector<std::string> found;
    for (const std::string &candidate : candidates) {
        // Keeps existing files in order of preference and drops duplicates, as when the library's
        // default is one of the two fixed paths.
        if (isFile(candidate) && std::find(found.begin(), found.end(), candidate) == found.end()) {
            found.push_back(candidate);
        }
    }
    return found;
}

int16_t synthVersion()
{
    int major = 0;
    int minor = 0;
    int micro = 0;
    if (const SynthLibrary *lib = synth()) {
        lib->fluid_version(&major, &minor, &micro);
    }
    // Example: version 2.3.4 gives 203; the micro part is dropped.
    return static_cast<int16_t>(major * 100 + minor);
}

SynthCore makeSynthCore(const SynthOptions &options)
{
    SynthCore core;
    const SynthLibrary *lib = synth();
    if (lib == nullptr) {
        core.error = loadSynthLibrary();
        return core;
    }
    takeSynthMessage();

    // A SoundFont given in the options must exist; a missing one is an error and the default fonts
    // are not tried.
    if (!options.soundFont.empty()) {
        if (!isFile(options.soundFont)) {
            core.error = "The SoundFont " + options.soundFont + " was not found.";
            return core;
        }
        core.soundFontPath = options.soundFont;
    } else {
        const auto fonts = defaultSoundFonts();
        if (fonts.empty()) {
            core.error = std::string("No SoundFont was found for the built-in synthesizer (looked for the "
                                     "synthesizer's default, ") +
                         kTimGM6mb + " and " + kFluidR3 + ").";
            return core;
        }
        core.soundFontPath = fonts.front();
    }
    // Written as a negated range test so that a NaN sample rate is rejected too.
    if (!(options.sampleRate >= 8000 && options.sampleRate <= 192000) || options.periodSize < 1 ||
        options.periods < 2) {
        core.error = "The audio settings of the built-in synthesizer are not valid.";
        return core;
    }

    core.settings = lib->new_fluid_settings();
    if (core.settings == nullptr) {
        core.error = "The built-in synthesizer could not be set up.";
        return core;
    }
    lib->fluid_settings_setnum(core.settings, "synth.sample-rate", options.sampleRate);
    lib->fluid_settings_setint(core.settings, "audio.period-size", options.periodSize);
    lib->fluid_settings_setint(core.settings, "audio.periods", options.periods);
    lib->fluid_settings_setint(core.settings, "synth.dynamic-sample-loading", options.dynamicSampleLoading ? 1 : 0);
    lib->fluid_settings_setint(core.settings, "synth.cpu-cores", 1);
    core.synth = lib->new_fluid_synth(core.settings);
    // On failure the settings are deleted here and nulled in the core, so the returned core holds
    // only the error and its destructor frees nothing twice.
    if (core.synth == nullptr) {
        const std::string reason = takeSynthMessage();
        lib->delete_fluid_settings(std::exchange(core.settings, nullptr));
        core.error = "The built-in synthesizer could not be started" + (reason.empty() ? "." : ": " + reason);
    }
    return core;
}

SynthBackend::SynthBackend(SynthOptions options) : options_(std::move(options)) {}

SynthBackend::SynthBackend(SynthOptions options, std::future<SynthCore> prepared)
    : options_(std::move(options)), prepared_(std::move(prepared))
{}

SynthBackend::~SynthBackend()
{
    close();
}

std::string SynthBackend::open(OutputEngine &engine)
{
    // Closing first means a repeated open() starts from nothing: any old driver, loader thread and
    // synthesizer are gone before the new core is taken.
    close();
    takeSynthMessage();

    // The core made ahead serves the first opening only.
    SynthCore core = prepared_.valid() ? prepared_.get() : makeSynthCore(options_);
    // Copied before the error check, so soundFontPath() still names the chosen font when opening
    // fails later.
    soundFontPath_ = core.soundFontPath;
    if (!core.error.empty()) {
        return core.error;
    }
    // Taking the handles out leaves the core empty, so its destructor at the end of open() frees
    // nothing the backend now owns.
    settings_ = std::exchange(core.settings, nullptr);
    synth_ = std::exchange(core.synth, nullptr);
    // Room for eight periods lets a mono driver's callback render the second channel without
    // allocating; a longer period plays silence instead.
    scratch_.assign(static_cast<std::size_t>(options_.periodSize) * 8, 0.0f);

    engine_ = &engine;
    // engine_ is set before any driver starts, because render() reads it from the audio callback.
    engine.attach(this);

    if (!options_.offline) {
        std::vector<std::string> drivers;
        if (options_.audioDriver.empty()) {
            drivers = {"pulseaudio", "alsa"};
        } else {
            drivers = {options_.audioDriver};
        }
        std::string reasons;
        for (const std::string &driver : drivers) {
            if (driver == "file") { // would write a sound file into the working folder
                reasons += (reasons.empty() ? "" : "; ") + driver + ": not an audio device";
                continue;
            }
            fs().fluid_settings_setstr(settings_, "audio.driver", driver.c_str());
            // this is handed over as the callback's data, and audioCallback casts it back.
            driver_ = fs().new_fluid_audio_driver2(settings_, &SynthBackend::audioCallback, this);
            if (driver_ != nullptr) {
                driverName_ = driver;
                break;
            }
            // The synthesizer's logged reason for this driver, or a plain failure note, is
            // appended so the final error names every driver tried.
            const std::string reason = takeSynthMessage();
            reasons += (reasons.empty() ? "" : "; ") + driver + ": " + (reason.empty() ? "failed to start" : reason);
        }
        if (driver_ == nullptr) {
            // releaseAll() also detaches the engine and deletes the synthesizer, so a failed open
            // leaves nothing attached.
            releaseAll();
            return "No sound output could be started for the built-in synthesizer (" + reasons + ").";
        }
    }

    // Reset before loading starts, so waitUntilLoaded() blocks and sendNow() parks messages until
    // loadSoundFont() finishes.
    loadFinished_ = false;
    if (options_.loadInBackground) {
        // The thread uses this; close() joins it before anything is released, and the destructor
        // calls close().
        loader_ = std::thread([this] { loadSoundFont(); });
    } else {
        loadSoundFont();
    }
    return {};
}

void SynthBackend::loadSoundFont()
{
    takeSynthMessage();
    // The slow load runs without loadMutex_, so sendNow() can keep parking messages meanwhile.
    const bool ok = fs().fluid_synth_sfload(synth_, soundFontPath_.c_str(), 1) != FLUID_FAILED;
    const std::string reason = takeSynthMessage();
    std::vector<ShortMessage> waiting;
    {
        std::lock_guard lock(loadMutex_);
        // The replay and the store to loaded_ happen under the lock, so a concurrent sendNow()
        // either parks its message before the replay or sees loaded_ and plays after it; the order
        // is kept.
        if (ok) {
            for (const ShortMessage &message : waiting_) {
                apply(message);
            }
            loaded_.store(true, std::memory_order_release);
        }
        // After a failed load the parked messages are dropped, and loadFinished_ stops sendNow()
        // from collecting more.
        waiting_.clear();
        loadFinished_ = true;
    }
    loadDone_.notify_all();
    // Reported through the engine, because when loading in the background open() has already
    // returned.
    if (!ok && engine_ != nullptr) {
        engine_->postError(kDeviceFailedLater, "The SoundFont " + soundFontPath_ + " could not be loaded" +
                                                   (reason.empty() ? "." : ": " + reason));
    }
}

bool SynthBackend::waitUntilLoaded()
{
    std::unique_lock lock(loadMutex_);
    // Without a synthesizer no load was started, so waiting for loadFinished_ could not end.
    if (synth_ == nullptr) {
        return false;
    }
    loadDone_.wait(lock, [this] { return loadFinished_; });
    return loaded();
}

void SynthBackend::close()
{
    if (driver_ != nullptr) {
        // The driver goes first, so the callback can no longer touch the synthesizer while the
        // loader is joined and everything is freed.
        fs().delete_fluid_audio_driver(driver_); // stops the render callback
        driver_ = nullptr;
    }
    if (loader_.joinable()) {
        loader_.join();
    }
    releaseAll();
}

void SynthBackend::releaseAll()
{
    // Also reached from open()'s failure path without close(), hence its own driver check.
    if (driver_ != nullptr) {
        fs().delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
    }
    if (engine_ != nullptr) {
        engine_->detach();
        engine_ = nullptr;
    }
    if (synth_ != nullptr) {
        fs().delete_fluid_synth(synth_);
        synth_ = nullptr;
    }
    if (settings_ != nullptr) {
        fs().delete_fluid_settings(settings_);
        settings_ = nullptr;
    }
    // With loaded_ false, a later offline render() writes silence and sendNow() parks nothing
    // until the next open().
    loaded_.store(false, std::memory_order_release);
    std::lock_guard lock(loadMutex_);
    waiting_.clear();
    loadFinished_ = false;
    driverName_.clear();
}

std::string SynthBackend::sendNow(const ShortMessage &message)
{
    if (synth_ == nullptr) {
        return "The built-in synthesizer is not open.";
    }
    if (!isPlayable(message)) {
        return {}; // values the device cannot take are dropped
    }
    {
        std::lock_guard lock(loadMutex_);
        // While loading, messages are parked for replay; after a failed load they are dropped and
        // still no error is returned.
        if (!loaded()) {
            if (!loadFinished_) {
                waiting_.push_back(message);
            }
            return {};
        }
    }
    apply(message);
    return {};
}

void SynthBackend::setVolume(int32_t left, int32_t)
{
    if (synth_ != nullptr) {
        // Only the left value sets the gain. Example: 65535 gives 0.5 and 32768 about 0.25; values
        // outside 0..65535 are clamped first.
        const double level = std::clamp(left, 0, 65535) / 65535.0;
        fs().fluid_synth_set_gain(synth_, static_cast<float>(0.5 * level));
    }
}

void SynthBackend::play(const Scheduler::Entry &entry, double, double)
{
    apply(entry.message);
}

void SynthBackend::apply(const ShortMessage &message)
{
    // The low nibble is the channel and the high nibble the kind: status 0x93 with data 60, 100 is
    // a note-on on channel 3, key 60, velocity 100.
    const int channel = message.status & 0x0F;
    const int d1 = message.data1;
    const int d2 = message.data2;
    switch (message.status & 0xF0) {
    case 0x80: fs().fluid_synth_noteoff(synth_, channel, d1); break;
    case 0x90: fs().fluid_synth_noteon(synth_, channel, d1, d2); break; // velocity 0 ends the note
    case 0xA0: fs().fluid_synth_key_pressure(synth_, channel, d1, d2); break;
    case 0xB0: fs().fluid_synth_cc(synth_, channel, d1, d2); break;
    case 0xC0: fs().fluid_synth_program_change(synth_, channel, d1); break;
    case 0xD0: fs().fluid_synth_channel_pressure(synth_, channel, d1); break;
    // The two 7-bit data bytes form one 14-bit value, low byte first: data1 0x00 with data2 0x40
    // gives 8192, the centre.
    case 0xE0: fs().fluid_synth_pitch_bend(synth_, channel, d1 | (d2 << 7)); break;
    default:
        // 0xFF is the MIDI system reset status.
        if (message.status == 0xFF) {
            fs().fluid_synth_system_reset(synth_);
        }
        break; // other system messages mean nothing to the synthesizer
    }
}

void SynthBackend::render(float *left, float *right, int frames)
{
    // Before the SoundFont is loaded runBlock() is not called either, so the queue's clock stands
    // still.
    if (!loaded() || synth_ == nullptr) {
        std::fill(left, left + frames, 0.0f);
        std::fill(right, right + frames, 0.0f);
        return;
    }
    const double msPerFrame = 1000.0 / options_.sampleRate;
    // Before each 64-frame block the engine moves on by that block's length, so messages take
    // effect at block boundaries. Example: 128 frames at 48000 Hz are two blocks of 64 * 1000 /
    // 48000, about 1.333 ms each.
    for (int offset = 0; offset < frames; offset += kBlockFrames) {
        const int count = std::min(kBlockFrames, frames - offset);
        if (engine_ != nullptr) {
            engine_->runBlock(count * msPerFrame);
        }
        // Each channel's block starts at offset in its own buffer, with a stride of 1 frame.
        fs().fluid_synth_write_float(synth_, count, left, offset, 1, right, offset, 1);
    }
}

std::vector<float> SynthBackend::renderInterleaved(int frames)
{
    // A negative frame count gives an empty vector, and the loop below does not run.
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2);
    float left[kBlockFrames];
    float right[kBlockFrames];
    for (int offset = 0; offset < frames; offset += kBlockFrames) {
        const int count = std::min(kBlockFrames, frames - offset);
        // Each chunk holds at most kBlockFrames frames, so it fits the stack buffers.
        render(left, right, count);
        for (int i = 0; i < count; ++i) {
            out[static_cast<std::size_t>(offset + i) * 2] = left[i];
            out[static_cast<std::size_t>(offset + i) * 2 + 1] = right[i];
        }
    }
    return out;
}

// With two or more outputs the first two take left and right; a single output gets the left
// channel, while the right channel is rendered into scratch_ and discarded.
int SynthBackend::audioCallback(void *data, int len, int, float *[], int nout, float *out[])
{
    auto *self = static_cast<SynthBackend *>(data);
    if (nout >= 2) {
        self->render(out[0], out[1], len);
    } else if (nout == 1) {
        if (self->scratch_.size() < static_cast<std::size_t>(len)) {
            return FLUID_OK; // not sized for this period: stay silent rather than allocate here
        }
        self->render(out[0], self->scratch_.data(), len);
    }
    return FLUID_OK;
}

} // namespace tbn::playback

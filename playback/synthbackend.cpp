#include "synthbackend.h"

#include <fluidsynth.h>

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace tbn::playback {

namespace {

// The synthesizer reports through a log function; keep its latest error per thread so that a
// failure can be told with the synthesizer's own reason, and print nothing.
thread_local std::string lastSynthMessage;

void captureSynthLog(int level, const char *message, void *)
{
    if (level <= FLUID_WARN && message != nullptr) {
        lastSynthMessage = message;
    }
}

void installSynthLog()
{
    static std::once_flag once;
    std::call_once(once, [] {
        fluid_set_log_function(FLUID_PANIC, captureSynthLog, nullptr);
        fluid_set_log_function(FLUID_ERR, captureSynthLog, nullptr);
        fluid_set_log_function(FLUID_WARN, captureSynthLog, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
    });
}

std::string takeSynthMessage()
{
    std::string message;
    message.swap(lastSynthMessage);
    return message;
}

bool isFile(const std::string &path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

const char *const kTimGM6mb = "/usr/share/sounds/sf2/TimGM6mb.sf2";
const char *const kFluidR3 = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

} // namespace

double configuredLatencyMs(const SynthOptions &options)
{
    return options.periodSize * options.periods * 1000.0 / options.sampleRate;
}

std::vector<std::string> defaultSoundFonts()
{
    installSynthLog();
    std::vector<std::string> candidates;
    if (fluid_settings_t *settings = new_fluid_settings()) {
        char *path = nullptr;
        if (fluid_settings_dupstr(settings, "synth.default-soundfont", &path) == FLUID_OK && path != nullptr) {
            candidates.emplace_back(path);
            fluid_free(path);
        }
        delete_fluid_settings(settings);
    }
    candidates.emplace_back(kTimGM6mb);
    candidates.emplace_back(kFluidR3);
    std::vector<std::string> found;
    for (const std::string &candidate : candidates) {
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
    fluid_version(&major, &minor, &micro);
    return static_cast<int16_t>(major * 100 + minor);
}

SynthBackend::SynthBackend(SynthOptions options) : options_(std::move(options))
{
    installSynthLog();
}

SynthBackend::~SynthBackend()
{
    close();
}

std::string SynthBackend::open(OutputEngine &engine)
{
    close();
    takeSynthMessage();

    if (!options_.soundFont.empty()) {
        if (!isFile(options_.soundFont)) {
            return "The SoundFont " + options_.soundFont + " was not found.";
        }
        soundFontPath_ = options_.soundFont;
    } else {
        const auto fonts = defaultSoundFonts();
        if (fonts.empty()) {
            return std::string("No SoundFont was found for the built-in synthesizer (looked for the synthesizer's "
                               "default, ") +
                   kTimGM6mb + " and " + kFluidR3 + ").";
        }
        soundFontPath_ = fonts.front();
    }
    if (!(options_.sampleRate >= 8000 && options_.sampleRate <= 192000) || options_.periodSize < 1 ||
        options_.periods < 2) {
        return "The audio settings of the built-in synthesizer are not valid.";
    }

    settings_ = new_fluid_settings();
    if (settings_ == nullptr) {
        return "The built-in synthesizer could not be set up.";
    }
    fluid_settings_setnum(settings_, "synth.sample-rate", options_.sampleRate);
    fluid_settings_setint(settings_, "audio.period-size", options_.periodSize);
    fluid_settings_setint(settings_, "audio.periods", options_.periods);
    fluid_settings_setint(settings_, "synth.dynamic-sample-loading", options_.dynamicSampleLoading ? 1 : 0);
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    scratch_.assign(static_cast<std::size_t>(options_.periodSize) * 8, 0.0f);
    synth_ = new_fluid_synth(settings_);
    if (synth_ == nullptr) {
        const std::string reason = takeSynthMessage();
        releaseAll();
        return "The built-in synthesizer could not be started" + (reason.empty() ? "." : ": " + reason);
    }

    engine_ = &engine;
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
            fluid_settings_setstr(settings_, "audio.driver", driver.c_str());
            driver_ = new_fluid_audio_driver2(settings_, &SynthBackend::audioCallback, this);
            if (driver_ != nullptr) {
                driverName_ = driver;
                break;
            }
            const std::string reason = takeSynthMessage();
            reasons += (reasons.empty() ? "" : "; ") + driver + ": " + (reason.empty() ? "failed to start" : reason);
        }
        if (driver_ == nullptr) {
            releaseAll();
            return "No sound output could be started for the built-in synthesizer (" + reasons + ").";
        }
    }

    loadFinished_ = false;
    if (options_.loadInBackground) {
        loader_ = std::thread([this] { loadSoundFont(); });
    } else {
        loadSoundFont();
    }
    return {};
}

void SynthBackend::loadSoundFont()
{
    takeSynthMessage();
    const bool ok = fluid_synth_sfload(synth_, soundFontPath_.c_str(), 1) != FLUID_FAILED;
    const std::string reason = takeSynthMessage();
    std::vector<ShortMessage> waiting;
    {
        std::lock_guard lock(loadMutex_);
        if (ok) {
            for (const ShortMessage &message : waiting_) {
                apply(message);
            }
            loaded_.store(true, std::memory_order_release);
        }
        waiting_.clear();
        loadFinished_ = true;
    }
    loadDone_.notify_all();
    if (!ok && engine_ != nullptr) {
        engine_->postError(kDeviceFailedLater, "The SoundFont " + soundFontPath_ + " could not be loaded" +
                                                   (reason.empty() ? "." : ": " + reason));
    }
}

bool SynthBackend::waitUntilLoaded()
{
    std::unique_lock lock(loadMutex_);
    if (synth_ == nullptr) {
        return false;
    }
    loadDone_.wait(lock, [this] { return loadFinished_; });
    return loaded();
}

void SynthBackend::close()
{
    if (driver_ != nullptr) {
        delete_fluid_audio_driver(driver_); // stops the render callback
        driver_ = nullptr;
    }
    if (loader_.joinable()) {
        loader_.join();
    }
    releaseAll();
}

void SynthBackend::releaseAll()
{
    if (driver_ != nullptr) {
        delete_fluid_audio_driver(driver_);
        driver_ = nullptr;
    }
    if (engine_ != nullptr) {
        engine_->detach();
        engine_ = nullptr;
    }
    if (synth_ != nullptr) {
        delete_fluid_synth(synth_);
        synth_ = nullptr;
    }
    if (settings_ != nullptr) {
        delete_fluid_settings(settings_);
        settings_ = nullptr;
    }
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
        const double level = std::clamp(left, 0, 65535) / 65535.0;
        fluid_synth_set_gain(synth_, static_cast<float>(0.5 * level));
    }
}

void SynthBackend::play(const Scheduler::Entry &entry, double, double)
{
    apply(entry.message);
}

void SynthBackend::apply(const ShortMessage &message)
{
    const int channel = message.status & 0x0F;
    const int d1 = message.data1;
    const int d2 = message.data2;
    switch (message.status & 0xF0) {
    case 0x80: fluid_synth_noteoff(synth_, channel, d1); break;
    case 0x90: fluid_synth_noteon(synth_, channel, d1, d2); break; // velocity 0 ends the note
    case 0xA0: fluid_synth_key_pressure(synth_, channel, d1, d2); break;
    case 0xB0: fluid_synth_cc(synth_, channel, d1, d2); break;
    case 0xC0: fluid_synth_program_change(synth_, channel, d1); break;
    case 0xD0: fluid_synth_channel_pressure(synth_, channel, d1); break;
    case 0xE0: fluid_synth_pitch_bend(synth_, channel, d1 | (d2 << 7)); break;
    default:
        if (message.status == 0xFF) {
            fluid_synth_system_reset(synth_);
        }
        break; // other system messages mean nothing to the synthesizer
    }
}

void SynthBackend::render(float *left, float *right, int frames)
{
    if (!loaded() || synth_ == nullptr) {
        std::fill(left, left + frames, 0.0f);
        std::fill(right, right + frames, 0.0f);
        return;
    }
    const double msPerFrame = 1000.0 / options_.sampleRate;
    for (int offset = 0; offset < frames; offset += kBlockFrames) {
        const int count = std::min(kBlockFrames, frames - offset);
        if (engine_ != nullptr) {
            engine_->runBlock(count * msPerFrame);
        }
        fluid_synth_write_float(synth_, count, left, offset, 1, right, offset, 1);
    }
}

std::vector<float> SynthBackend::renderInterleaved(int frames)
{
    std::vector<float> out(static_cast<std::size_t>(std::max(frames, 0)) * 2);
    float left[kBlockFrames];
    float right[kBlockFrames];
    for (int offset = 0; offset < frames; offset += kBlockFrames) {
        const int count = std::min(kBlockFrames, frames - offset);
        render(left, right, count);
        for (int i = 0; i < count; ++i) {
            out[static_cast<std::size_t>(offset + i) * 2] = left[i];
            out[static_cast<std::size_t>(offset + i) * 2 + 1] = right[i];
        }
    }
    return out;
}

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

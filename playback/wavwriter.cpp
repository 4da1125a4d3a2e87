/*
 * Builds a whole 16-bit stereo PCM WAV in memory, a 44-byte header followed by the samples, and
 * passes it to saveWhole in one call. The input is checked first: the rate must be positive, the
 * sample count even, and the data size must fit the 32-bit RIFF size field. Each failure goes
 * through fail, which fills the optional error text and returns false.
 */
#include "wavwriter.h"

#include "savefile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace tbn::playback {

namespace {

// Little-endian: low byte first.
void put16(QByteArray &out, uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

// Four bytes, low byte first.
void put32(QByteArray &out, uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8) {
        out.append(static_cast<char>((value >> shift) & 0xFF));
    }
}

bool fail(QString *error, const QString &text)
{
    if (error != nullptr) {
        *error = text;
    }
    return false;
}

} // namespace

bool writeWav(const QString &path, const std::vector<float> &interleaved, int sampleRate, QString *error)
{
    constexpr uint16_t channels = 2;
    constexpr uint16_t bytesPerSample = 2;
    if (sampleRate <= 0) {
        return fail(error, QStringLiteral("The sample rate %1 is not valid.").arg(sampleRate));
    }
    if (interleaved.size() % channels != 0) {
        return fail(error, QStringLiteral("Stereo sound needs an even number of samples."));
    }
    const uint64_t dataBytes = static_cast<uint64_t>(interleaved.size()) * bytesPerSample;
    // The RIFF size field holds 36 + data bytes, so the data must leave room for those 36 below
    // the 32-bit maximum.
    if (dataBytes > std::numeric_limits<uint32_t>::max() - 36) {
        return fail(error, QStringLiteral("The sound is too long for a WAV file."));
    }

    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(44 + dataBytes));
    bytes.append("RIFF");
    // 36 covers "WAVE", the 24-byte fmt chunk and the 8-byte data chunk header.
    put32(bytes, static_cast<uint32_t>(36 + dataBytes));
    bytes.append("WAVEfmt ");
    put32(bytes, 16);
    put16(bytes, 1); // PCM
    put16(bytes, channels);
    put32(bytes, static_cast<uint32_t>(sampleRate));
    // Byte rate; for example, 48000 * 2 * 2 = 192000.
    put32(bytes, static_cast<uint32_t>(sampleRate) * channels * bytesPerSample);
    // Block align: 4 bytes per stereo frame.
    put16(bytes, channels * bytesPerSample);
    put16(bytes, 16);
    bytes.append("data");
    put32(bytes, static_cast<uint32_t>(dataBytes));
    for (float sample : interleaved) {
        // Non-finite samples become silence; the rest are clamped, so -1 maps to -32767 and 0.5 to
        // 16384 after lrint.
        const float clipped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        // Going through int16_t and then uint16_t keeps the two's-complement bits for put16.
        put16(bytes, static_cast<uint16_t>(static_cast<int16_t>(std::lrint(clipped * 32767.0f))));
    }

    QString reason;
    if (!saveWhole(path, bytes, &reason)) {
        // The reason from saveWhole is appended after the path.
        return fail(error, QStringLiteral("%1 could not be written: %2").arg(path, reason));
    }
    return true;
}

} // namespace tbn::playback

#pragma once

#include <QString>

#include <vector>

// Writes stereo sound as a 16-bit PCM WAV file (samples beyond -1..1 are clipped). The file is
// replaced atomically: a failed write leaves any earlier file in place.

namespace tbn::playback {

// interleaved: left, right, left, right, ... Returns false and sets error when it fails.
bool writeWav(const QString &path, const std::vector<float> &interleaved, int sampleRate, QString *error = nullptr);

} // namespace tbn::playback

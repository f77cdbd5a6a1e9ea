// From espeak-ng's samples to a finished recording: 11025 Hz, levelled,
// trimmed, 8-bit.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace voicebuild {

// Samples at 22050 Hz in, unsigned 8-bit samples at 11025 Hz out; empty
// when the input holds nothing but silence.
std::vector<std::uint8_t> FinishSpeech(std::span<const std::int16_t> samples22050);

// The same finishing for a sound already at 11025 Hz (the touch tones).
std::vector<std::uint8_t> FinishSound(std::vector<double> samples11025);

}  // namespace voicebuild

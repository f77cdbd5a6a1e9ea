// Cutting the silence before and after a recording.
#pragma once

#include <vector>

namespace voicebuild {

// A sample is sound when it reaches this fraction of full scale (about
// -34 dB, two and a half steps of an 8-bit sample).
inline constexpr double kSoundThreshold = 2.5 / 128.0;
// What is kept before the first and after the last sound sample, faded.
inline constexpr double kTrimMarginMs = 2.0;

// Removes leading and trailing silence, keeping a faded margin; a sound
// with nothing above the threshold comes back empty.
void TrimSilence(std::vector<double>& samples, int rate);

}  // namespace voicebuild

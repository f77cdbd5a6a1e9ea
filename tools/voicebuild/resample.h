// Rate conversion from espeak-ng's 22050 Hz to the system's 11025 Hz.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace voicebuild {

// Halves the rate: a windowed-sinc low-pass (flat to about 4.4 kHz, at least
// 70 dB down from 5.4 kHz on, so nothing folds back below the new Nyquist
// frequency of 5512 Hz), then every other sample. Full scale is 1.0.
std::vector<double> DecimateByTwo(std::span<const std::int16_t> samples);

// The filter itself, for tests: odd length, symmetric, gain 1 at 0 Hz.
const std::vector<double>& DecimationFilter();

}  // namespace voicebuild

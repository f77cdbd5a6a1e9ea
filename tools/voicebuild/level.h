// Loudness: measuring it over the part of a sound that is not silence, and
// bringing every recording to the same level without clipping.
#pragma once

#include <span>
#include <vector>

namespace voicebuild {

inline constexpr int kOutputRate = 11025;
// The level every recording is brought to: RMS over its active frames, in
// dB of full scale. Speech peaks lie some 12 to 16 dB above this.
inline constexpr double kTargetLoudnessDb = -16.0;
// Samples never go past this fraction of full scale.
inline constexpr double kPeakCeiling = 0.97;

// RMS in dB of full scale over the 10 ms frames that lie within 30 dB of
// the loudest frame; -inf for digital silence.
double ActiveLoudnessDb(std::span<const double> samples, int rate = kOutputRate);

// Scales to kTargetLoudnessDb; peaks that would pass kPeakCeiling are bent
// down by a soft limiter that never passes it, and the gain is corrected
// for what the limiter took away.
void LevelLoudness(std::vector<double>& samples, int rate = kOutputRate);

}  // namespace voicebuild

// Telephone touch tones: the sum of one row and one column frequency.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace voicebuild {

// The frequency pair of a key: "0".."9", "*" and "#".
std::optional<std::pair<double, double>> TouchToneFrequencies(char key);

// One tone at 11025 Hz, full scale 1.0, with short fades at both ends.
std::vector<double> TouchTone(char key, double seconds = 0.15);

}  // namespace voicebuild

// Touch tones, computed.
#include "dtmf.h"

#include <cmath>
#include <numbers>

#include "level.h"

namespace voicebuild {

// Looks a key up in the pad grid, whose row and column give its two frequencies; TouchTone sums
// two sines of them. A key outside the grid has no pair and so yields an empty tone.
std::optional<std::pair<double, double>> TouchToneFrequencies(char key) {
  static constexpr double kRows[] = {697.0, 770.0, 852.0, 941.0};
  static constexpr double kColumns[] = {1209.0, 1336.0, 1477.0};
  static constexpr char kPad[4][3] = {{'1', '2', '3'}, {'4', '5', '6'}, {'7', '8', '9'}, {'*', '0', '#'}};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c)
      if (kPad[r][c] == key) return std::make_pair(kRows[r], kColumns[c]);
  return std::nullopt;
}

std::vector<double> TouchTone(char key, double seconds) {
  const auto pair = TouchToneFrequencies(key);
  if (!pair) return {};
  const std::size_t count = static_cast<std::size_t>(seconds * kOutputRate);
  const std::size_t fade = kOutputRate / 200;  // 5 ms
  std::vector<double> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kOutputRate;
    // Half of each sine keeps the sum within -1.0 to 1.0.
    double v = 0.5 * (std::sin(2.0 * std::numbers::pi * pair->first * t) +
                      std::sin(2.0 * std::numbers::pi * pair->second * t));
    // Distance to the nearer end: the gain climbs from 0 at the first sample to full at sample 55,
    // and falls back to 0 at the last.
    const std::size_t edge = std::min(i, count - 1 - i);
    if (edge < fade) v *= static_cast<double>(edge) / static_cast<double>(fade);
    out[i] = v;
  }
  return out;
}

}  // namespace voicebuild

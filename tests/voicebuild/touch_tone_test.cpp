// Touch tones: each key's two frequencies, and nothing else of note.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "dtmf.h"
#include "level.h"

namespace {

// Power of one frequency in a sound (Goertzel), relative to full scale.
double PowerAt(const std::vector<double>& v, double hz) {
  // The phase step per sample, in radians, of the frequency looked for.
  const double w = 2 * std::numbers::pi * hz / voicebuild::kOutputRate;
  double s1 = 0, s2 = 0;
  for (double x : v) {
    // A two-sample recurrence that resonates at hz: energy at that frequency builds up in s1 and
    // s2, and the rest largely cancels. The last two states are enough to work out the power.
    const double s = x + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s;
  }
  const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
  // Dividing by the length squared makes sounds of different lengths comparable; a steady sine of
  // amplitude A gives about A * A / 4.
  return power / (static_cast<double>(v.size()) * static_cast<double>(v.size()));
}

TEST(TouchTones, EachKeySoundsItsRowAndColumnOnly) {
  const double rows[] = {697, 770, 852, 941};
  const double columns[] = {1209, 1336, 1477};
  const char* pad[] = {"123", "456", "789", "*0#"};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 3; ++c) {
      const char key = pad[r][c];
      const auto tone = voicebuild::TouchTone(key);
      ASSERT_EQ(tone.size(), static_cast<std::size_t>(0.15 * voicebuild::kOutputRate)) << key;
      // The weaker of the key's own two tones is the yardstick, so the other five frequencies must
      // lie at least 20 dB below both.
      const double own = std::min(PowerAt(tone, rows[r]), PowerAt(tone, columns[c]));
      for (double f : rows) {
        if (f == rows[r]) continue;
        EXPECT_LT(PowerAt(tone, f), own / 100) << key << " " << f;
      }
      for (double f : columns) {
        if (f == columns[c]) continue;
        EXPECT_LT(PowerAt(tone, f), own / 100) << key << " " << f;
      }
    }
  }
}

TEST(TouchTones, UnknownKeysHaveNoTone) {
  // X is refused although a recording is named dtmf_X; the star key is asked for as '*'.
  for (char key : {'A', 'X', ' ', '\0'}) {
    EXPECT_FALSE(voicebuild::TouchToneFrequencies(key).has_value()) << key;
    EXPECT_TRUE(voicebuild::TouchTone(key).empty()) << key;
  }
}

TEST(TouchTones, StartAndEndWithoutAClick) {
  const auto tone = voicebuild::TouchTone('5');
  EXPECT_EQ(tone.front(), 0.0);
  EXPECT_LT(std::fabs(tone.back()), 0.01);
}

}  // namespace

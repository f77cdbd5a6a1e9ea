// Silence trimming.
#include "trim.h"

#include <algorithm>
#include <cmath>

namespace voicebuild {

// Finds the first and last samples that reach the threshold, widens that range by the margin, and
// fades both ends of the copy. The threshold is absolute, so the level has to be set before the
// call.
void TrimSilence(std::vector<double>& samples, int rate) {
  auto loud = [](double v) { return std::fabs(v) >= kSoundThreshold; };
  const auto first = std::find_if(samples.begin(), samples.end(), loud);
  if (first == samples.end()) {
    samples.clear();
    return;
  }
  const auto last = std::find_if(samples.rbegin(), samples.rend(), loud);
  const std::size_t margin = static_cast<std::size_t>(kTrimMarginMs * rate / 1000.0);
  const std::size_t firstIndex = static_cast<std::size_t>(first - samples.begin());
  // Turns the reverse position into a forward index: with 100 samples and the last loud one at 90,
  // the distance is 9 and 100 - 1 - 9 = 90.
  const std::size_t lastIndex = samples.size() - 1 - static_cast<std::size_t>(last - samples.rbegin());
  // Compared first because the unsigned subtraction would wrap below zero.
  const std::size_t begin = firstIndex > margin ? firstIndex - margin : 0;
  const std::size_t end = std::min(samples.size(), lastIndex + margin + 1);
  std::vector<double> kept(samples.begin() + static_cast<long>(begin),
                           samples.begin() + static_cast<long>(end));
  // Fade in and out over the margin's length, so that neither end clicks,
  // even where the sound starts at once.
  const std::size_t fade = std::min(margin, kept.size() / 2);
  for (std::size_t i = 0; i < fade; ++i) {
    const double g = static_cast<double>(i) / static_cast<double>(fade);
    kept[i] *= g;
    kept[kept.size() - 1 - i] *= g;
  }
  samples = std::move(kept);
}

}  // namespace voicebuild

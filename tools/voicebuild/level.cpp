// Loudness measurement and levelling.
#include "level.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace voicebuild {
namespace {

constexpr double kActiveRangeDb = 30.0;

// Above the knee the limiter bends the curve smoothly toward the ceiling,
// which it never passes.
constexpr double kKnee = 0.75;

double Limit(double x) {
  const double a = std::fabs(x);
  if (a <= kKnee) return x;
  const double room = kPeakCeiling - kKnee;
  const double bent = kKnee + room * std::tanh((a - kKnee) / room);
  return x < 0 ? -bent : bent;
}

}  // namespace

double ActiveLoudnessDb(std::span<const double> samples, int rate) {
  const std::size_t frame = static_cast<std::size_t>(std::max(1, rate / 100));
  std::vector<double> energies;
  for (std::size_t start = 0; start < samples.size(); start += frame) {
    const std::size_t end = std::min(samples.size(), start + frame);
    double sum = 0.0;
    for (std::size_t i = start; i < end; ++i) sum += samples[i] * samples[i];
    energies.push_back(sum / static_cast<double>(end - start));
  }
  const double loudest = energies.empty() ? 0.0 : *std::max_element(energies.begin(), energies.end());
  if (loudest <= 0.0) return -std::numeric_limits<double>::infinity();
  const double floor = loudest * std::pow(10.0, -kActiveRangeDb / 10.0);
  double sum = 0.0;
  int count = 0;
  for (double e : energies) {
    if (e >= floor) {
      sum += e;
      ++count;
    }
  }
  return 10.0 * std::log10(sum / count);
}

void LevelLoudness(std::vector<double>& samples, int rate) {
  const double measured = ActiveLoudnessDb(samples, rate);
  if (!std::isfinite(measured)) return;
  const std::vector<double> original = samples;
  double gainDb = kTargetLoudnessDb - measured;
  // The limiter lowers the loudness of a sound with high peaks a little;
  // a few rounds of correction bring it back to the target.
  for (int round = 0; round < 4; ++round) {
    const double gain = std::pow(10.0, gainDb / 20.0);
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = Limit(original[i] * gain);
    const double error = kTargetLoudnessDb - ActiveLoudnessDb(samples, rate);
    if (std::fabs(error) < 0.1) break;
    gainDb += error;
  }
}

}  // namespace voicebuild

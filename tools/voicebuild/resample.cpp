// Kaiser-windowed sinc decimation by two.
#include "resample.h"

#include <cmath>
#include <numbers>

namespace voicebuild {
namespace {

// Builds a symmetric low-pass once, a sinc shaped by a Kaiser window, and slides it over the input
// in steps of two. Computing only the even centres gives the same values as filtering everything
// and then dropping every other sample.
constexpr int kTaps = 127;
constexpr double kCutoffHz = 4900.0;
constexpr double kInputRate = 22050.0;
constexpr double kKaiserBeta = 8.0;  // about 80 dB of stopband

// Zeroth-order modified Bessel function, by its power series.
double BesselI0(double x) {
  double sum = 1.0, term = 1.0;
  for (int k = 1; k < 50; ++k) {
    term *= (x / (2.0 * k)) * (x / (2.0 * k));
    sum += term;
    // Terms shrink quickly once k passes x / 2; below this share they no longer change a double.
    if (term < 1e-17 * sum) break;
  }
  return sum;
}

std::vector<double> MakeFilter() {
  std::vector<double> h(kTaps);
  const double fc = kCutoffHz / kInputRate;  // cycles per sample
  const int mid = kTaps / 2;
  double sum = 0.0;
  for (int i = 0; i < kTaps; ++i) {
    const int n = i - mid;
    // The formula would divide 0 by 0 at the centre; its limit there is 2 * fc, about 0.444.
    const double sinc = n == 0 ? 2.0 * fc
                               : std::sin(2.0 * std::numbers::pi * fc * n) / (std::numbers::pi * n);
    // r runs from exactly -1 to 1, so the root below never gets a negative argument.
    const double r = static_cast<double>(n) / mid;
    const double w = BesselI0(kKaiserBeta * std::sqrt(1.0 - r * r)) / BesselI0(kKaiserBeta);
    h[i] = sinc * w;
    sum += h[i];
  }
  for (double& v : h) v /= sum;
  return h;
}

}  // namespace

const std::vector<double>& DecimationFilter() {
  static const std::vector<double> filter = MakeFilter();
  return filter;
}

std::vector<double> DecimateByTwo(std::span<const std::int16_t> samples) {
  const std::vector<double>& h = DecimationFilter();
  const long mid = static_cast<long>(h.size() / 2);
  const long n = static_cast<long>(samples.size());
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(n / 2 + 1));
  for (long centre = 0; centre < n; centre += 2) {
    double acc = 0.0;
    for (long k = 0; k < static_cast<long>(h.size()); ++k) {
      const long j = centre + k - mid;
      // Input beyond either end counts as zero: at centre 0 the first 63 taps are skipped.
      if (j >= 0 && j < n) acc += h[static_cast<std::size_t>(k)] * samples[static_cast<std::size_t>(j)];
    }
    out.push_back(acc / 32768.0);
  }
  return out;
}

}  // namespace voicebuild

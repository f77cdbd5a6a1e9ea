// The finishing chain: rate conversion, levelling, trimming, 8-bit samples
// and the 44-byte header.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "level.h"
#include "render.h"
#include "resample.h"
#include "trim.h"
#include "wav_writer.h"

namespace {

using namespace voicebuild;

std::vector<std::int16_t> Sine22050(double hz, double amplitude, double seconds) {
  std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * 22050));
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(amplitude * 32767 * std::sin(2 * std::numbers::pi * hz * i / 22050.0)));
  return out;
}

double RmsDb(const std::vector<double>& v, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += v[i] * v[i];
  return 10 * std::log10(sum / static_cast<double>(to - from));
}

TEST(Decimation, KeepsSpeechBandAndStopsWhatWouldFoldBack) {
  // Gain of a sine through the decimator, away from the edges; a 0.5 full
  // scale sine has an RMS of -9.03 dB.
  struct Case { double hz; double minDb; double maxDb; };
  for (const Case& c : {Case{200, -0.1, 0.1}, Case{1000, -0.1, 0.1}, Case{3400, -0.2, 0.1},
                        Case{4300, -1.0, 0.1}, Case{5600, -200, -60}, Case{7000, -200, -70},
                        Case{10000, -200, -70}}) {
    const std::vector<double> out = DecimateByTwo(Sine22050(c.hz, 0.5, 0.5));
    ASSERT_EQ(out.size(), 5513u);
    const double gain = RmsDb(out, 500, out.size() - 500) + 9.03;
    EXPECT_GE(gain, c.minDb) << c.hz << " Hz";
    EXPECT_LE(gain, c.maxDb) << c.hz << " Hz";
  }
}

TEST(Decimation, FilterIsSymmetricWithUnitDcGain) {
  const auto& h = DecimationFilter();
  ASSERT_EQ(h.size() % 2, 1u);
  double sum = 0;
  for (std::size_t i = 0; i < h.size(); ++i) {
    EXPECT_DOUBLE_EQ(h[i], h[h.size() - 1 - i]);
    sum += h[i];
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);
}

std::vector<double> Sine(double hz, double amplitude, std::size_t count) {
  std::vector<double> out(count);
  for (std::size_t i = 0; i < count; ++i) out[i] = amplitude * std::sin(2 * std::numbers::pi * hz * i / kOutputRate);
  return out;
}

double Peak(const std::vector<double>& v) {
  double p = 0;
  for (double x : v) p = std::max(p, std::fabs(x));
  return p;
}

TEST(Levelling, ReachesTheTargetWithoutPassingTheCeiling) {
  // A quiet tone, a loud one, and a sound whose peaks stand 20 dB above its
  // body (sharp clicks over a low hum), which only the limiter can level.
  std::vector<double> spiky = Sine(150, 0.01, 11025);
  for (std::size_t i = 0; i < spiky.size(); i += 400) spiky[i] = 0.5;
  struct Case { const char* name; std::vector<double> sound; };
  for (Case c : {Case{"quiet", Sine(440, 0.001, 4000)}, Case{"loud", Sine(440, 0.99, 4000)},
                 Case{"spiky", spiky}}) {
    LevelLoudness(c.sound);
    EXPECT_NEAR(ActiveLoudnessDb(c.sound), kTargetLoudnessDb, 0.5) << c.name;
    EXPECT_LE(Peak(c.sound), kPeakCeiling) << c.name;
  }
}

TEST(Levelling, MeasuresOnlyTheActivePart) {
  // Half a second of tone then half a second of near silence: the silence
  // must not pull the loudness down by 3 dB.
  std::vector<double> v = Sine(440, 0.5, 5512);
  v.resize(11025, 1e-6);
  EXPECT_NEAR(ActiveLoudnessDb(v), 20 * std::log10(0.5 / std::sqrt(2.0)), 0.1);
  std::vector<double> silence(1000, 0.0);
  EXPECT_TRUE(std::isinf(ActiveLoudnessDb(silence)));
  LevelLoudness(silence);
  EXPECT_EQ(Peak(silence), 0.0);
}

TEST(Trimming, CutsSilenceKeepsAFadedMarginAndTheSoundItself) {
  std::vector<double> v(1000, 0.0);
  for (std::size_t i = 400; i < 600; ++i) v[i] = 0.5;
  TrimSilence(v, kOutputRate);
  const std::size_t margin = static_cast<std::size_t>(kTrimMarginMs * kOutputRate / 1000);
  ASSERT_EQ(v.size(), 200 + 2 * margin);
  EXPECT_EQ(v.front(), 0.0);
  EXPECT_EQ(v.back(), 0.0);
  EXPECT_EQ(v[margin + 100], 0.5);

  // A sound that starts at full strength is faded in, not cut off hard.
  std::vector<double> abrupt(500, 0.5);
  TrimSilence(abrupt, kOutputRate);
  ASSERT_EQ(abrupt.size(), 500u);
  EXPECT_EQ(abrupt.front(), 0.0);
  EXPECT_LT(abrupt[1], 0.1);

  std::vector<double> quiet(500, kSoundThreshold / 2);
  TrimSilence(quiet, kOutputRate);
  EXPECT_TRUE(quiet.empty());
}

TEST(WavWriter, PlainHeaderThenSamplesFromByte44) {
  const std::vector<double> samples = {0.0, 1.0, -1.0, 2.0, -2.0, 0.5, -0.5};
  const std::vector<std::uint8_t> pcm = ToPcm8(samples);
  // Rounded, clamped to full scale, and one silent sample to make the count
  // even.
  EXPECT_EQ(pcm, (std::vector<std::uint8_t>{128, 255, 1, 255, 1, 192, 65, 128}));
  const std::vector<std::uint8_t> file = WaveFileImage(pcm, 11025);
  ASSERT_EQ(file.size(), 44 + pcm.size());
  auto le32 = [&](std::size_t at) {
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | static_cast<std::uint32_t>(file[at + 3]) << 24;
  };
  auto le16 = [&](std::size_t at) { return file[at] | file[at + 1] << 8; };
  auto id = [&](std::size_t at) { return std::string(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at) + 4); };
  EXPECT_EQ(id(0), "RIFF");
  EXPECT_EQ(le32(4), file.size() - 8);
  EXPECT_EQ(id(8), "WAVE");
  EXPECT_EQ(id(12), "fmt ");
  EXPECT_EQ(le32(16), 16u);
  EXPECT_EQ(le16(20), 1);
  EXPECT_EQ(le16(22), 1);
  EXPECT_EQ(le32(24), 11025u);
  EXPECT_EQ(le32(28), 11025u);
  EXPECT_EQ(le16(32), 1);
  EXPECT_EQ(le16(34), 8);
  EXPECT_EQ(id(36), "data");
  EXPECT_EQ(le32(40), pcm.size());
  EXPECT_TRUE(std::equal(pcm.begin(), pcm.end(), file.begin() + 44));
}

TEST(Finishing, SilenceGivesNothingAndAToneComesOutLevelled) {
  EXPECT_TRUE(FinishSpeech(std::vector<std::int16_t>(4000, 0)).empty());
  std::vector<std::int16_t> tone(2000, 0);
  const auto sine = Sine22050(500, 0.02, 0.3);
  tone.insert(tone.end(), sine.begin(), sine.end());
  tone.resize(tone.size() + 3000, 0);
  const std::vector<std::uint8_t> pcm = FinishSpeech(tone);
  // 0.3 s of tone at 11025 Hz, the silence around it gone but for the
  // margins.
  EXPECT_NEAR(static_cast<double>(pcm.size()), 0.3 * 11025, 60);
  double sum = 0;
  for (std::uint8_t b : pcm) sum += (b - 128.0) * (b - 128.0);
  const double db = 10 * std::log10(sum / static_cast<double>(pcm.size()) / (127.0 * 127.0));
  EXPECT_NEAR(db, kTargetLoudnessDb, 0.5);
}

}  // namespace

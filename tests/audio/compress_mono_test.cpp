// Dropping every other pitch period of mono speech.
#include <gtest/gtest.h>

#include <vector>

#include "audio/wave_player.h"

namespace {

// A voiced sound: a peak of 220 every `period` samples over a low hum.
std::vector<std::uint8_t> Voiced(std::size_t n, int period) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int phase = static_cast<int>(i % static_cast<std::size_t>(period));
    v[i] = static_cast<std::uint8_t>(phase == 0 ? 220 : 128 + (phase % 7) - 3);
  }
  return v;
}

TEST(CompressMonoBlock, HalvesAVoicedSoundPeriodByPeriod) {
  struct Case { std::uint16_t rate; int period; };
  for (const Case& c : {Case{11025, 100}, Case{16537, 400}, Case{22050, 400}}) {
    auto v = Voiced(20000, c.period);
    const std::uint32_t m = audio::CompressMonoBlock(v.data(), 20000, 8, c.rate);
    EXPECT_GT(m, 20000u * 4 / 10) << c.rate;
    EXPECT_LT(m, 20000u * 6 / 10) << c.rate;
  }
}

TEST(CompressMonoBlock, ShortBlocksStayAsTheyAre) {
  auto v = Voiced(999, 100);
  const auto before = v;
  EXPECT_EQ(audio::CompressMonoBlock(v.data(), 999, 8, 11025), 999u);
  EXPECT_EQ(v, before);
}

TEST(CompressMonoBlock, SixteenBitSamplesBecomeTheirHighBytesWithTheSignFlipped) {
  std::vector<std::uint8_t> v = {0x34, 0x12, 0x00, 0x80, 0xFF, 0x7F, 0x00, 0x00};
  EXPECT_EQ(audio::CompressMonoBlock(v.data(), 8, 16, 11025), 4u);
  EXPECT_EQ(v[0], 0x92);
  EXPECT_EQ(v[1], 0x00);
  EXPECT_EQ(v[2], 0xFF);
  EXPECT_EQ(v[3], 0x80);
}

TEST(CompressMonoBlock, ReadsNothingPastTheBlock) {
  // The first search of the slower constants reaches 1320; a block of 1000
  // bytes in a buffer of exactly that size must not be read beyond.
  std::vector<std::uint8_t> v = Voiced(1000, 400);
  const std::uint32_t m = audio::CompressMonoBlock(v.data(), 1000, 8, 8000);
  EXPECT_LE(m, 1000u);
}

TEST(CompressMonoBlock, ASilentOrFlatBlockEnds) {
  for (std::uint8_t level : {0, 128, 255}) {
    std::vector<std::uint8_t> v(5000, level);
    EXPECT_LE(audio::CompressMonoBlock(v.data(), 5000, 8, 11025), 5000u) << int(level);
  }
}

}  // namespace

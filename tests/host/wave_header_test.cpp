// The 44-byte WAV header every writer of the system uses.
#include "host/wave_header.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Checks the header writer against literal bytes and against fields decoded here, and checks the
// chunk readers on a small hand-made buffer. Le does its own decoding, so the writer is not judged
// by host::ReadLe16 or host::ReadLe32. It starts at the highest byte and shifts down to h[at]: the
// bytes 0x11, 0x2B give 0x2B, then 0x2B11.
std::uint32_t Le(const std::uint8_t* h, int at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | h[at + i];
  return v;
}

TEST(WaveHeader, EightBitMonoIsTheShippedRecordingsHeaderByteForByte) {
  std::uint8_t h[host::kWaveHeaderBytes];
  host::WriteWaveHeader(h, 11025, 8, 1, 256);
  // 256 data bytes make the RIFF size 256 + 36 = 292, stored as 36, 1, 0, 0. At one byte a frame,
  // the rate 11025 (0x2B11) is also the byte rate.
  const std::uint8_t want[host::kWaveHeaderBytes] = {
      'R', 'I', 'F', 'F', 36, 1, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
      16, 0, 0, 0, 1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0,
      1, 0, 8, 0, 'd', 'a', 't', 'a', 0, 1, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(h, h + 44), std::vector<std::uint8_t>(want, want + 44));
}

TEST(WaveHeader, ReadersTakeFieldsAndIdsInAnyCase) {
  // 0xFF and 0xFE have their top bit set, so a reader that sign-extended its bytes would give a
  // wrong 32-bit value.
  const std::uint8_t bytes[] = {'r', 'I', 'f', 'F', 0x11, 0x2B, 0xFF, 0xFE, 'd', 'a', 't', 'a'};
  EXPECT_TRUE(host::IsChunkId(bytes, "RIFF"));
  EXPECT_TRUE(host::IsChunkId(bytes + 8, "DATA"));
  EXPECT_FALSE(host::IsChunkId(bytes, "RIFX"));
  EXPECT_FALSE(host::IsChunkId(bytes + 8, "dat "));
  EXPECT_EQ(host::ReadLe16(bytes + 4), 0x2B11);
  EXPECT_EQ(host::ReadLe32(bytes + 4), 0xFEFF2B11u);
}

TEST(WaveHeader, RatesAndFramesFollowTheFormat) {
  struct Case {
    std::uint32_t rate;
    std::uint16_t bits, channels;
    std::uint32_t data, bytesPerSecond, frame;
  };
  for (const Case& c : {Case{16000, 16, 1, 32000, 32000, 2},     // the MBROLA engine
                        Case{22050, 16, 2, 70000, 88200, 4},     // a host voice in stereo
                        Case{11025, 8, 2, 0, 22050, 2},          // nothing written yet
                        Case{44100, 8, 1, 0xFFFFFFD0u, 44100, 1}}) {  // the largest a file holds
    std::uint8_t h[host::kWaveHeaderBytes];
    host::WriteWaveHeader(h, c.rate, c.bits, c.channels, c.data);
    // Even the largest case stays within 32 bits: 0xFFFFFFD0 + 36 is 0xFFFFFFF4.
    EXPECT_EQ(Le(h, 4, 4), c.data + 36) << c.rate;
    EXPECT_EQ(Le(h, 22, 2), c.channels) << c.rate;
    EXPECT_EQ(Le(h, 24, 4), c.rate);
    EXPECT_EQ(Le(h, 28, 4), c.bytesPerSecond) << c.rate;
    EXPECT_EQ(Le(h, 32, 2), c.frame) << c.rate;
    EXPECT_EQ(Le(h, 34, 2), c.bits) << c.rate;
    EXPECT_EQ(host::WaveHeaderDataBytes(h), c.data) << c.rate;
  }
}

}  // namespace

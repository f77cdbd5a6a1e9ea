// The 44-byte WAV header, written in one place.
#include "host/wave_header.h"

#include <cstring>

namespace host {
namespace {

void PutLe(std::uint8_t* p, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

void WriteWaveHeader(std::uint8_t* h, std::uint32_t rate, std::uint16_t bits,
                     std::uint16_t channels, std::uint32_t dataBytes) {
  // A frame is whole bytes for each channel: 8-bit mono is one byte, 16-bit
  // stereo four.
  const std::uint32_t frame = static_cast<std::uint32_t>(channels) * ((bits + 7u) / 8u);
  std::memcpy(h, "RIFF", 4);
  PutLe(h + 4, dataBytes + 36, 4);
  std::memcpy(h + 8, "WAVEfmt ", 8);
  PutLe(h + 16, 16, 4);
  PutLe(h + 20, 1, 2);  // PCM
  PutLe(h + 22, channels, 2);
  PutLe(h + 24, rate, 4);
  PutLe(h + 28, rate * frame, 4);
  PutLe(h + 32, frame, 2);
  PutLe(h + 34, bits, 2);
  std::memcpy(h + 36, "data", 4);
  PutLe(h + 40, dataBytes, 4);
}

std::uint32_t WaveHeaderDataBytes(const std::uint8_t* h) { return ReadLe32(h + 40); }

}  // namespace host

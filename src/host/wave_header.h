// The plain 44-byte header of a PCM WAV file: "RIFF", a "fmt " chunk of 16
// bytes and a "data" chunk whose samples start at byte 44. Every recording
// the installation ships, every image handed to the wave player and every
// WAV file the system writes has this header.
#pragma once

#include <cstdint>

#include "host/cp1252_letters.h"

namespace host {

inline constexpr std::uint32_t kWaveHeaderBytes = 44;

// Fills header[0..43] for `dataBytes` bytes of samples of the format given.
// Sizes are 32-bit, as the format has them: a caller that may pass 4 GiB
// of samples keeps its count below that.
void WriteWaveHeader(std::uint8_t* header, std::uint32_t rate, std::uint16_t bits,
                     std::uint16_t channels, std::uint32_t dataBytes);

// The data size a header written above says (bytes 40..43).
std::uint32_t WaveHeaderDataBytes(const std::uint8_t* header);

// Reading the fields of any WAV data: little-endian numbers, and a chunk's
// four-letter id compared without regard to case ("riff" is "RIFF").
constexpr std::uint16_t ReadLe16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
constexpr std::uint32_t ReadLe32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
constexpr bool IsChunkId(const std::uint8_t* p, const char* id) {
  for (int i = 0; i < 4; ++i)
    if (AsciiUpper(p[i]) != AsciiUpper(static_cast<std::uint8_t>(id[i]))) return false;
  return true;
}

}  // namespace host

// Little-endian fields and chunk ids of WAV data.
#pragma once

#include <cstdint>

#include "host/cp1252_letters.h"

namespace audio::internal {

inline std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

inline std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// A four-letter id compared without regard to case ("riff" is "RIFF").
inline bool IsId(const std::uint8_t* p, const char* id) {
  for (int i = 0; i < 4; ++i) {
    if (host::AsciiUpper(p[i]) != host::AsciiUpper(static_cast<std::uint8_t>(id[i]))) return false;
  }
  return true;
}

}  // namespace audio::internal

// The plain 44-byte header of a PCM WAV file: "RIFF", a "fmt " chunk of 16
// bytes and a "data" chunk whose samples start at byte 44. Every recording
// the installation ships, every image handed to the wave player and every
// WAV file the system writes has this header.
#pragma once

#include <cstdint>

namespace host {

inline constexpr std::uint32_t kWaveHeaderBytes = 44;

// Fills header[0..43] for `dataBytes` bytes of samples of the format given.
// Sizes are 32-bit, as the format has them: a caller that may pass 4 GiB
// of samples keeps its count below that.
void WriteWaveHeader(std::uint8_t* header, std::uint32_t rate, std::uint16_t bits,
                     std::uint16_t channels, std::uint32_t dataBytes);

// The data size a header written above says (bytes 40..43).
std::uint32_t WaveHeaderDataBytes(const std::uint8_t* header);

}  // namespace host

// WAV files built byte by byte for tests, independently of the system's
// own header writer: any chunks, in any order, with sizes that may lie.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace testing_support {

inline void Put(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline std::string Chunk(std::string_view id, std::string_view body) {
  std::string s(id);
  Put(s, static_cast<std::uint32_t>(body.size()), 4);
  return s.append(body);
}

inline std::string FmtBody(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels) {
  std::string b;
  Put(b, 1, 2);
  Put(b, channels, 2);
  Put(b, rate, 4);
  Put(b, rate * channels * (bits / 8u), 4);
  Put(b, static_cast<std::uint32_t>(channels * (bits / 8u)), 2);
  Put(b, bits, 2);
  return b;
}

// RIFF + "WAVE" + the chunks given (the RIFF size is not checked by readers).
inline std::string Riff(std::string_view chunks) {
  std::string s = "RIFF";
  Put(s, static_cast<std::uint32_t>(chunks.size() + 4), 4);
  return s.append("WAVE").append(chunks);
}

// `n` bytes of samples that differ from one another, away from silence.
inline std::string Samples(std::size_t n, int seed = 1) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(40 + (i * 7 + seed * 13) % 170);
  return s;
}

// The plain file: the 44-byte header, then the samples. 8-bit mono 11025 Hz
// is the format of every shipped recording.
inline std::string Wav(std::string_view samples, std::uint32_t rate = 11025, std::uint16_t bits = 8,
                       std::uint16_t channels = 1) {
  return Riff(Chunk("fmt ", FmtBody(rate, bits, channels)) + Chunk("data", samples));
}

}  // namespace testing_support

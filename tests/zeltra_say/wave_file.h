// Reading back a WAV file zeltra-say or the file audio backend wrote.
#pragma once

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace say_test {

// ReadWave loads the whole file, checks for a plain 44-byte header and decodes its fields with Le;
// the header's dataBytes and the real samples stay separate so that tests can compare them.
struct WaveFile {
  bool ok = false;
  std::uint32_t rate = 0, dataBytes = 0, riffBytes = 0;
  std::uint16_t bits = 0, channels = 0;
  std::string samples;  // what follows the header, whatever the header says
  double Seconds() const { return rate && bits && channels ? dataBytes / double(rate * channels * bits / 8) : 0; }
};

// Little-endian, last byte first: 11 2B gives 0x2B11, 11025. The caller checks the bounds.
inline std::uint32_t Le(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<std::uint8_t>(s[at + i]);
  return v;
}

inline WaveFile ReadWave(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string s = ss.str();
  WaveFile w;
  // A missing file reads as empty and stops here with ok false.
  if (s.size() < 44 || s.compare(0, 4, "RIFF") || s.compare(8, 8, "WAVEfmt ") || s.compare(36, 4, "data"))
    return w;
  w.ok = true;
  w.riffBytes = Le(s, 4, 4);
  w.channels = static_cast<std::uint16_t>(Le(s, 22, 2));
  w.rate = Le(s, 24, 4);
  w.bits = static_cast<std::uint16_t>(Le(s, 34, 2));
  w.dataBytes = Le(s, 40, 4);
  w.samples = s.substr(44);
  return w;
}

}  // namespace say_test

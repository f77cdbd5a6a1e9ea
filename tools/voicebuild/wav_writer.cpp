// The WAV writer.
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/wave_header.h"

namespace voicebuild {

// Synthesized samples become a playable file in three independent steps the caller chains: samples
// to bytes, bytes to a file image, image to disk. The image step adds no pad byte itself, so it
// relies on the even count the first step gives.
std::vector<std::uint8_t> ToPcm8(std::span<const double> samples) {
  std::vector<std::uint8_t> out;
  out.reserve(samples.size() + 1);
  for (double v : samples) {
    const double clamped = std::clamp(v, -1.0, 1.0);
    // Clamping first keeps the result within 1 to 255, so the cast cannot wrap: -1.0 gives 1, 0.5
    // gives 191.5 and rounds to 192.
    out.push_back(static_cast<std::uint8_t>(std::lround(128.0 + clamped * 127.0)));
  }
  if (out.size() % 2 != 0) out.push_back(128);
  return out;
}

std::vector<std::uint8_t> WaveFileImage(std::span<const std::uint8_t> pcm, std::uint32_t rate) {
  const auto size = static_cast<std::uint32_t>(pcm.size());
  std::vector<std::uint8_t> out(host::kWaveHeaderBytes + pcm.size());
  host::WriteWaveHeader(out.data(), rate, 8, 1, size);
  std::copy(pcm.begin(), pcm.end(), out.begin() + host::kWaveHeaderBytes);
  return out;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Forces buffered bytes out so a write error shows before the rename.
    if (!file.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace voicebuild

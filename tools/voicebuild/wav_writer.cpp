// The WAV writer.
#include "wav_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace voicebuild {
namespace {

void Put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void PutId(std::uint8_t* p, const char* id) { std::memcpy(p, id, 4); }

}  // namespace

std::vector<std::uint8_t> ToPcm8(std::span<const double> samples) {
  std::vector<std::uint8_t> out;
  out.reserve(samples.size() + 1);
  for (double v : samples) {
    const double clamped = std::clamp(v, -1.0, 1.0);
    out.push_back(static_cast<std::uint8_t>(std::lround(128.0 + clamped * 127.0)));
  }
  if (out.size() % 2 != 0) out.push_back(128);
  return out;
}

std::vector<std::uint8_t> WaveFileImage(std::span<const std::uint8_t> pcm, std::uint32_t rate) {
  const auto size = static_cast<std::uint32_t>(pcm.size());
  std::vector<std::uint8_t> out(44 + pcm.size());
  std::uint8_t* h = out.data();
  PutId(h, "RIFF");
  Put32(h + 4, size + 36);
  PutId(h + 8, "WAVE");
  PutId(h + 12, "fmt ");
  Put32(h + 16, 16);
  Put16(h + 20, 1);     // PCM
  Put16(h + 22, 1);     // mono
  Put32(h + 24, rate);
  Put32(h + 28, rate);  // bytes per second: one byte a sample
  Put16(h + 32, 1);     // block alignment
  Put16(h + 34, 8);     // bits per sample
  PutId(h + 36, "data");
  Put32(h + 40, size);
  std::copy(pcm.begin(), pcm.end(), out.begin() + 44);
  return out;
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes) {
  const std::string temporary = path + ".part";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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

// What the fuzz targets share: a scratch folder in memory (or the temporary
// folder), removed at exit, and writing files into it.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace fuzz_support {

inline std::string& ScratchPath() {
  static std::string path;
  return path;
}

// Files written for every input go to /dev/shm when there is one, so a
// million runs do not wear a disk.
inline const std::string& Scratch() {
  std::string& path = ScratchPath();
  if (!path.empty()) return path;
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  std::string tmpl = (base / "zeltra-fuzz-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  path = tmpl;
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(ScratchPath(), ec);
  });
  return path;
}

inline std::string WriteFile(std::string_view relative, std::string_view bytes) {
  const std::filesystem::path p = std::filesystem::path(Scratch()) / std::string(relative);
  std::filesystem::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return p.string();
}

// Takes n bytes from the front of the input, or what is left.
inline std::string_view Take(std::string_view& in, std::size_t n) {
  const std::string_view out = in.substr(0, n);
  in.remove_prefix(out.size());
  return out;
}

inline std::size_t TakeLength(std::string_view& in, int bytes) {
  std::size_t v = 0;
  for (int i = 0; i < bytes && !in.empty(); ++i) {
    v |= static_cast<std::size_t>(static_cast<unsigned char>(in[0])) << (8 * i);
    in.remove_prefix(1);
  }
  return v;
}

// Reads every byte of an image, so that a block built from bad data is
// caught by the sanitizers where it is made, not later.
inline void TouchImage(const std::uint8_t* image, std::uint32_t size) {
  unsigned sum = 0;
  for (std::uint32_t i = 0; i < size; ++i) sum += image[i];
  if (sum == 0xFFFFFFFFu) std::abort();
}

}  // namespace fuzz_support

// Small data files written by a test into a folder of its own.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <random>
#include <string_view>

#include "host/host.h"

namespace mbrola::testing {

class DataFolder {
 public:
  DataFolder() {
    host::InitHostForTests();
    path_ = std::filesystem::temp_directory_path() /
            ("zeltra_mbrola_" + std::to_string(std::random_device{}()) + "_" + std::to_string(counter_++));
    std::filesystem::create_directories(path_);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Writes the bytes as they are (Windows-1252 for the engine's files) and
  // returns the host path.
  std::string Write(std::string_view name, std::string_view contents) const {
    const auto file = path_ / std::string(name);
    std::ofstream(file, std::ios::binary) << contents;
    return file.string();
  }
  std::string PathOf(std::string_view name) const { return (path_ / std::string(name)).string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

}  // namespace mbrola::testing

namespace mbrola {
// Joining Windows-1252 literals (string_view) with strings in the tests.
inline std::string operator+(std::string a, std::string_view b) { return a.append(b); }
inline std::string operator+(std::string_view a, const std::string& b) {
  return std::string(a).append(b);
}
}  // namespace mbrola

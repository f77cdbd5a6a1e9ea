// Small data files written by a test into a folder of its own.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "host/host.h"
#include "support/temp_folder.h"

namespace mbrola::testing {

// Write puts the bytes as they are (Windows-1252 for the engine's files)
// and returns the host path.
class DataFolder : public testing_support::TempFolder {
 public:
  DataFolder() : TempFolder("zeltra-mbrola") { host::InitHostForTests(); }
  std::string PathOf(std::string_view name) const { return (dir() / std::string(name)).string(); }
};

}  // namespace mbrola::testing

namespace mbrola {
// Joining Windows-1252 literals (string_view) with strings in the tests.
inline std::string operator+(std::string a, std::string_view b) { return a.append(b); }
inline std::string operator+(std::string_view a, const std::string& b) {
  return std::string(a).append(b);
}
}  // namespace mbrola

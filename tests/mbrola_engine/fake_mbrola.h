// The fake mbrola program of these tests, first on the PATH for the life
// of a test.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_folder.h"
#include "support/test_support.h"

namespace mbrola::testing {

namespace fs = std::filesystem;

// A folder whose "mbrola" is the fake program, put first on the PATH.
class FakeMbrola {
 public:
  FakeMbrola() {
    fs::create_symlink(fs::path(ZELTRA_BINARY_DIR) / "bin" / "fake-mbrola", dir_ / "mbrola");
    oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
    testing_support::SetEnv("PATH", dir_.string() + ":" + oldPath_);
    testing_support::SetEnv("FAKE_MBROLA_LOG", Log());
  }
  ~FakeMbrola() {
    testing_support::SetEnv("PATH", oldPath_);
    ::unsetenv("FAKE_MBROLA_LOG");
  }
  // The program is gone from the PATH.
  void Remove() { fs::remove(dir_ / "mbrola"); }
  std::string Log() const { return (dir_ / "runs.log").string(); }
  bool HasRun(const std::string& run) const {
    std::ifstream in(Log());
    for (std::string line; std::getline(in, line);)
      if (line == run) return true;
    return false;
  }
  std::string FirstRun() const {
    std::ifstream in(Log());
    std::string line;
    std::getline(in, line);
    return line;
  }

 private:
  testing_support::TempFolder folder_{"zeltra-fake-mbrola"};
  const fs::path dir_ = folder_.dir();
  std::string oldPath_;
};

}  // namespace mbrola::testing

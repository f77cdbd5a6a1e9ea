// A scratch folder per test, and small helpers to write files into it.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace synth_test {

// Gives a test a uniquely named folder for its files: the constructor makes it, Write fills it,
// and the destructor deletes it with its contents.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "synthtest-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~ScratchFolder() {
    // With an error_code a failed removal does not throw, which would end the process from a
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }
  std::string Write(std::string_view name, std::string_view bytes) const {
    const std::string p = path_ + "/" + std::string(name);
    std::filesystem::create_directories(std::filesystem::path(p).parent_path());
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p;
  }

 private:
  std::string path_;
};

}  // namespace synth_test

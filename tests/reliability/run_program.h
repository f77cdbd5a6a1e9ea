// Running the real programs against a data root of the test's making: a
// copy of the built installation in a scratch folder, damaged as each test
// likes, with no user configuration in the way.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace reliability {

namespace fs = std::filesystem;

class Installation {
 public:
  Installation() {
    fs::copy(ZELTRA_TEST_DATA_ROOT, root_ + "/data", fs::copy_options::recursive);
    fs::create_directories(root_ + "/config");
    fs::create_directories(root_ + "/run");
  }
  std::string Data(const std::string& relative) const { return root_ + "/data/" + relative; }
  std::string Run(const std::string& relative) const { return root_ + "/run/" + relative; }
  const std::string& Root() const { return root_; }

  struct Result {
    int exitCode = -1;   // -1: killed by a signal
    bool timedOut = false;
    std::string output;  // standard output and error together
  };

  // Runs a program of the build in run/ with this installation as its data
  // root; `arguments` are already quoted for the shell.
  Result Start(const std::string& program, const std::string& arguments, int seconds = 60) const {
    const std::string out = root_ + "/output";
    const std::string command = "cd '" + root_ + "/run' && XDG_CONFIG_HOME='" + root_ + "/config' ZELTRA_ROOT='" +
                                root_ + "/data' timeout -s KILL " + std::to_string(seconds) + " " +
                                ZELTRA_BINARY_DIR "/bin/" + program + " " + arguments + " </dev/null >'" + out +
                                "' 2>&1";
    const int status = std::system(command.c_str());
    Result r;
    if (WIFEXITED(status)) {
      r.exitCode = WEXITSTATUS(status);
      r.timedOut = r.exitCode == 137;  // timeout's own code after KILL
    }
    std::ifstream in(out, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    r.output = text.str();
    return r;
  }

 private:
  testing_support::TempFolder folder_{"zeltra-reliab"};
  const std::string root_ = folder_.path();
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Reproducible garbage: the same bytes for the same seed on every machine.
inline std::string Garbage(std::size_t n, std::uint32_t seed, const std::string& alphabet = {}) {
  std::string out(n, '\0');
  for (char& c : out) {
    seed = seed * 1664525u + 1013904223u;
    const std::uint32_t v = seed >> 24;
    c = alphabet.empty() ? static_cast<char>(v) : alphabet[v % alphabet.size()];
  }
  return out;
}

}  // namespace reliability

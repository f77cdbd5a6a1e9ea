// A data root of the test's own: a Windows folder with a ZELTRA.INI, a
// letters folder (c:\letras\) of tiny recordings, and the sound log of what
// was played and read, each line cut down to the recording's name.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "host/host.h"
#include "host/paths.h"
#include "host/sound_log.h"
#include "support/temp_folder.h"
#include "support/wav_builder.h"

namespace testing_support {

class RecordingsFixture {
 public:
  // A test that starts the host its own way (a death test with a screen
  // log, say) passes false.
  explicit RecordingsFixture(bool initHost = true) {
    if (initHost) host::InitHostForTests();
    std::filesystem::create_directories(root_ / "windows");
    std::filesystem::create_directories(root_ / "letras");
    ::setenv("ZELTRA_ROOT", root_.c_str(), 1);
    ::setenv("ZELTRA_WINDIR", (root_ / "windows").c_str(), 1);
    WriteIni("[TRADUTOR]\nDIRLETRAS=c:\\letras\\\n");
    log_ = root_ / "sound.log";
    host::OpenSoundLog(log_.string());
  }
  ~RecordingsFixture() {
    host::OpenSoundLog("");
  }

  // Replaces ZELTRA.INI (the letters folder key included, when wanted).
  void WriteIni(std::string_view text) {
    std::ofstream(root_ / "windows" / "ZELTRA.INI", std::ios::binary) << text;
    host::ResetPathCache();
  }

  // letras/<name>.wav: the 44-byte header and `samples` bytes of `value`.
  void AddRecording(const std::string& name, std::uint32_t samples = 101,
                    std::uint8_t value = 128) {
    std::ofstream(root_ / "letras" / (name + ".wav"), std::ios::binary) << Wav(std::string(samples, static_cast<char>(value)));
  }
  void AddRecordings(std::initializer_list<std::string_view> names) {
    for (std::string_view n : names) AddRecording(std::string(n));
  }
  void AddRawFile(const std::string& name, std::string_view bytes) {
    std::ofstream(root_ / "letras" / name, std::ios::binary) << bytes;
  }

  // The log, one entry per line: "play c:\letras\_de.wav 0" becomes "_de",
  // "read c:\letras\_um.wav" becomes "_um", the click "click"; other images
  // are "image" when kept; other lines stay whole.
  std::vector<std::string> Heard(bool keepImages = false) const {
    std::ifstream in(log_);
    std::vector<std::string> out;
    std::string line;
    while (std::getline(in, line)) {
      if (line.starts_with("play ") || line.starts_with("read ")) {
        std::string path = line.substr(5);
        if (line.starts_with("play ")) path = path.substr(0, path.rfind(' '));
        const auto slash = path.find_last_of("\\/");
        std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
        if (name.ends_with(".wav")) name.resize(name.size() - 4);
        out.push_back(name);
      } else if (line.starts_with("image ")) {
        // The click is the one image of 256 samples (300 bytes with its
        // header); the recordings made here never add up to that.
        const std::string bytes = line.substr(6, line.find(' ', 6) - 6);
        if (bytes == "256" || bytes == "300") out.push_back("click");
        else if (keepImages) out.push_back("image");
      } else {
        out.push_back(line);
      }
    }
    return out;
  }
  void ClearLog() { host::OpenSoundLog(log_.string()); }
  std::string LogPath() const { return log_.string(); }
  void RemoveIni() {
    std::filesystem::remove(root_ / "windows" / "ZELTRA.INI");
    host::ResetPathCache();
  }

  const std::filesystem::path& Root() const { return root_; }

 private:
  TempFolder folder_{"zeltra-rec"};
  const std::filesystem::path root_ = folder_.dir();
  std::filesystem::path log_;
};

}  // namespace testing_support

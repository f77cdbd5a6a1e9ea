// A headless console with a sound log and a data root of the test's own,
// for driving the line editor and screen review with key scripts.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "host/cp1252.h"
#include "host/host.h"
#include "host/key_script.h"
#include "host/paths.h"
#include "host/sound_log.h"
#include "host/window.h"
#include "speech_core/speech_core.h"
#include "support/temp_folder.h"

namespace testing_support {

class ConsoleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_ / "windows");
    std::filesystem::create_directories(root_ / "kopavi/som/letras");
    WriteIni("");
    ::setenv("ZELTRA_ROOT", root_.c_str(), 1);
    ::setenv("ZELTRA_WINDIR", (root_ / "windows").c_str(), 1);
    host::ResetPathCache();
    host::InitHostForTests();
    logPath_ = (root_ / "sound.log").string();
    host::OpenSoundLog(logPath_);
    console::ClearScreen();
    speech::SetSoundFolders("");
  }
  void TearDown() override {
    host::OpenSoundLog("");
  }

  // ZELTRA.INI in the Windows folder; [ZELTRA] lines given as "KEY=value\n".
  void WriteIni(const std::string& zeltraKeys) {
    std::ofstream(root_ / "windows" / "ZELTRA.INI") << "[ZELTRA]\n" << zeltraKeys;
  }

  void Keys(std::string_view script) { ASSERT_TRUE(host::AppendScriptKeys(script)) << script; }

  // The sound log reduced to what a listener tells apart: a recording by
  // its name ("_97", "_DEL", "dtmf_1"), "BEEP" for the error beep,
  // "CLICK" for the click; other lines as they stand.
  std::vector<std::string> Heard() const {
    std::vector<std::string> out;
    std::ifstream in(logPath_);
    std::string line;
    while (std::getline(in, line)) {
      std::istringstream words(line);
      std::string kind, what;
      words >> kind >> what;
      if (kind == "play") {
        const std::size_t sep = what.find_last_of("\\/");
        std::string name = sep == std::string::npos ? what : what.substr(sep + 1);
        if (name.size() > 4 && name.substr(name.size() - 4) == ".wav") name.resize(name.size() - 4);
        out.push_back(name);
      } else if (kind == "image" && (what == "512" || what == "556")) {
        out.push_back("BEEP");
      } else if (kind == "image" && (what == "256" || what == "300")) {
        out.push_back("CLICK");
      } else {
        out.push_back(line);
      }
    }
    return out;
  }
  int CountHeard(const std::string& what) const {
    int n = 0;
    for (const auto& h : Heard()) n += h == what;
    return n;
  }
  void ClearHeard() { host::OpenSoundLog(logPath_); }

  // A screen row as text (Windows-1252), trailing blanks cut.
  static std::string Row(int row) {
    std::string s;
    for (int c = 1; c <= console::ScreenColumns; ++c)
      s += static_cast<char>(console::ScreenCharAt(c, row));
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }

  static std::string Clipboard() {
    char buffer[4096] = {};
    console::PasteFromClipboard(buffer, sizeof buffer);
    return buffer;
  }

  TempFolder folder_{"quiled-le"};
  const std::filesystem::path root_ = folder_.dir();
  std::string logPath_;
};

}  // namespace testing_support

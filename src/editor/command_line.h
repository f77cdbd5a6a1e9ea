// The command line of quiled: host options for running without a person,
// and the program's own parameters (a file name and "/D").
#pragma once

#include <string>
#include <vector>

namespace editor {

struct CommandLine {
  bool headless = false;
  bool tty = false;  // the terminal, even with a display
  std::string keys, soundLog, screenLog;  // host paths
  std::string clipboard;  // host path of a UTF-8 text the clipboard starts with
  bool help = false, version = false;
  bool verbose = false;  // tell on standard error what the sound device gave
  std::vector<std::string> params;  // as given (a file name is a Linux name)
  std::string error;                // set when the command line is wrong
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace editor

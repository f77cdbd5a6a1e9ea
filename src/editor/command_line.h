// The command line of quiled: host options for running without a person,
// and the program's own parameters (a file name and "/D").
#pragma once

#include <string>
#include <vector>

namespace editor {

struct CommandLine {
  bool headless = false;
  std::string keys, soundLog, screenLog;  // host paths
  std::string clipboard;  // host path of a UTF-8 text the clipboard starts with
  bool help = false, version = false;
  std::vector<std::string> params;  // Windows-1252 when the argument fits it
  std::string error;                // set when the command line is wrong
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace editor

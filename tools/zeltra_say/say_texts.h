// What zeltra-say is to speak: its text arguments, or the lines of a file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "say_options.h"

namespace say {

// The texts in Windows-1252, one SpeakText each. The arguments are UTF-8; a
// file is split into lines (LF or CR LF) and taken as UTF-8 when it is valid
// UTF-8, else as Windows-1252. Nothing when the file cannot be read.
std::optional<std::vector<std::string>> TextsToSpeak(const Options& options);

// Splits Windows-1252 or UTF-8 file contents into lines, converting to
// Windows-1252; a final line end does not start another line.
std::vector<std::string> FileLines(const std::string& contents);

}  // namespace say

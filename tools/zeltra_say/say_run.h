// The two things zeltra-say does with its texts.
#pragma once

#include <string>
#include <vector>

#include "say_options.h"

namespace say {

// Speaks each Windows-1252 text with SpeakText, through the route of the
// ConfigFile or of --engine. Answers the exit status.
int SpeakTexts(const Options& options, const std::vector<std::string>& texts);

// Prints the MBROLA engine's input lines for each text, from the engine's
// settings in the ConfigFile. Answers the exit status: 1 when the engine's
// data cannot be loaded.
int PrintMbrolaLines(const std::vector<std::string>& texts);

}  // namespace say

// zeltra-mbrola-lines: prints the MBROLA input lines the engine makes for a
// text, with the engine's settings from ZELTRA.INI, without needing MBROLA.
//   zeltra-mbrola-lines [--speed N] [--pitch N] TEXT...
#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/cp1252.h"
#include "host/host.h"
#include "mbrola_engine/engine_config.h"

int main(int argc, char** argv) {
  host::InitHostForTests();
  mbrola::EngineSettings settings = mbrola::ReadEngineSettingsFromConfig();
  std::string text;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if ((arg == "--speed" || arg == "--pitch") && i + 1 < argc) {
      (arg == "--speed" ? settings.speed : settings.pitch) = std::atoi(argv[++i]);
    } else {
      if (!text.empty()) text += ' ';
      text += host::Utf8ToCp1252(arg);
    }
  }
  const auto lines = mbrola::InputLinesFor(text, settings);
  if (lines.empty() && !mbrola::FrontEndError().empty()) {
    std::fprintf(stderr, "%s\n", host::Cp1252ToUtf8(mbrola::FrontEndError()).c_str());
    return 1;
  }
  for (const std::string& line : lines) std::printf("%s\n", host::Cp1252ToUtf8(line).c_str());
  return 0;
}

// zeltra-say --lines: what the MBROLA engine would hand to MBROLA, without
// MBROLA itself.
#include <cstdio>

#include "host/cp1252.h"
#include "mbrola_engine/engine_config.h"
#include "say_run.h"

namespace say {

int PrintMbrolaLines(const std::vector<std::string>& texts) {
  const mbrola::EngineSettings settings = mbrola::ReadEngineSettingsFromConfig();
  for (const std::string& text : texts) {
    const std::vector<std::string> lines = mbrola::InputLinesFor(text, settings);
    if (lines.empty() && !mbrola::FrontEndError().empty()) {
      std::fprintf(stderr, "zeltra-say: %s\n", host::Cp1252ToUtf8(mbrola::FrontEndError()).c_str());
      return 1;
    }
    for (const std::string& line : lines) std::printf("%s\n", host::Cp1252ToUtf8(line).c_str());
  }
  return 0;
}

}  // namespace say

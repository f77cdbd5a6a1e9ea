// The engine's settings through the speech core's ConfigFile reader; kept
// apart so that the front end links without the speech core.
#include "mbrola_engine/front_end.h"

#include "speech/speech_core.h"

namespace mbrola {

EngineSettings ReadEngineSettingsFromConfig() {
  return ReadEngineSettings([](std::string_view section, std::string_view key) {
    return speech::ReadConfigValue(section, key);
  });
}

}  // namespace mbrola

// The engine's settings read through the speech core's ConfigFile lookup.
#pragma once

#include "mbrola_engine/front_end.h"
#include "speech_core/speech_core.h"

namespace mbrola {

inline EngineSettings ReadEngineSettingsFromConfig() {
  return ReadEngineSettings([](std::string_view section, std::string_view key) {
    return speech::ReadConfigValue(section, key);
  });
}

}  // namespace mbrola

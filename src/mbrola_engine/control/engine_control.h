// The Portuguese MBROLA engine as the dispatcher sees it: the five
// operations the dispatcher plugs into the slot of engine type 3, and the
// settings it reads from the ConfigFile's ZAVORODU section and MBROLA's
// registry entries.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "mbrola_engine/front_end.h"
#include "host/registry.h"

namespace mbrola {

// Posted to the console window with both parameters 0: ends a wait for a
// window message while the engine speaks.
inline constexpr std::uint32_t kEngineWakeUp = 2980;

// ZAVORODU's MBROLA_DB, DIR and BASE. An empty DIR is the folder of the
// registered br4 voice, else "\kopavi\zavorodu\".
EngineSettings ReadMbrolaSettings();
// The key's default value when it is a string; `path` ends with "\" for
// the default value (the part after the last "\" names the value).
bool ReadRegistryString(host::RegistryRoot root, std::string_view path, std::string& result);

bool MbrolaEngineStart(std::int32_t voice, std::int32_t speed, std::int32_t pitch,
                       std::string_view outputFile);
void MbrolaEngineStop();
void MbrolaEngineSpeak(std::string_view text);
bool MbrolaEngineBusy(std::uint8_t mode);
void MbrolaEngineSilence();

// Why the last start failed, in words a user can act on (English, for the
// command-line tools); empty after a good start.
const std::string& MbrolaStartFailure();
// The settings are read at the first start; tests forget them.
void ForgetMbrolaSettings();

}  // namespace mbrola

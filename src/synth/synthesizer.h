// The diphone synthesizer: phoneme text to sound from a unit database.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/load_failure.h"

namespace synth {

// Base name of the .IND/.DIF pair, at most 8 characters.
const std::string& SynthDatabaseName();
void SetSynthDatabaseName(std::string_view name);

// What SynthStartup answers: code 0 when ready; 1 when a folder, the index
// or the data file cannot be opened; 2 when the rule file or the exception
// list cannot be loaded; and then which of them failed and why.
struct StartupResult {
  std::int32_t code = 0;
  host::LoadFailure failure;
};
StartupResult SynthStartup();
void SynthShutdown();
void SynthSetVoice(std::int32_t cut, std::int32_t floor, std::int32_t gap);
void SynthSpeak(std::string_view phonemes, bool noPauses);

// The folders SynthStartup settled on, each ending in "\".
const std::string& SynthLettersFolder();
const std::string& SynthDiphoneFolder();

// For tools that show what the synthesizer does: "phonemes TEXT" at the
// start of each SynthSpeak, then one line per unit asked for,
// "unit NAME found|rebuilt|noise|silent". nullptr: no trace.
using SynthTraceFn = void (*)(std::string_view line);
void SetSynthTrace(SynthTraceFn trace);

}  // namespace synth

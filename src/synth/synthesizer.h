// The diphone synthesizer: phoneme text to sound from a unit database.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace synth {

// Base name of the .IND/.DIF pair, at most 8 characters.
const std::string& SynthDatabaseName();
void SetSynthDatabaseName(std::string_view name);

// 0: ready; 1: a folder, the index or the data file cannot be opened;
// 2: the rule file or the exception list cannot be loaded.
std::int32_t SynthStartup();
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

// The letter-to-phoneme translator: Portuguese text to the phoneme text the
// diphone synthesizer speaks, driven by a rule file and an exception list.
#pragma once

#include <string>
#include <string_view>

#include "host/load_failure.h"

namespace synth {

// What failed when the file cannot be read.
host::LoadResult LoadRules(std::string_view windowsPath);          // regras.rgr
host::LoadResult LoadExceptionList(std::string_view windowsPath);  // portug.exc
void FreeRules();
std::string TranslateToPhonemes(std::string_view text);

// Empties the exception list (loading the rules does this too).
void ClearExceptionList();

// Room for the characters of one word; a longer run of letters goes on as
// the next word.
inline constexpr int kWordBufferSize = 256;

}  // namespace synth

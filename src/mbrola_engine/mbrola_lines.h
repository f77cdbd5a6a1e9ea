// Timing and melody: each phoneme line becomes an MBROLA input line of name,
// duration and at most one pitch target, with fillers where the voice lacks
// a diphone.
#pragma once

#include <string>
#include <vector>

#include "mbrola_engine/phoneme_list.h"

namespace mbrola {

// ";357|casa", "k", ">a", ... -> ";casa", "k 64 50 160", "a 116 80 200", ...
// Empty lines stay (they end words); the pipeline sends only the last.
std::vector<std::string> BuildMbrolaLines(const PhonemeList& phonemes);
// The phoneme that ended the last text; the next text's diphone check
// starts from it.
void ResetCurrentPhoneme();

}  // namespace mbrola

// The abbreviations table: "Sr." read as "senhor", loaded from the
// abbreviations file at each start of the engine.
#pragma once

#include <string>
#include <string_view>

#include "host/load_failure.h"

namespace mbrola {

inline constexpr int kMaxAbbreviations = 2000;

// Empties the table and loads the file ("SR = senhor" lines, ";" comments).
// Lines past the table's size are ignored. What failed when the file cannot
// be read.
host::LoadResult LoadAbbreviations(std::string_view fileName);
// The expansion of the first key equal to the upper-cased word; empty if none.
std::string FindAbbreviation(std::string_view word);
int AbbreviationCount();

}  // namespace mbrola

// The exceptions list: whole words respelled for the rules and the stress
// finder ("TÁXI=TÁKSI"), found through plural-like endings too.
#pragma once

#include <string>
#include <string_view>

#include "host/load_failure.h"

namespace mbrola {

inline constexpr int kMaxExceptions = 15000;

// Replaces the list with the file's WORD=RESPELLING lines (upper-cased, a
// "|" ends the respelling). What failed when the file cannot be read.
host::LoadResult LoadExceptions(std::string_view fileName);
// Tests build small lists; the list is sorted again after each addition.
void AddException(std::string_view word, std::string_view respelling);
int ExceptionCount();

// The word's respelling when the list has it, also after stripping final S
// and M letters, which then go back on the respelling: CASAS -> KAZAS.
void ApplyExceptions(std::string& word);

// The rules, then (only when they loaded) the exceptions; what failed first.
host::LoadResult LoadRulesAndExceptions(std::string_view ruleFile, std::string_view exceptionsFile);

}  // namespace mbrola

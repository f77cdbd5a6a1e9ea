// Portuguese number words for the normaliser: cardinals up to 15 digits and
// ordinals up to 1999, in Windows-1252.
#pragma once

#include <cstdint>
#include <string>

namespace mbrola {

enum class Gender { kMasculine, kFeminine };

// 0 <= n < 10^15. "mil e um", "dois milhões e quinhentos mil " (a scale word
// at the end leaves a blank).
std::string CardinalWords(std::int64_t n);
// Three digit characters, "105" -> "cento e cinco"; "000" -> empty.
std::string GroupWords(char h, char t, char u);
// "centésima vigésima primeira"; 2000 and above read as cardinals.
std::string OrdinalWords(std::int64_t n, Gender gender);
// The units word of a digit 0..9 ("zero", "um", ...).
std::string_view UnitsWord(int digit);

}  // namespace mbrola

// The stressed letter of a Portuguese word, from its spelling alone: an
// accent mark first, else the patterns of the word's ending.
#pragma once

#include <cstdint>
#include <string_view>

namespace mbrola {

// 1-based position of the stressed letter; 0 when the word has no vowel.
// CASA 2, CAFÉ 4, FALAR 4, JOVEM 2, AQUI 4.
std::int32_t StressPosition(std::string_view word);
// Short words and a few function words carry no stress mark.
bool IsUnstressedWord(std::string_view upperWord);

}  // namespace mbrola

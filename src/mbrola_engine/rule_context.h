// The context tests of the letter-to-phoneme rules.
#pragma once

#include <string_view>

namespace mbrola {

// Whether `match` stands at `pos` (0-based) of the word.
bool MatchesAt(std::string_view word, std::size_t pos, std::string_view match);
// The left context, read leftwards from the letter before `pos`.
bool LeftContextHolds(std::string_view word, std::size_t pos, std::string_view context);
// The right context, read rightwards from `pos` (the letter after the match).
bool RightContextHolds(std::string_view word, std::size_t pos, std::string_view context);

}  // namespace mbrola

// Text normalisation: numbers, ordinals, abbreviations, consonant-only words
// and symbols become Portuguese words, so that only words, blanks and the
// marks that become pauses are left.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mbrola {

// The letters of the normaliser (accented Latin-1 letters included) and its
// consonants (W and Y count as consonants).
bool IsLetter(unsigned char c);
bool IsConsonant(unsigned char c);

// "Sr. Silva tem 21 anos." -> "senhor Silva tem vinte e um  anos."
std::string NormaliseText(std::string_view text);

// Reads the word at `pos` (0-based, moved past it); a hyphen between letters
// stays inside. A word of consonants only is spelled by its letter names,
// unless a period follows and the abbreviations table knows it.
std::string ReadWordAt(std::string_view text, std::size_t& pos);
// Reads the number at `pos` (a digit there; moved past what was read).
std::string ReadNumberAt(std::string_view text, std::size_t& pos);

}  // namespace mbrola

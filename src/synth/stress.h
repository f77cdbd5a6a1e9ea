// Finding the stressed vowel of a word that carries no written accent.
#pragma once

#include <string>

namespace synth {

// Upper-cases the stressed vowel of `word` (lower case, plain spelling).
// Nothing is done for a marked word, a word without vowels, or a word of
// one vowel that does not end in "l".
void MarkStress(std::string& word, int vowelCount, bool marked);

}  // namespace synth

// The phoneme list of a tagged text: a ";CODE|TOKEN" line per token, then
// the word's phonemes and an empty line, or a pause for punctuation, with
// word-final r and s linked to a following vowel.
#pragma once

#include <string>
#include <vector>

namespace mbrola {

using PhonemeList = std::vector<std::string>;

// Items are "555|casa", "357|," or "555|" (a phrase boundary).
PhonemeList BuildPhonemeList(const std::vector<std::string>& tagged);
// mar azul: the r2 that ends mar becomes r; s2 becomes z the same way.
void LinkWords(PhonemeList& list);

}  // namespace mbrola

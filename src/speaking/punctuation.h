// How much of the punctuation running text names: none, some, most or all
// of it. Character echo and spelling always name the character.
#pragma once

#include <string_view>

namespace speech {

enum class PunctuationLevel { kNone = 0, kSome = 1, kMost = 2, kAll = 3 };

// "nenhuma", "alguma", "maioria", "toda" (or 0..3), as TRADUTOR/PONTUACAO
// holds it; anything else is kAll, the level running text always had.
PunctuationLevel ParsePunctuationLevel(std::string_view value);
PunctuationLevel CurrentPunctuationLevel();
void SetPunctuationLevel(PunctuationLevel level);
// Reads TRADUTOR/PONTUACAO, unless the user has chosen a level with the key
// during this run (a voice change restarts speech and must not undo that).
void ReadPunctuationLevel();
// The key: the next level (all, none, some, most, all...), said by name.
void CyclePunctuationLevel();
// Back to the state at program start (tests).
void ResetPunctuationLevel();

// Whether a blank-delimited word is made only of signs ("---", "=>", "..."):
// such a word is always read in full.
bool IsWordOfSigns(std::string_view word);
// Whether running text names the sign `c` at the current level, in a word
// that IsWordOfSigns answered for.
bool NamesSign(char c, bool wordOfSigns);

}  // namespace speech

// The exception list: whole words the rules would get wrong, and what
// replaces them.
#pragma once

#include <string>
#include <string_view>

namespace synth {

inline constexpr int kMaxExceptions = 15000;

struct palavra_alias {
  std::string Word;   // lower case, in the spelling of text preparation
  std::string Alias;  // same spelling; upper-case vowels force the stress
};

// Fills the list from the text of an exception file and sorts it.
void LoadExceptionsFromText(std::string_view text);
int ExceptionCount();
const palavra_alias& ExceptionAt(int index);  // 0-based, in sorted order

// The word with a listed entry put in, looked up whole and then without
// each trailing "s" or "m" in turn ("casas": casas, then casa + "s").
std::string ReplaceException(std::string_view word);

}  // namespace synth

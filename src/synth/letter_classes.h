// The letter classes and the character table that the translator tests
// characters against, and the rewriting of a text into its plain spelling.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace synth {

// A character of the word being translated; kNoChar stands for a position
// outside the word, which belongs to no class and equals no literal.
inline constexpr int kNoChar = -1;

// The byte that marks a character the translator cannot read; the
// synthesizer speaks it as the recording of code 1.
inline constexpr char kUnknownMark = '\x01';

bool IsVowel(int c);       // A E I O U a e i o u
bool IsConsonant(int c);   // the other 21 letters, both cases
bool IsLetter(int c);      // A..Z a..z
bool IsMark(int c);        // " ' ^ ` ~
bool IsWordChar(int c);    // letters and marks
bool IsSeparator(int c);   // blank ! , . : ; ?

// a..z to A..Z; everything else unchanged.
int UpperAscii(int c);
int LowerAscii(int c);

// The plain spelling of a text: accented letters as letter plus mark, "ç"
// as "ss", w and y beside letters as u and i, unknown characters as the
// unknown-character mark between blanks.
std::string PrepareText(std::string_view text);

}  // namespace synth

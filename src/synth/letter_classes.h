// The character classes of the translator beside the letters (marks,
// separators), and the rewriting of a text into its plain spelling.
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

// The letters themselves are ASCII (host/cp1252_letters.h): the plain
// spelling below has turned every accented letter into letter and mark.
bool IsMark(int c);        // " ' ^ ` ~
bool IsWordChar(int c);    // letters and marks
bool IsSeparator(int c);   // blank ! , . : ; ?

// The plain spelling of a text: accented letters as letter plus mark, "ç"
// as "ss", w and y beside letters as u and i, unknown characters as the
// unknown-character mark between blanks.
std::string PrepareText(std::string_view text);

}  // namespace synth

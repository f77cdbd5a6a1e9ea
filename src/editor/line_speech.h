// How the editor reads a document line: its indentation first, when asked
// for, then its text.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// QUILED/RECUO: "nao" (the default: leading blanks are silent), "mudanca"
// (said when they differ from the last line read) or "sempre".
enum class IndentSpeech { kNever, kOnChange, kAlways };
IndentSpeech ParseIndentSpeech(std::string_view value);

// The leading blanks and tabs as said: "\t\t  x" is {2 tabs, 2 blanks}.
struct Indentation {
  int tabs = 0;
  int blanks = 0;
  bool operator==(const Indentation&) const = default;
};
Indentation LeadingIndentation(std::string_view line);

// Speaks a document line as the command loop reads it: a click for an empty
// line, else the indentation (as QUILED/RECUO says) and the text.
void SpeakDocumentLine(const std::string& line);

}  // namespace editor

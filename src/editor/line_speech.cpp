// Reading document lines: the indentation ("quatro espaços", "um tab") and
// the text.
#include "editor/line_speech.h"

#include <string>

#include "editor/editor_state.h"
#include "editor/messages.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace editor {
namespace {

// Only exactly 1 takes the singular message; the number is spoken before it.
void SayCount(int n, std::string_view one, std::string_view many) {
  speech::SpeakText(std::to_string(n));
  SayMessage(n == 1 ? one : many, -1);
}

}  // namespace

// Case does not matter; an empty or unknown value falls back to kNever.
IndentSpeech ParseIndentSpeech(std::string_view value) {
  const std::string v = speech::UpperCaseText(value);
  if (v == "SEMPRE") return IndentSpeech::kAlways;
  if (v == "MUDANCA") return IndentSpeech::kOnChange;
  return IndentSpeech::kNever;
}

// Counts tabs and blanks separately up to the first other character, so their order is lost: "\t
// \tx" gives 2 tabs, 1 blank.
Indentation LeadingIndentation(std::string_view line) {
  Indentation in;
  for (char c : line) {
    if (c == '\t') ++in.tabs;
    else if (c == ' ') ++in.blanks;
    else break;
  }
  return in;
}

void SpeakDocumentLine(const std::string& line) {
  EditorState& s = State();
  if (line.find_first_not_of(" \t") == std::string::npos) {
    // A line of blanks says nothing of the indentation around it.
    if (line.empty()) speech::Click();
    else speech::SpeakText(line);
    // Leaves lastIndentation alone, so an empty line between two equally indented lines causes no
    // repeat.
    return;
  }
  const Indentation in = LeadingIndentation(line);
  const bool say = s.indentSpeech == IndentSpeech::kAlways
                       ? in.tabs + in.blanks > 0
                       : s.indentSpeech == IndentSpeech::kOnChange && !(in == s.lastIndentation);
  // Stored in every mode, and only after the comparison above, which would otherwise never see a
  // change.
  s.lastIndentation = in;
  if (say) {
    // Reached only with kOnChange, as when 4 blanks drop to none.
    if (in.tabs + in.blanks == 0) SayMessage("MESEMREC", -1);
    if (in.tabs > 0) SayCount(in.tabs, "METAB", "METABS");
    if (in.blanks > 0) SayCount(in.blanks, "MEESPACO", "MEESPACS");
  }
  speech::SpeakText(line);
}

}  // namespace editor

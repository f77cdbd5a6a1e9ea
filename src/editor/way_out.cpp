// Every way out of the program keeps the user's edits: closing the window
// asks to save; an end nobody can answer (a signal, the end of a key
// script, a lost display) leaves them in an emergency copy beside the file.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "console/console.h"
#include "editor/editor_state.h"
#include "editor/held_lines.h"
#include "editor/program.h"
#include "host/document_names.h"
#include "host/safe_save.h"
#include "line_editor/line_editor.h"

namespace editor {
namespace {

std::string& CurrentLine() { return State().lines[static_cast<std::size_t>(State().current - 1)]; }

// The current line as the user has it now inside the line editor, as the
// command loop would store it; false when the line editor does not hold it.
bool LiveLine(std::string& out) {
  const EditorState& s = State();
  if (!s.editing || !speech::TextBeingEdited(*s.editing, out)) return false;
  if (out.size() > kMaxLineLength) out.resize(kMaxLineLength);
  out = KeepTrailingBlanks(CurrentLine(), std::move(out));
  return true;
}

}  // namespace

bool HasUnsavedEdits() {
  std::string live;
  return (LiveLine(live) && live != CurrentLine()) || HasUnsavedChanges();
}

bool RequestClose() {
  EditorState& s = State();
  if (!HasUnsavedEdits()) return false;
  s.closeRequested = true;
  // Esc ends the line editor and every question; Enter ends the help
  // screen's wait. The command loop then sees the request.
  const std::uint8_t keys[] = {27, 13};
  console::QueueKeyBytes(keys, 2);
  return true;
}

void KeepUnsavedEdits() {
  EditorState& s = State();
  if (s.discarded || s.hostName.empty() || !HasUnsavedEdits()) return;
  std::string live;
  if (LiveLine(live)) CurrentLine() = live;  // the program ends: the line editor will not store it
  std::string reason;
  const std::string bytes = DocumentBytes();
  std::string copy = host::WriteEmergencyCopy(s.hostName, bytes, &reason);
  // A folder that takes no new file: the home folder, under the same name.
  const char* home = std::getenv("HOME");
  if (copy.empty() && home && *home)
    copy = host::WriteEmergencyCopy(std::string(home) + "/" + s.hostName.substr(s.hostName.rfind('/') + 1), bytes,
                                    nullptr);
  if (copy.empty())
    std::fprintf(stderr, "quiled: as alterações não gravadas de %s se perderam: %s\n", s.hostName.c_str(),
                 reason.c_str());
  else
    std::fprintf(stderr, "quiled: as alterações não gravadas de %s estão em %s\n", s.hostName.c_str(),
                 copy.c_str());
  s.discarded = true;  // once
}

}  // namespace editor

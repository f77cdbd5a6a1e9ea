// Saving the document. The file on disk is replaced only by a complete new
// copy, so a failed save leaves it as it was.
#include "console/console.h"
#include "editor/editor_state.h"
#include "editor/messages.h"
#include "editor/program.h"
#include "host/text_file.h"
#include "speech/speech_core.h"

namespace editor {

std::string DocumentBytes() {
  const EditorState& s = State();
  // Text of the file that was never loaded (past the 5000 lines, or after a
  // Ctrl+Z) goes back after the held lines when it is saved under its own
  // name: nothing the user did not delete is lost.
  const bool ownFile = !s.unloaded.empty() && host::SameTextFile(s.fileName, s.loadedName);
  return JoinText(s.lines, s.origins, s.format, ownFile ? std::string_view(s.unloaded) : std::string_view());
}

bool HasUnsavedChanges() {
  const EditorState& s = State();
  return s.fileName != s.savedName || DocumentBytes() != s.savedBytes;
}

bool SaveDocument() {
  EditorState& s = State();
  const std::string bytes = DocumentBytes();
  if (!host::SaveTextFile(s.fileName, bytes)) {
    console::ClearScreen();
    SayMessage("MEERRGRV", 1);
    SayMessage("MEUSEF2", 1);
    speech::WaitWhileBusy();
    return false;
  }
  s.savedBytes = bytes;
  s.savedName = s.fileName;
  console::ClearScreen();
  SayMessage("MEARQGRV", 1);
  return true;
}

}  // namespace editor

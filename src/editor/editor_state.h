// The program's one instance of state: the line store, the current line,
// the file's name and form, the search text and the switches.
#pragma once

#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/line_store.h"
#include "host/safe_save.h"

namespace editor {

struct EditorState {
  Lines lines{std::string()};  // never empty
  // Where each held line came from; kept beside `lines` by the operations
  // of held_lines.h. Lines past its end are lines the user added.
  Origins origins;
  int current = 1;             // 1-based
  std::string fileName;        // Windows-1252, as typed, chosen or renamed
  std::string loadedName;      // the name the document was read from
  std::string programFolder;
  std::string searchText;
  bool oem = false;
  bool running = false;
  TextFormat format;
  // What the file held beyond the lines loaded: past kMaxLines, or after a
  // Ctrl+Z that ends the text.
  std::string unloaded;
  // The bytes the file held when read, or as last saved: the document has
  // changes to save when it would write anything else.
  std::string savedBytes;
  std::string savedName;  // the Linux name they were read from or saved under

  // The file on disk. fileName above is how the name is shown.
  std::string hostName;    // the Linux name the document is saved under
  std::string loadedHost;  // the one it was read from
  std::string stampHost;   // the file `stamp` describes
  host::FileStamp stamp;   // that file as read or last saved
  bool unreadable = false;  // stampHost exists but could not be read: never written over
  bool discarded = false;   // the user answered that the edits are not to be saved
  bool closeRequested = false;           // the window is to close
  const std::string* editing = nullptr;  // the current line while the line editor holds it
};

EditorState& State();
// Back to the state at program start (tests run several documents).
void ResetState();

// Searching again before any search finds nothing: no ordinary line holds it.
inline constexpr const char* kNoSearchYet = "*(&%^#$&*^@%*^&@#%*$";

}  // namespace editor

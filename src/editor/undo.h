// Undo and redo of the document's changes: each change keeps the held
// document as it was before it, so that undoing gives back exactly those
// lines, their origins in the file and the text past the store.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "editor/document.h"
#include "editor/line_store.h"

namespace editor {

struct DocumentSnapshot {
  Lines lines;
  Origins origins;
  std::string unloaded;
  int current = 1;
  std::string_view what;  // the message key that names the change
};

struct UndoHistory {
  std::vector<DocumentSnapshot> undo, redo;
};

// Steps kept; older ones go first, and sooner when the document is large
// (the snapshots together stay under kMaxUndoBytes).
inline constexpr std::size_t kMaxUndoSteps = 200;
inline constexpr std::size_t kMaxUndoBytes = std::size_t{64} << 20;

// The document as it is now, before a change named by `what`.
DocumentSnapshot TakeSnapshot(std::string_view what);
// Keeps `before` as an undo step when the document is no longer what it
// was; a new change forgets what could be redone.
void RecordChange(DocumentSnapshot before);
// Undo and redo the last step, saying "desfeito" or "refeito" and what the
// step was; with nothing to undo or redo, the error beep and a message.
void UndoChange();
void RedoChange();

}  // namespace editor

// The undo and redo steps of the document.
#include "editor/undo.h"

#include <utility>

#include "editor/editor_state.h"
#include "editor/messages.h"
#include "speech_core/speech_core.h"

namespace editor {
namespace {

// An estimate from the sizes in use, not the capacity reserved. Trim adds and later subtracts it
// for the same snapshot, so it must depend on the snapshot alone.
std::size_t SnapshotBytes(const DocumentSnapshot& s) {
  std::size_t n = s.unloaded.size() + sizeof s;
  for (const std::string& l : s.lines) n += l.size() + sizeof l;
  for (const LineOrigin& o : s.origins)
    n += sizeof o + o.shown.size() + o.raw.size() + o.rest.size() + o.ends.size() * sizeof(std::uint16_t);
  return n;
}

// Counts the oldest steps to drop, then erases them in one go. Steps of 30, 30 and 20 MiB make 80,
// over the limit of 64, so the first goes and 50 stay.
void Trim(std::vector<DocumentSnapshot>& steps) {
  std::size_t bytes = 0;
  for (const DocumentSnapshot& s : steps) bytes += SnapshotBytes(s);
  std::size_t drop = 0;
  // The newest step always stays, however large.
  while (steps.size() - drop > 1 && (steps.size() - drop > kMaxUndoSteps || bytes > kMaxUndoBytes)) {
    bytes -= SnapshotBytes(steps[drop]);
    ++drop;
  }
  steps.erase(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(drop));
}

// Puts `step` in place of the document and gives back what was there.
DocumentSnapshot Exchange(DocumentSnapshot step) {
  EditorState& s = State();
  // The new snapshot takes over the step's `what`, so a redo names the same change as its undo.
  // The moved-from members must not be read until they are refilled below.
  DocumentSnapshot now{std::move(s.lines), std::move(s.origins), std::move(s.unloaded), s.current, step.what};
  s.lines = std::move(step.lines);
  s.origins = std::move(step.origins);
  s.unloaded = std::move(step.unloaded);
  s.current = step.current;
  // `current` counts from 1, so there must be a line for it to point at; the clamps below rely on
  // this.
  if (s.lines.empty()) s.lines.assign(1, std::string());
  if (s.current < 1) s.current = 1;
  if (s.current > static_cast<int>(s.lines.size())) s.current = static_cast<int>(s.lines.size());
  return now;
}

void Step(std::vector<DocumentSnapshot>& from, std::vector<DocumentSnapshot>& to, std::string_view done,
          std::string_view nothing) {
  if (from.empty()) {
    speech::ErrorBeep();
    SayMessage(nothing, -1);
    return;
  }
  DocumentSnapshot step = std::move(from.back());
  from.pop_back();
  // Taken before the step is moved away. It is a view, so the key's characters must outlive the
  // history.
  const std::string_view what = step.what;
  to.push_back(Exchange(std::move(step)));
  SayMessage(done, -1);
  SayMessage(what, -1);
}

}  // namespace

DocumentSnapshot TakeSnapshot(std::string_view what) {
  const EditorState& s = State();
  return DocumentSnapshot{s.lines, s.origins, s.unloaded, s.current, what};
}

void RecordChange(DocumentSnapshot before) {
  EditorState& s = State();
  // A move of the current line alone is not a change: it adds no step and leaves the redo steps
  // alone.
  if (before.lines == s.lines && before.unloaded == s.unloaded) return;
  s.history.undo.push_back(std::move(before));
  s.history.redo.clear();
  Trim(s.history.undo);
}

void UndoChange() {
  UndoHistory& h = State().history;
  Step(h.undo, h.redo, "MEDESFEI", "MENADADS");
}

void RedoChange() {
  UndoHistory& h = State().history;
  Step(h.redo, h.undo, "MEREFEI", "MENADARF");
}

}  // namespace editor

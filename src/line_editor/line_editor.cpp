// EditLine's frame: entry, the pass that paints and reads a key, and the
// ending; ReadLineAtCursor on top of it.
#include "line_editor/line_editor.h"

#include <algorithm>
#include <vector>

#include "console/console.h"
#include "host/braille.h"
#include "host/messages.h"
#include "host/module_state.h"
#include "line_editor/line_editor_internal.h"
#include "speech_core/speech_core.h"

namespace speech {
namespace line_editor {
namespace {

// The EditLine calls under way, innermost last.
struct LiveField {
  // The address identifies the call: TextBeingEdited compares this pointer, not the characters, so
  // two equal strings stay distinct.
  const std::string* caller;
  const Field* field;
};

// State that outlives one EditLine call: the switches, what the last call left behind, and the
// calls still running. The initialisers double as the values a reset restores.
struct LineEditorState {
  bool echo = true;
  bool wordEcho = false;
  bool replaceOnFirstKey = true;
  bool multiLinePaste = false;
  bool documentKeys = false;
  int lastCursor = 1;
  bool lastShift = false;
  std::vector<LiveField> live;
};
LineEditorState gState;

void ResetLineEditor() { gState = LineEditorState{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetLineEditor);

// `from` and `to` are 1-based positions with `to` exclusive: 3 and 6 write the characters at
// offsets 2 to 4. An empty range writes nothing, so Paint can pass pieces that may be empty.
void WriteSlice(const Field& f, int from, int to) {
  if (to > from) console::WriteChars(std::string_view(f.text).substr(from - 1, to - from));
}

// The display shows the whole text, after what stands before the field on
// its row (a question), with the cursor on its cell.
void ShowOnBraille(const Field& f) {
  // The cells left of the field are read back from the screen. With the field at column 5 and the
  // cursor at 3, four cells come first and the 0-based cursor index is 6.
  std::string line;
  for (int c = 1; c < f.column; ++c) line += static_cast<char>(console::ScreenCharAt(c, f.row));
  host::ShowLineOnBraille(line + f.text, f.column - 1 + f.cursor - 1);
}

// Keeps the list of live fields in step with the call stack, also when an exception leaves
// EditLine. A copy would pop a second entry, hence no copying.
struct LiveGuard {
  LiveGuard(const std::string* caller, const Field* field) { gState.live.push_back({caller, field}); }
  ~LiveGuard() { gState.live.pop_back(); }
  LiveGuard(const LiveGuard&) = delete;
  LiveGuard& operator=(const LiveGuard&) = delete;
};

// The cursor may stand one cell past the shown slice. With width 10 and firstShown 1, cursor 11
// moves nothing, while cursor 12 makes firstShown 2.
void Scroll(Field& f) {
  if (f.cursor < f.firstShown) f.firstShown = f.cursor;
  if (f.firstShown + f.width < f.cursor) f.firstShown = f.cursor - f.width;
}

}  // namespace

bool ReplaceSwitch() { return gState.replaceOnFirstKey; }
bool MultiLinePasteSwitch() { return gState.multiLinePaste; }
void SetMultiLine(bool on) { gState.multiLinePaste = on; }
bool DocumentKeysSwitch() { return gState.documentKeys; }
bool EchoSwitch() { return gState.echo; }
void ToggleEcho() { gState.echo = !gState.echo; }
void SetReplace(bool on) { gState.replaceOnFirstKey = on; }
void SetEcho(bool on) { gState.echo = on; }
bool WordEchoSwitch() { return gState.wordEcho; }
void SetWordEchoSwitch(bool on) { gState.wordEcho = on; }

// The cursor can be at maxLength + 1, where there is no character to index; the range check covers
// that.
char At(const Field& f, int position) {
  if (position < 1 || position > f.maxLength) return ' ';
  return f.text[static_cast<std::size_t>(position - 1)];
}

// Both ends must be set: a Shift key sets the anchor before it acts and selectionEnd afterwards.
bool HasSelection(const Field& f) { return f.anchor >= 1 && f.selectionEnd >= 1; }
// Selecting leftwards puts the anchor after selectionEnd, so the ends are ordered here rather than
// when stored.
int SelectionStart(const Field& f) { return std::min(f.anchor, f.selectionEnd); }
int SelectionStop(const Field& f) { return std::max(f.anchor, f.selectionEnd); }
void ClearSelection(Field& f) { f.anchor = f.selectionEnd = 0; }

void Paint(const Field& f) {
  console::GotoCell(f.column, f.row);
  const int from = f.firstShown;
  const int to = std::min(f.firstShown + f.width, f.maxLength + 1);  // exclusive
  // Only a selection that overlaps the shown slice is coloured. Showing 1 to 10 with a selection
  // from 3 to 6 writes 1-2 plain, 3-5 coloured and 6-10 plain.
  if (HasSelection(f) && SelectionStart(f) < to && SelectionStop(f) > from) {
    const int lo = std::max(from, SelectionStart(f));
    const int hi = std::min(to, SelectionStop(f));
    const std::uint8_t saved = console::CurrentAttribute();
    WriteSlice(f, from, lo);
    console::SetBackColour(8);
    WriteSlice(f, lo, hi);
    console::SetCurrentAttribute(saved);
    WriteSlice(f, hi, to);
  } else {
    WriteSlice(f, from, to);
  }
  if (to - from < console::ScreenColumns) console::ClearToLineEnd();
}

}  // namespace line_editor

using line_editor::Field;

void SetReplaceOnFirstKey(bool on) { line_editor::SetReplace(on); }
bool ReplaceOnFirstKey() { return line_editor::ReplaceSwitch(); }
void SetTypedEcho(bool on) { line_editor::SetEcho(on); }
void SetMultiLinePaste(bool on) { line_editor::SetMultiLine(on); }
bool TypedEcho() { return line_editor::EchoSwitch(); }
void SetWordEcho(bool on) { line_editor::SetWordEchoSwitch(on); }
bool WordEcho() { return line_editor::WordEchoSwitch(); }
void SetDocumentKeys(bool on) { line_editor::gState.documentKeys = on; }
int LastEditCursor() { return line_editor::gState.lastCursor; }
bool LastEditShift() { return line_editor::gState.lastShift; }

std::uint8_t EditLine(std::string& text, int column, int row, int maxLength, int width,
                      bool editable) {
  Field f;
  f.maxLength = std::clamp(maxLength, 0, kEditMaxLength);
  f.width = std::clamp(width, 0, f.maxLength);
  // The field never writes into the bottom-right cell, which would scroll.
  if (row == console::ScreenRows && column + f.width > console::ScreenColumns && f.width > 0)
    --f.width;
  f.column = column;
  f.row = row;
  f.editable = editable;
  // Cutting and then padding gives exactly maxLength characters, the length the key handlers rely
  // on when they index, insert and erase.
  f.text = text.substr(0, static_cast<std::size_t>(f.maxLength));
  f.text.resize(static_cast<std::size_t>(f.maxLength), ' ');
  f.entry = f.text;
  // The caller's string stays unchanged until the loop ends; meanwhile this entry lets
  // TextBeingEdited reach the working copy.
  const line_editor::LiveGuard live(&text, &f);

  // Each pass repaints from the field, so a handler need only change `f`; setting `done` ends the
  // loop.
  while (!f.done) {
    line_editor::Scroll(f);
    line_editor::Paint(f);
    console::GotoCell(f.column + f.cursor - f.firstShown, f.row);
    line_editor::ShowOnBraille(f);
    const std::uint8_t byte = console::ReadKeyCode();
    StopSpeech();
    // Taken before the key is handled, because some handlers read further keys of their own, as
    // the voice change does.
    f.shift = (console::HeldWithLastKey() & host::kShiftDown) != 0;
    if (byte != console::kKeyExtended) {
      line_editor::CharacterKey(f, byte);
    } else {
      const std::uint8_t scan = console::ReadKeyCode();
      // Stored for each extended key, so a handler that ends editing with the key's own code only
      // sets `done`. Character keys that end editing store their code themselves.
      f.lastCode = scan;
      // Ctrl+Alt+Q, W and E come before the character the layout gives
      // them (AltGr+Q is "/" on a Brazilian keyboard): that character is
      // the key. Without one waiting, the scan code ends editing.
      if (scan >= console::KeyCtrlAlt('Q') && scan <= console::KeyCtrlAlt('E') && console::KeyPressed()) {
        const std::uint8_t next = console::ReadKeyCode();
        if (next != console::kKeyExtended)
          line_editor::CharacterKey(f, next);
        else
          f.done = true;
      } else {
        line_editor::ExtendedKey(f, scan);
      }
    }
    // Any first key uses this up, even an arrow: typing after a cursor move inserts instead of
    // replacing the field.
    f.firstKey = false;
  }

  // The last painting starts at the first character, whatever was scrolled into view, and drops
  // the selection colour. The cursor is left at the field's start, which ReadLineAtCursor relies
  // on.
  console::GotoCell(f.column, f.row);
  console::WriteChars(std::string_view(f.text).substr(0, static_cast<std::size_t>(f.width)));
  console::GotoCell(f.column, f.row);
  line_editor::gState.lastCursor = f.cursor;
  line_editor::gState.lastShift = f.shift;
  // Padding and typed trailing blanks cannot be told apart, so both go; a field of blanks alone
  // gives an empty text.
  const std::size_t last = f.text.find_last_not_of(' ');
  text = last == std::string::npos ? std::string() : f.text.substr(0, last + 1);
  return f.lastCode;
}

bool TextBeingEdited(const std::string& caller, std::string& out) {
  for (const line_editor::LiveField& l : line_editor::gState.live) {
    if (l.caller != &caller) continue;
    const Field& f = *l.field;
    // The caller's string may have trailing blanks or exceed maxLength, which the field's copy
    // would lose. An edit that was put back to the entry text counts as untouched too.
    if (f.text == f.entry) {
      out = caller;  // untouched: exactly what it was given
    } else {
      const std::size_t last = f.text.find_last_not_of(' ');
      out = last == std::string::npos ? std::string() : f.text.substr(0, last + 1);
    }
    return true;
  }
  return false;
}

std::uint8_t EditLineToEdge(std::string& text, int column, int row, int maxLength,
                            bool editable) {
  // Columns counted from 0: the window's last is 79, its first 0.
  const int width = (console::ScreenColumns - 1) - 0 - column;
  // At column 11 the width is 68, covering columns 11 to 78. A column of 79 or more gives zero or
  // less, which EditLine clamps to 0.
  return EditLine(text, column, row, maxLength, width, editable);
}

std::uint8_t ReadLineAtCursor(std::string& text) {
  text.clear();
  const int column = console::CursorColumn();
  const int row = console::CursorRow();
  const std::uint8_t code = EditLineToEdge(text, column, row, 255, true);
  if (code == kEditEsc) {
    // Only the field's cells show the text; blanking more would write
    // over the next line.
    const int shown = std::max(0, (console::ScreenColumns - 1) - column);
    // The text can be longer than the field shows: at column 21, 100 characters need only 58
    // blanks.
    const std::size_t blanks = std::min(text.size(), static_cast<std::size_t>(shown));
    console::WriteChars(std::string(blanks, ' '));
    console::GotoCell(column, row);
    text.clear();
  }
  // Needed after either ending, since the cursor is back at the field's start and later output
  // would overwrite the line.
  console::WriteLine();
  return code;
}

}  // namespace speech

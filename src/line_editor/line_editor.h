// The talking one-line editor behind every text entry: typing with echo,
// word moves and reading, selection with Shift, the clipboard, time and
// date, the voice change, touch tones, opening a word, and screen review.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/key_codes.h"

namespace speech {

// Codes EditLine returns besides the codes of the two-byte keys that end
// editing (console::kKeyUp, kKeyPgUp, kKeyF2, ...).
inline constexpr std::uint8_t kEditTab = console::kKeyTab;
inline constexpr std::uint8_t kEditCtrlEnter = console::kKeyCtrlEnter;
inline constexpr std::uint8_t kEditEnter = console::kKeyEnter;
inline constexpr std::uint8_t kEditEsc = console::kKeyEsc;
inline constexpr std::uint8_t kEditCtrlF9 = console::kKeyCtrlF9;
// Ctrl+F11, and F1 pressed while Alt is held.
inline constexpr std::uint8_t kEditAltF1 = console::kKeyCtrlF11;

// Editing ended with a paste of several lines into a field that takes them
// (SetMultiLinePaste); TakePastedLines says what to insert.
inline constexpr std::uint8_t kEditPasteLines = 253;

// The longest field EditLine edits; larger maximum lengths are cut to it.
inline constexpr int kEditMaxLength = 2048;

// Edits `text` in a field at (column, row), 1-based, that holds at most
// maxLength characters and shows `width` of them at once. Returns the code
// of the key that ended editing; `text` is the edited text without
// trailing blanks (Esc returns it too: the caller decides what Esc means).
std::uint8_t EditLine(std::string& text, int column, int row, int maxLength, int width,
                      bool editable);
// While an EditLine call edits `caller` (the string handed to it), the text
// its field holds at this moment, as EditLine would return it; false when
// no call is editing that string. For a program that must keep an edit
// when it is made to end in the middle of a line.
bool TextBeingEdited(const std::string& caller, std::string& out);
// EditLine with the field reaching to the window's right edge (78
// characters shown at column 1).
std::uint8_t EditLineToEdge(std::string& text, int column, int row, int maxLength,
                            bool editable);
// Reads a line of up to 255 characters at the console cursor; Esc blanks
// what was typed and gives an empty text. Ends the console line. Returns
// the key that ended the line (kEditEsc when the user gave up).
std::uint8_t ReadLineAtCursor(std::string& text);

// Typing over a field on the first key of a call replaces it (on at
// program start; the editor turns it off once it has started).
void SetReplaceOnFirstKey(bool on);
bool ReplaceOnFirstKey();
// A field that takes a paste of several lines: the caller inserts them as
// lines (off at program start; a single line is always pasted in place).
void SetMultiLinePaste(bool on);
// The text of the field before the paste (selection) point, the pasted
// lines (two or more, without their line ends) and the field's text after
// that point, of the paste that last ended editing; nothing afterwards.
struct PastedLines {
  std::string before;
  std::vector<std::string> lines;
  std::string after;
};
std::optional<PastedLines> TakePastedLines();

// The document's own keys: Ctrl+Z (with or without Shift) ends editing
// with code kEditUndo, for the caller to undo or redo (off at program start).
inline constexpr std::uint8_t kEditUndo = console::KeyCtrl('Z');
void SetDocumentKeys(bool on);
// The field's cursor (1-based) when the last EditLine ended, and whether
// Shift was held with the key that ended it (by the time the caller asks,
// the key may long have been let go).
int LastEditCursor();
bool LastEditShift();

// The typed-character echo, toggled by F4; on at program start.
void SetTypedEcho(bool on);
bool TypedEcho();
// The word echo, toggled by Shift+F4: a blank or a sign typed after a word
// reads the word. Off at program start; both echoes may be on.
void SetWordEcho(bool on);
bool WordEcho();

}  // namespace speech

// The line editor's working state for one call, and its parts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace speech::line_editor {

struct Field {
  std::string text;   // exactly maxLength characters, blank-padded
  std::string entry;  // the padded text at entry, for Ctrl+U
  int column = 1, row = 1;
  int maxLength = 0, width = 0;
  bool editable = true;
  int cursor = 1;      // 1 .. maxLength + 1
  int firstShown = 1;
  int anchor = 0, selectionEnd = 0;  // 0: unset
  bool firstKey = true;
  bool shift = false;  // Shift held when the key was read
  bool done = false;
  std::uint8_t lastCode = 32;
};

// 1-based access; positions outside the text read as a blank.
char At(const Field& f, int position);
bool HasSelection(const Field& f);
int SelectionStart(const Field& f);
int SelectionStop(const Field& f);  // one past the last selected position
void ClearSelection(Field& f);
void Paint(const Field& f);

// Keys; each returns after acting on the field or setting f.done.
void ExtendedKey(Field& f, std::uint8_t scan);
void CharacterKey(Field& f, std::uint8_t code);

// Word moves, with their click or error beep.
void WordLeft(Field& f);
void WordRight(Field& f);
void SpeakNextWord(Field& f);
void DeleteWord(Field& f);
void OpenWordAtCursor(const Field& f);
// Removes the character under the cursor (editable fields only).
void DeleteCharacter(Field& f, bool sayDelete);

void Copy(const Field& f);
void Paste(Field& f);

// A character that does not fit: the error beep and "campo cheio".
void RefuseFull();

bool ReplaceSwitch();
bool MultiLinePasteSwitch();
bool DocumentKeysSwitch();
bool EchoSwitch();
void ToggleEcho();
bool WordEchoSwitch();
void SetWordEchoSwitch(bool on);

}  // namespace speech::line_editor

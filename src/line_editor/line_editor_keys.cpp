// What each key does inside EditLine: the extended keys by scan code and
// the character keys by code, with the selection and first-key rules.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "host/braille.h"
#include "host/messages.h"
#include "numbers/date_time_speech.h"
#include "review/screen_review.h"
#include "launcher/launcher.h"
#include "line_editor/line_editor_internal.h"
#include "speaking/punctuation.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace speech::line_editor {
namespace {

// Alt as it was held when the key being handled was pressed.
bool AltHeld() { return (console::HeldWithLastKey() & host::kAltDown) != 0; }
bool ShiftHeld() { return (console::HeldWithLastKey() & host::kShiftDown) != 0; }

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
// What a word is made of for the word echo: letters (the accented ones of
// Windows-1252 among them) and digits.
bool IsWordCharacter(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || static_cast<unsigned char>(c) >= 192;
}

// The word that ends just before `position`, when there is one.
std::string WordBefore(const Field& f, int position) {
  int from = position;
  while (from > 1 && IsWordCharacter(At(f, from - 1))) --from;
  return f.text.substr(static_cast<std::size_t>(from - 1), static_cast<std::size_t>(position - from));
}

void Left(Field& f) {
  if (f.cursor <= 1) {
    ErrorBeep();
    return;
  }
  --f.cursor;
  SpeakCharacter(static_cast<std::uint8_t>(At(f, f.cursor)));
}

void Right(Field& f) {
  if (f.cursor > f.maxLength) {
    ErrorBeep();
    return;
  }
  const char c = At(f, f.cursor);
  // Alt+Right names a letter the telephone way ("a de amor").
  if (AltHeld() && IsAsciiLetter(c))
    PlayPrompt("_FON" + std::to_string(static_cast<unsigned char>(c)));
  else
    SpeakCharacter(static_cast<std::uint8_t>(c));
  ++f.cursor;
}

// A routing key of the Braille display: the cursor goes to the cell
// routed to; the cells of a question before the field are not the text.
void Route(Field& f) {
  int index = 0;
  if (!host::TakeBrailleRoute(index)) return;
  const int position = index - (f.column - 1) + 1;
  if (position < 1) {
    ErrorBeep();
    return;
  }
  f.cursor = std::min(position, f.maxLength + 1);
  SpeakCharacter(static_cast<std::uint8_t>(At(f, f.cursor)));
}

void End(Field& f) {
  const std::size_t last = f.text.find_last_not_of(' ');
  f.cursor = last == std::string::npos ? 1 : static_cast<int>(last) + 2;
}

void Delete(Field& f) {
  if (!(f.shift && HasSelection(f))) {
    DeleteCharacter(f, true);
    return;
  }
  const int start = SelectionStart(f);
  const int count = SelectionStop(f) - start;
  f.cursor = start;
  PlayPrompt("_DEL");
  for (int i = 0; i < count; ++i) DeleteCharacter(f, false);
  // Nothing stays selected, whichever way the selection was made.
  f.anchor = f.selectionEnd = start;
}

void ChangeVoice() {
  PlayPrompt("_VELOC");
  std::uint8_t key = 0;
  do {
    key = ReadKeyWithEcho();
  } while (console::KeyPressed());
  if (key == 27 || key == 13) return;
  SpeechShutdown();
  // A voice that cannot start goes to the program's handler: the editor ends.
  SpeechStartup(key - 48, ProgramFolder());
}

// The first key of a call typed over a field replaces what it held.
void FirstKeyRule(Field& f, std::uint8_t code) {
  if (!f.firstKey || !ReplaceSwitch()) return;
  if (f.text.find_first_not_of(' ', static_cast<std::size_t>(f.cursor - 1)) == std::string::npos)
    return;
  Click();
  Click();
  if (code >= 32 && f.editable) f.text.assign(f.text.size(), ' ');
}

void Type(Field& f, std::uint8_t code) {
  FirstKeyRule(f, code);
  if (!f.editable) return;
  // Inserting pushes the last position out: never a character.
  if (f.cursor > f.maxLength || f.text.back() != ' ') {
    RefuseFull();
    return;
  }
  f.text.insert(static_cast<std::size_t>(f.cursor - 1), 1, static_cast<char>(code));
  f.text.pop_back();
  const char c = static_cast<char>(code);
  console::WriteChars(&c, 1);
  if (EchoSwitch()) SpeakCharacter(code);
  if (WordEchoSwitch() && !IsWordCharacter(c)) {
    const std::string word = WordBefore(f, f.cursor);
    if (!word.empty()) SpeakText(word);
  }
  ++f.cursor;
}

void Blank(Field& f, int from) {
  for (int p = from; p <= f.maxLength; ++p) f.text[static_cast<std::size_t>(p - 1)] = ' ';
}

}  // namespace

void ExtendedKey(Field& f, std::uint8_t scan) {
  if (f.shift && f.anchor == 0) f.anchor = f.cursor;
  if (!f.shift && scan != 254 && scan != 255) ClearSelection(f);
  switch (scan) {
    case 59:  // F1
      if (AltHeld()) {
        f.lastCode = 104;
        f.done = true;
        return;
      }
      SpeakNextWord(f);
      break;
    case 62:  // F4; with Shift, the word echo
      if (ShiftHeld()) {
        SetWordEchoSwitch(!WordEchoSwitch());
        PlayPrompt(WordEchoSwitch() ? "_PALLIG" : "_PALDLG");
        ClearSelection(f);  // Shift here chooses the echo, not a selection
        return;
      }
      ToggleEcho();
      PlayPrompt(EchoSwitch() ? "_FALACI" : "_FALDLG");
      break;
    case 66: numbers::SpeakTime(); break;  // F8
    case 69: CyclePunctuationLevel(); break;  // F11
    case 70: OpenWordAtCursor(f); break;   // F12
    case 71: f.cursor = 1; break;          // Home
    case 75: Left(f); break;
    case 77: Right(f); break;
    case 79: End(f); break;
    case 83: Delete(f); break;
    case 94: SpeakText(f.text); break;        // Ctrl+F1
    case 97: ChangeVoice(); break;            // Ctrl+F4
    case 101: numbers::SpeakDate(); break;    // Ctrl+F8
    case 102:                                 // Ctrl+F9; with Alt, screen review
      if (!AltHeld()) {
        f.done = true;
        return;
      }
      review::ScreenReview();
      break;
    case 115: WordLeft(f); break;
    case 116: WordRight(f); break;
    case host::kBrailleRouteScan: Route(f); break;
    case 254: Paste(f); break;  // Shift+Insert
    case 255: Copy(f); break;   // Ctrl+Insert
    default:
      if (scan >= 120 && scan <= 129) break;  // Ctrl+Alt+1 .. Ctrl+Alt+0
      f.done = true;
      return;
  }
  if (f.shift) f.selectionEnd = f.cursor;
}

void CharacterKey(Field& f, std::uint8_t code) {
  if (code != 3 && code != 22 && code != 222 && code != 223) ClearSelection(f);
  switch (code) {
    case 3:
    case 22:
      if (code == 3)
        Copy(f);
      else
        Paste(f);
      if (f.shift) f.selectionEnd = f.cursor;
      break;
    case 4:  // Ctrl+D: blank to the end
      if (!f.editable) break;
      Blank(f, f.cursor);
      PlayPrompt("_APFCPO");
      break;
    case 8:  // Backspace
      if (f.cursor <= 1) {
        ErrorBeep();
        break;
      }
      --f.cursor;
      DeleteCharacter(f, true);
      break;
    case 9:
    case 10:
    case 13:
    case 27:
      f.lastCode = code;
      f.done = true;
      break;
    case 11: SpeakText(std::to_string(f.cursor)); break;  // Ctrl+K
    case 19:  // Ctrl+S: remove what stands before the cursor
      if (!f.editable) break;
      f.text.erase(0, static_cast<std::size_t>(f.cursor - 1));
      f.text.resize(static_cast<std::size_t>(f.maxLength), ' ');
      f.cursor = 1;
      PlayPrompt("_APICPO");
      break;
    case 21:  // Ctrl+U: back to the text as it came in
      if (!f.editable) break;
      f.text = f.entry;
      f.cursor = 1;
      ErrorBeep();
      ErrorBeep();
      ErrorBeep();
      break;
    case 25:  // Ctrl+Y: blank the whole text
      if (!f.editable) break;
      Blank(f, 1);
      PlayPrompt("_CPOAPA");
      f.cursor = 1;
      break;
    case 26:  // Ctrl+Z: the document's undo, where there is a document
      if (DocumentKeysSwitch()) {
        f.lastCode = code;
        f.done = true;
      } else {
        FirstKeyRule(f, code);
      }
      break;
    case 28: PlayTouchTones(f.text); break;  // Ctrl+backslash
    case 127: DeleteWord(f); break;          // Ctrl+Backspace
    case 222:
      WaitWhileBusy();
      SpeakText(f.text);
      break;
    case 223: break;
    default:
      if (code >= 32)
        Type(f, code);
      else
        FirstKeyRule(f, code);
  }
}

}  // namespace speech::line_editor

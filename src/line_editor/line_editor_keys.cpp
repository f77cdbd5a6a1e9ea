// What each key does inside EditLine: the extended keys by scan code and
// the character keys by code, with the selection and first-key rules.
#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "host/braille.h"
#include "host/cp1252_letters.h"
#include "host/messages.h"
#include "numbers/date_time_speech.h"
#include "review/screen_review.h"
#include "launcher/launcher.h"
#include "line_editor/line_editor.h"
#include "line_editor/line_editor_internal.h"
#include "speaking/punctuation.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace speech::line_editor {
namespace {

// Alt as it was held when the key being handled was pressed.
bool AltHeld() { return (console::HeldWithLastKey() & host::kAltDown) != 0; }
bool ShiftHeld() { return (console::HeldWithLastKey() & host::kShiftDown) != 0; }

// Two characters that are commands in a field rather than typed: Þ reads
// the field aloud, ß does nothing.
constexpr std::uint8_t kThorn = 222;
constexpr std::uint8_t kSharpS = 223;

// What a word is made of for the word echo: letters (the accented ones of
// Windows-1252 among them) and digits.
bool IsWordCharacter(char c) {
  return host::IsAsciiLetterOrDigit(c) || static_cast<unsigned char>(c) >= 192;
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
  if (AltHeld() && host::IsAsciiLetter(c))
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
  if (key == console::kKeyEsc || key == console::kKeyEnter) return;
  SpeechShutdown();
  // A voice that cannot start goes to the program's handler: the editor ends.
  SpeechStartup(key - '0', ProgramFolder());
}

// The first key of a call typed over a field replaces what it held.
void FirstKeyRule(Field& f, std::uint8_t code) {
  if (!f.firstKey || !ReplaceSwitch()) return;
  if (f.text.find_first_not_of(' ', static_cast<std::size_t>(f.cursor - 1)) == std::string::npos)
    return;
  Click();
  Click();
  if (code >= console::kKeySpace && f.editable) f.text.assign(f.text.size(), ' ');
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
  if (!f.shift && scan != console::kKeyShiftInsert && scan != console::kKeyCtrlInsert) ClearSelection(f);
  switch (scan) {
    case console::kKeyF1:
      if (AltHeld()) {
        f.lastCode = kEditAltF1;
        f.done = true;
        return;
      }
      SpeakNextWord(f);
      break;
    case console::kKeyF4:  // with Shift, the word echo
      if (ShiftHeld()) {
        SetWordEchoSwitch(!WordEchoSwitch());
        PlayPrompt(WordEchoSwitch() ? "_PALLIG" : "_PALDLG");
        ClearSelection(f);  // Shift here chooses the echo, not a selection
        return;
      }
      ToggleEcho();
      PlayPrompt(EchoSwitch() ? "_FALACI" : "_FALDLG");
      break;
    case console::kKeyF8: numbers::SpeakTime(); break;
    case console::kKeyF11: CyclePunctuationLevel(); break;
    case console::kKeyF12: OpenWordAtCursor(f); break;
    case console::kKeyHome: f.cursor = 1; break;
    case console::kKeyLeft: Left(f); break;
    case console::kKeyRight: Right(f); break;
    case console::kKeyEnd: End(f); break;
    case console::kKeyDelete: Delete(f); break;
    case console::kKeyCtrlF1: SpeakText(f.text); break;
    case console::kKeyCtrlF4: ChangeVoice(); break;
    case console::kKeyCtrlF8: numbers::SpeakDate(); break;
    case console::kKeyCtrlF9:  // with Alt, screen review
      if (!AltHeld()) {
        f.done = true;
        return;
      }
      review::ScreenReview();
      break;
    case console::kKeyCtrlLeft: WordLeft(f); break;
    case console::kKeyCtrlRight: WordRight(f); break;
    case host::kBrailleRouteScan: Route(f); break;
    case console::kKeyShiftInsert: Paste(f); break;
    case console::kKeyCtrlInsert: Copy(f); break;
    default:
      if (scan >= console::kKeyCtrlAlt1 && scan <= console::kKeyCtrlAlt0) break;
      f.done = true;
      return;
  }
  if (f.shift) f.selectionEnd = f.cursor;
}

void CharacterKey(Field& f, std::uint8_t code) {
  if (code != console::KeyCtrl('C') && code != console::KeyCtrl('V') && code != kThorn && code != kSharpS)
    ClearSelection(f);
  switch (code) {
    case console::KeyCtrl('C'):
    case console::KeyCtrl('V'):
      if (code == console::KeyCtrl('C'))
        Copy(f);
      else
        Paste(f);
      if (f.shift) f.selectionEnd = f.cursor;
      break;
    case console::KeyCtrl('D'):  // blank to the end
      if (!f.editable) break;
      Blank(f, f.cursor);
      PlayPrompt("_APFCPO");
      break;
    case console::kKeyBackspace:
      if (f.cursor <= 1) {
        ErrorBeep();
        break;
      }
      --f.cursor;
      DeleteCharacter(f, true);
      break;
    case console::kKeyTab:
    case console::kKeyCtrlEnter:
    case console::kKeyEnter:
    case console::kKeyEsc:
      f.lastCode = code;
      f.done = true;
      break;
    case console::KeyCtrl('K'): SpeakText(std::to_string(f.cursor)); break;
    case console::KeyCtrl('S'):  // remove what stands before the cursor
      if (!f.editable) break;
      f.text.erase(0, static_cast<std::size_t>(f.cursor - 1));
      f.text.resize(static_cast<std::size_t>(f.maxLength), ' ');
      f.cursor = 1;
      PlayPrompt("_APICPO");
      break;
    case console::KeyCtrl('U'):  // back to the text as it came in
      if (!f.editable) break;
      f.text = f.entry;
      f.cursor = 1;
      ErrorBeep();
      ErrorBeep();
      ErrorBeep();
      break;
    case console::KeyCtrl('Y'):  // blank the whole text
      if (!f.editable) break;
      Blank(f, 1);
      PlayPrompt("_CPOAPA");
      f.cursor = 1;
      break;
    case console::KeyCtrl('Z'):  // the document's undo, where there is a document
      if (DocumentKeysSwitch()) {
        f.lastCode = code;
        f.done = true;
      } else {
        FirstKeyRule(f, code);
      }
      break;
    case console::kKeyCtrlBackslash: PlayTouchTones(f.text); break;
    case console::kKeyCtrlBackspace: DeleteWord(f); break;
    case kThorn:
      WaitWhileBusy();
      SpeakText(f.text);
      break;
    case kSharpS: break;
    default:
      if (code >= console::kKeySpace)
        Type(f, code);
      else
        FirstKeyRule(f, code);
  }
}

}  // namespace speech::line_editor

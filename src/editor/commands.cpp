// The command loop: the current line is edited with the line editor and
// the key that ended editing is the command.
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/key_codes.h"
#include "editor/editor_state.h"
#include "editor/held_lines.h"
#include "editor/line_speech.h"
#include "editor/messages.h"
#include "editor/undo.h"
#include "editor/program.h"
#include "host/document_names.h"
#include "line_editor/line_editor.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace editor {
namespace {

int Count() { return static_cast<int>(State().lines.size()); }
HeldLines Held() {
  EditorState& s = State();
  return HeldLines{s.lines, s.origins, s.unloaded, s.format.usualEnd};
}
std::string& CurrentLine() { return State().lines[static_cast<std::size_t>(State().current - 1)]; }

// A one-key answer with its echo. An extended key's scan code is taken as
// well, so that it does not arrive later as a typed character.
std::uint8_t ReadAnswerKey() {
  const std::uint8_t key = speech::ReadKeyWithEcho();
  if (key == console::kKeyExtended) console::ReadKeyCode();
  return key;
}

void Move(int by) {
  EditorState& s = State();
  s.current += by;
  if (s.current < 1 || s.current > Count()) {
    speech::ErrorBeep();
    console::PauseMs(200);
    SayMessage(s.current < 1 ? "MEINIDOC" : "MEFIMDOC", -1);
    s.current = s.current < 1 ? 1 : Count();
  }
}

bool ShiftHeld() { return speech::LastEditShift(); }

// "Linha 3 de 10, coluna 5": the column where the cursor stood.
void SayPosition() {
  SayMessage("MELINHA", -1);
  speech::SpeakText(std::to_string(State().current));
  SayMessage("MEDE", -1);
  speech::SpeakText(std::to_string(Count()));
  SayMessage("MECOLUNA", -1);
  speech::SpeakText(std::to_string(speech::LastEditCursor()));
  console::PauseMs(500);
}

// Reads from the current line to the end, the cursor going with the
// reading; a key stops it (and is taken) on the line being read.
void ReadToEnd() {
  EditorState& s = State();
  while (!s.closeRequested) {
    PaintScreen();
    SpeakDocumentLine(CurrentLine());
    // An external voice speaks on its own: wait for it, or for a key.
    while (speech::SpeechBusy() && !console::KeyPressed()) console::PauseMs(20);
    if (console::KeyPressed()) {
      speech::StopSpeech();
      ReadAnswerKey();
      return;
    }
    if (s.current >= Count()) {
      SayMessage("MEFIMDOC", -1);
      return;
    }
    ++s.current;
  }
}

void InsertLine(bool after) {
  EditorState& s = State();
  if (Count() >= kMaxLines) {
    SayMessage("MESEMMEM", -1);
    return;
  }
  DocumentSnapshot before = TakeSnapshot("MENOVLIN");
  if (after) ++s.current;
  InsertEmptyLine(Held(), static_cast<std::size_t>(s.current - 1));
  RecordChange(std::move(before));
  SayMessage("MENOVLIN", -1);
}

// A question on row 1, on red, answered on the same row.
void AskOnTopRow(std::string_view key) {
  console::GotoCell(1, 1);
  console::ClearToLineEnd();
  console::SetBackColour(4);
  SayMessage(key, 0);
  console::SetBackColour(0);
}

// F5 searches from the current line on, Ctrl+F5 again from the next one;
// with Shift, back towards the first line (from the current one, and again
// from the one before).
void Search(bool again, bool backward) {
  EditorState& s = State();
  if (!again) {
    AskOnTopRow("METXTBUS");
    // Esc gives up the search: nothing moves, and the last search text
    // stays for Ctrl+F5.
    std::string answer;
    const std::uint8_t key = speech::ReadLineAtCursor(answer);
    if (s.closeRequested) return;
    if (key == speech::kEditEsc) {
      SayMessage("MECANC", -1);
      return;
    }
    s.searchText = std::move(answer);
  }
  const int here = s.current - 1;
  const int found = backward ? FindLineBackward(s.lines, again ? here - 1 : here, s.searchText, s.searchMatch)
                             : FindLineForward(s.lines, again ? here + 1 : here, s.searchText, s.searchMatch);
  if (found >= 0) {
    s.current = found + 1;
    SayMessage("MEOK", -1);
  } else {
    SayMessage("MENAOACH", -1);
  }
}

void RemoveCurrentLine() {
  EditorState& s = State();
  DocumentSnapshot before = TakeSnapshot("MELINREM");
  s.current = RemoveHeldLine(Held(), static_cast<std::size_t>(s.current - 1)) + 1;
  RecordChange(std::move(before));
  SayMessage("MELINREM", -1);
}

// A paste of several lines: the current line takes the first, the others
// follow it as lines. What does not fit is refused whole.
void PasteLines() {
  EditorState& s = State();
  const std::optional<speech::PastedLines> pasted = speech::TakePastedLines();
  if (!pasted) return;
  const std::vector<std::string>& lines = pasted->lines;
  bool fits = pasted->before.size() + lines.front().size() <= kMaxLineLength &&
              lines.back().size() + pasted->after.size() <= kMaxLineLength;
  for (const std::string& l : lines) fits = fits && l.size() <= kMaxLineLength;
  if (!fits) {
    speech::ErrorBeep();
    SayMessage("MELINCHE", -1);
    return;
  }
  if (lines.size() - 1 > static_cast<std::size_t>(kMaxLines - Count())) {
    speech::ErrorBeep();
    SayMessage("MESEMMEM", -1);
    return;
  }
  DocumentSnapshot before = TakeSnapshot("MECOLAG");
  InsertPastedLines(Held(), static_cast<std::size_t>(s.current - 1), pasted->before, lines, pasted->after);
  s.current += static_cast<int>(lines.size()) - 1;
  RecordChange(std::move(before));
}

void Rename() {
  AskOnTopRow("MENOMARQ");
  std::string answer;
  speech::ReadLineAtCursor(answer);
  if (!answer.empty()) {
    EditorState& s = State();
    // The typed name is a Linux name.
    const std::string name = host::LinuxNameOf(answer);
    s.hostName = host::DocumentPath(name);
    s.fileName = host::DisplayNameOf(name);
    SetEditorTitle(s.fileName);
  }
}

void Quit() {
  EditorState& s = State();
  // "/D" leaves at once, unless that would lose edits.
  if (s.oem && !HasUnsavedChanges()) {
    s.running = false;
    return;
  }
  console::ClearScreen();
  console::SetBackColour(1);
  SayMessage("MECNFFIM", 0);
  console::SetBackColour(0);
  const std::uint8_t key = ReadAnswerKey();
  const char ch = static_cast<char>(key);
  console::WriteChars(&ch, 1);
  console::WriteLine();
  if (key == 'S' || key == 's') s.running = false;
  else console::ClearScreen();
}

}  // namespace

void SortLines() {
  EditorState& s = State();
  AskOnTopRow("MECNFORD");
  const std::uint8_t key = ReadAnswerKey();
  if (s.closeRequested) return;
  SayMessage("MEESPERE", -1);
  DocumentSnapshot before = TakeSnapshot("MEORDEN");
  DropTrailingEmptyHeldLines(Held());
  if (s.current > Count()) s.current = Count();
  if (key == 'S' || key == 's') {
    SortHeldLines(Held());
    s.current = 1;
  }
  RecordChange(std::move(before));
  SayMessage("MEOK", -1);
}

void RunCommand(int code) {
  EditorState& s = State();
  switch (code) {
    case speech::kEditEnter: InsertLine(true); break;
    case speech::kEditCtrlEnter: InsertLine(false); break;
    case console::kKeyUp: Move(-1); break;
    case console::kKeyDown: Move(1); break;
    case console::kKeyPgUp: Move(-20); break;
    case console::kKeyPgDn: Move(20); break;
    case console::kKeyCtrlPgUp: s.current = 1; break;
    case console::kKeyCtrlPgDn: s.current = Count(); break;
    case console::kKeyF2: SaveDocument(); break;
    case console::kKeyF3: SayPosition(); break;
    case console::kKeyCtrlF3: ReadToEnd(); break;
    case speech::kEditUndo:
      if (ShiftHeld()) RedoChange();
      else UndoChange();
      break;
    case console::kKeyF5: Search(false, ShiftHeld()); break;
    case console::kKeyCtrlF5: Search(true, ShiftHeld()); break;
    case console::kKeyF6: SortLines(); break;
    case console::kKeyF7: RemoveCurrentLine(); break;
    case console::kKeyF9: ShowHelp(); break;
    case console::kKeyCtrlF2: Rename(); break;
    case speech::kEditEsc: Quit(); break;
    case speech::kEditPasteLines: PasteLines(); break;
    default: break;  // not a command
  }
}

void CommandLoop() {
  EditorState& s = State();
  s.running = true;
  while (s.running) {
    PaintScreen();
    if (!console::KeyPressed()) {
      SpeakDocumentLine(CurrentLine());
    }
    std::string text = CurrentLine();
    // The document's line takes a paste of several lines; the prompts that
    // the commands read do not.
    speech::SetMultiLinePaste(true);
    speech::SetDocumentKeys(true);
    s.editing = &text;
    const int code = speech::EditLine(text, 1, 13, static_cast<int>(kMaxLineLength), 80, true);
    s.editing = nullptr;
    speech::SetDocumentKeys(false);
    speech::SetMultiLinePaste(false);
    if (text.size() > kMaxLineLength) text.resize(kMaxLineLength);
    text = KeepTrailingBlanks(CurrentLine(), std::move(text));
    if (text != CurrentLine()) {
      DocumentSnapshot before = TakeSnapshot("MELINALT");
      CurrentLine() = std::move(text);
      RecordChange(std::move(before));
    }
    if (s.closeRequested) break;
    RunCommand(code);
    if (s.closeRequested) break;
  }
}

}  // namespace editor

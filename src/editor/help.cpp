// The help screen (F9): every command key, read aloud once, then read
// again line by line with the arrows until Esc or Enter.
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "editor/messages.h"
#include "editor/program.h"
#include "speech_core/speech_core.h"

namespace editor {
namespace {

// The help lines are MEAJU02 .. MEAJU36, under the title MEAJU01.
constexpr int kFirstLine = 2, kLastLine = 36;
constexpr int kLineCount = kLastLine - kFirstLine + 1;
// Rows 2 to 23 show the lines; row 25 says how to leave.
constexpr int kTopRow = 2, kShownRows = 22;

std::string LineKey(int index) {
  const int n = kFirstLine + index;
  return "MEAJU" + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

struct View {
  int first = 0;    // the line shown on the top row
  int current = 0;  // the line read last
};

void Draw(const View& v) {
  for (int row = 0; row < kShownRows; ++row) {
    console::GotoCell(1, kTopRow + row);
    const int line = v.first + row;
    if (line < kLineCount) console::Write(MessageText(LineKey(line)));
    console::ClearToLineEnd();
  }
}

// Scrolls so that the current line is shown, and puts the cursor on it.
void Show(View& v) {
  const int before = v.first;
  if (v.current < v.first) v.first = v.current;
  if (v.current >= v.first + kShownRows) v.first = v.current - kShownRows + 1;
  if (v.first != before) Draw(v);
  console::GotoCell(1, kTopRow + v.current - v.first);
}

void Say(View& v) {
  Show(v);
  SayMessage(LineKey(v.current), -1);
}

// From the title to the last line; a key stops the reading and is kept.
void ReadAll(View& v) {
  SayMessage("MEAJU01", -1);
  for (v.current = 0; v.current < kLineCount && !console::KeyPressed(); ++v.current) Say(v);
  if (v.current == kLineCount) v.current = kLineCount - 1;
  Show(v);
}

}  // namespace

void ShowHelp() {
  console::ClearScreen();
  console::SetBackColour(1);
  console::Write(MessageText("MEAJU01"));
  console::SetBackColour(0);
  View v;
  Draw(v);
  console::GotoCell(1, 25);
  console::SetBackColour(1);
  console::Write(MessageText("METENTER"));
  console::SetBackColour(0);
  ReadAll(v);
  if (!console::KeyPressed()) SayMessage("METENTER", -1);
  for (;;) {
    const std::uint8_t key = console::ReadKeyCode();
    speech::StopSpeech();
    if (key == console::kKeyEnter || key == console::kKeyEsc) break;
    // Every other key is taken whole here, so nothing of it reaches the
    // line behind the help.
    const int move = key == console::kKeyExtended ? console::ReadKeyCode() : -1;
    int to = v.current;
    switch (move) {
      case console::kKeyUp: to = v.current - 1; break;
      case console::kKeyDown: to = v.current + 1; break;
      case console::kKeyPgUp: case console::kKeyHome: to = 0; break;
      case console::kKeyPgDn: case console::kKeyEnd: to = kLineCount - 1; break;
      case console::kKeyF9: ReadAll(v); continue;
      default: speech::ErrorBeep(); continue;
    }
    if (to < 0 || to >= kLineCount) {
      speech::ErrorBeep();
      continue;
    }
    v.current = to;
    Say(v);
  }
  console::ClearScreen();
}

}  // namespace editor

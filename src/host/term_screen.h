// The grid as a terminal shows it: the escape sequences that bring the
// terminal from what it shows to what the cells hold, only the cells that
// changed rewritten, with the grid's colours in what the terminal offers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/window.h"

namespace host::term {

enum class Colours {
  kSixteen,       // the 16 ANSI colours, bright ones as 90..97 and 100..107
  kLinuxConsole,  // 8 colours; a bright text colour is bold, a bright background dark
  kTrueColour,    // the palette's own red, green and blue
};

struct Caret {
  bool shown = false;
  int column = 0;  // 0-based
  int row = 0;
};

class ScreenWriter {
 public:
  ScreenWriter(Colours colours, const WindowLook& look);
  // The terminal's picture is unknown (start, resize, back from a stop):
  // the next Render writes every cell.
  void Forget() { known_ = false; }
  // Appends to `out` what the terminal needs to show `chars` and `attrs`
  // (kGridRows * kGridColumns each, Windows-1252 and TextAttribute) with
  // the cursor where the caret is, or hidden.
  void Render(const std::uint8_t* chars, const std::uint8_t* attrs, const Caret& caret, std::string& out);

 private:
  void Pen(std::uint8_t attr, std::string& out);
  void MoveTo(int column, int row, std::string& out);

  Colours colours_;
  WindowLook look_;
  bool known_ = false;
  std::array<std::uint8_t, kGridRows * kGridColumns> chars_{};
  std::array<std::uint8_t, kGridRows * kGridColumns> attrs_{};
  int pen_ = -1;                    // the attribute the terminal writes with, -1 unknown
  int column_ = -1, row_ = -1;      // where the terminal's cursor is, -1 unknown
  int cursorShown_ = -1;            // -1 unknown
};

// Sets the terminal's title: UTF-8 without control characters, which a
// file name could otherwise smuggle into the sequence.
std::string TitleSequence(std::string_view cp1252Title);

// The terminal's colour number (0..15, ANSI order) for a palette entry of
// the console (Windows order: blue is bit 0, red bit 2); -1 shows black.
int AnsiColourOfEntry(int entry);

}  // namespace host::term

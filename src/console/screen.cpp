// The cell planes and the cursor: writing, clearing, colours, reading back.
#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "console/console_state.h"
#include "host/module_state.h"
#include "host/sound_log.h"
#include "host/wave_out.h"
#include "host/window.h"

namespace console {
namespace internal {

ScreenState& Screen() {
  static ScreenState state;
  return state;
}

namespace {
// Blank planes and no window yet: the next use makes the window again.
void ResetScreen() { Screen() = ScreenState{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetScreen);
}  // namespace

void ResetPlanes() {
  ScreenState& s = Screen();
  std::memset(s.chars, ' ', sizeof s.chars);
  std::memset(s.attrs, s.attribute, sizeof s.attrs);
  s.column = 0;
  s.row = 0;
}

}  // namespace internal

namespace {

using internal::Screen;

constexpr int Cell(int column, int row) { return row * ScreenColumns + column; }

void FillRow(int row, int from, int to) {
  auto& s = Screen();
  for (int c = from; c < to; ++c) {
    s.chars[Cell(c, row)] = ' ';
    s.attrs[Cell(c, row)] = s.attribute;
  }
}

// With LENTO the picture moves up instead of being repainted, but only
// where that can be trusted: in the active window whose bottom edge is well
// above the screen's (a window partly off the screen has no picture there
// to move).
bool ScrollMovesPicture() {
  if (!Screen().lento) return false;
  const host::WindowPlacement place = host::ConsoleWindowPlacement();
  return place.active && place.bottom < place.screenBottom - 32;
}

// Rows 2..25 move up one row; the bottom row is cleared; the display
// follows, then shows the result at once.
void ScrollUp() {
  auto& s = Screen();
  std::memmove(s.chars, s.chars + ScreenColumns, (ScreenRows - 1) * ScreenColumns);
  std::memmove(s.attrs, s.attrs + ScreenColumns, (ScreenRows - 1) * ScreenColumns);
  FillRow(ScreenRows - 1, 0, ScreenColumns);
  host::ScrollUpOneRow(ScrollMovesPicture());
  host::UpdateWindow();
}

void Repaint(int row, int from, int to) {
  if (to > from) host::InvalidateCells(row, from, to);
}

}  // namespace

void WriteChars(const char* bytes, std::uint16_t count) {
  EnsureConsoleWindow();
  auto& s = Screen();
  int spanStart = s.column, spanEnd = s.column;
  auto newLine = [&] {
    Repaint(s.row, spanStart, spanEnd);
    spanStart = spanEnd = 0;
    if (++s.row == ScreenRows) {
      s.row = ScreenRows - 1;
      ScrollUp();
    }
  };
  for (std::uint16_t i = 0; i < count; ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    if (b == 7) {
      host::LogSound("beep");
      host::DefaultBeep();
    } else if (b == 8) {
      if (s.column > 0) {
        --s.column;
        s.chars[Cell(std::min(s.column, ScreenColumns - 1), s.row)] = ' ';
        s.attrs[Cell(std::min(s.column, ScreenColumns - 1), s.row)] = s.attribute;
        spanStart = std::min(spanStart, s.column);
      }
    } else if (b == 10) {
      newLine();
      s.column = 0;
    } else if (b == 13) {
      s.column = 0;
    } else if (b >= 32) {
      if (s.column == ScreenColumns) {
        s.column = 0;
        newLine();
      }
      s.chars[Cell(s.column, s.row)] = b;
      s.attrs[Cell(s.column, s.row)] = s.attribute;
      ++s.column;
      spanEnd = std::max(spanEnd, s.column);
    }
  }
  Repaint(s.row, spanStart, spanEnd);
  host::UpdateWindow();
}

void GotoCell(int column, int row) {
  auto& s = Screen();
  s.column = std::clamp(column - 1, 0, ScreenColumns - 1);
  s.row = std::clamp(row - 1, 0, ScreenRows - 1);
}

int CursorColumn() { return Screen().column + 1; }
int CursorRow() { return Screen().row + 1; }

void ClearScreen() {
  EnsureConsoleWindow();
  internal::ResetPlanes();
  host::InvalidateAll();
  host::UpdateWindow();
}

void ClearToLineEnd() {
  EnsureConsoleWindow();
  auto& s = Screen();
  if (s.column >= ScreenColumns) return;
  FillRow(s.row, s.column, ScreenColumns);
  Repaint(s.row, s.column, ScreenColumns);
  host::UpdateWindow();
}

void SetTextColour(std::uint8_t colour) {
  EnsureConsoleWindow();
  auto& s = Screen();
  if (!s.fixedColours) s.attribute = static_cast<std::uint8_t>((s.attribute & 0xF0) | (colour & 15));
}

void SetBackColour(std::uint8_t colour) {
  EnsureConsoleWindow();
  auto& s = Screen();
  if (!s.fixedColours)
    s.attribute = static_cast<std::uint8_t>(((colour * 16) & 0xFF) | (s.attribute & 15));
}

// The file chooser asks for cells below the screen when its list is taller
// than the rows left; those, and every cell before the console exists, read
// as a blank in the current colours.
std::uint8_t ScreenCharAt(int column, int row) {
  const auto& s = Screen();
  if (!s.created || column < 1 || column > ScreenColumns || row < 1 || row > ScreenRows) return ' ';
  return s.chars[Cell(column - 1, row - 1)];
}

std::uint8_t ScreenAttrAt(int column, int row) {
  const auto& s = Screen();
  if (!s.created || column < 1 || column > ScreenColumns || row < 1 || row > ScreenRows)
    return s.attribute;
  return s.attrs[Cell(column - 1, row - 1)];
}

std::uint8_t CurrentAttribute() { return Screen().attribute; }
void SetCurrentAttribute(std::uint8_t attribute) { Screen().attribute = attribute; }
bool FixedColours() { return Screen().fixedColours; }
void SetFixedColours(bool fixed) { Screen().fixedColours = fixed; }

}  // namespace console

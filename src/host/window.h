// The console window as the host shows it: one top-level window showing an
// 80 x 25 grid of cells, its caret, title and clipboard, and the message box.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/messages.h"

namespace host {

inline constexpr int kGridColumns = 80;
inline constexpr int kGridRows = 25;

// What the console model lends the window to draw from. The pointers stay
// valid until DestroyConsoleWindow.
struct GridView {
  const std::uint8_t* chars = nullptr;  // kGridRows * kGridColumns, Windows-1252
  const std::uint8_t* attrs = nullptr;  // TextAttribute per cell
  const int* cursorColumn = nullptr;     // 0-based; 80 while a wrap is pending
  const int* cursorRow = nullptr;        // 0-based
};

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// How the window looks, decided by the console's appearance settings.
struct WindowLook {
  std::string fontFace = "Lucida Console";  // resolved through fontconfig
  int fontHeight = 0;                       // pixels; 0: the backend's choice
  int fontWidth = 0;
  int fontWeight = 700;
  bool startMaximized = false;
  std::array<Rgb, 16> palette{};  // the colour shown for each nibble value
  // The palette entry (0..15) each nibble value shows, -1 black: a
  // terminal shows the entry in its own colours.
  std::array<int, 16> paletteEntry{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
};

// Creates and shows the window. Before returning it sends `proc`
// WM_GETMINMAXINFO (the lParam points to a MinMaxInfo; the sizes the
// procedure leaves there bound the window from then on), then WM_CREATE.
// Returns the window handle (0 when no window can be made).
Hwnd CreateConsoleWindow(WindowProc proc, const WindowLook& look, std::string_view title);
// Sends WM_DESTROY and removes the window.
void DestroyConsoleWindow(Hwnd hwnd);
// Replaces the window procedure (nullptr: DefWindowProc).
void SetWindowProc(Hwnd hwnd, WindowProc proc);
Hwnd ConsoleWindowHandle();  // 0 when none

// The look the window was made with (the default look before).
WindowLook ConsoleWindowLook();

// Sizes of the window's client area, in pixels: the window manager adds
// its own frame and caption around it.
struct PixelSize {
  int width = 0;
  int height = 0;
};
struct MinMaxInfo {
  PixelSize maxSize;       // maximized
  PixelSize minTrackSize;  // smallest the user can make it
  PixelSize maxTrackSize;  // largest the user can make it
};

// The cell of the window's font (headless: the font's width and height
// when the look gives them, else 8 x 16).
struct CellMetrics {
  int width = 8;
  int lineHeight = 16;
  int ascent = 13;
};
CellMetrics ConsoleCellMetrics();

// Where the window stands: whether it is the active window, and the
// bottom edges of the window (frame included) and of its screen, in screen
// pixels. Headless: active, the window at the top of a 1024 x 768 screen.
struct WindowPlacement {
  bool active = true;
  int bottom = 0;
  int screenBottom = 768;
  PixelSize screen{1024, 768};
};
WindowPlacement ConsoleWindowPlacement();

// The magnifier: a still copy of the client area is taken, parts of it are
// shown stretched over the whole client area, and at the end the copy is
// dropped and the whole window repainted from the cells.
bool BeginMagnifiedView();  // false when there is no picture to copy
void ShowMagnifiedView(int x, int y, int width, int height);
void EndMagnifiedView();

void SetGridView(const GridView& view);
// Repaint requests from the model, in cells.
void InvalidateCells(int row, int fromColumn, int toColumnExclusive);
void InvalidateAll();
// Rows 2..25 moved up by one in the model: move the picture or repaint.
void ScrollUpOneRow(bool movePicture);
// Paint what is invalid now.
void UpdateWindow();

// The caret: an underline on the cell at (column, row), 0-based.
void ShowCaretAt(int column, int row);
void HideCaret();

void SetWindowTitle(std::string_view cp1252Title);
std::string WindowTitle();

// The clipboard holds plain text; Windows-1252 inside the system.
bool SetClipboardText(std::string_view cp1252Text);
enum class ClipboardRead { kUnavailable, kNoText, kText };
ClipboardRead GetClipboardText(std::string& cp1252Out);

// The desktop area not covered by panels, in pixels (headless: 1024 x 734).
struct AreaSize {
  int width = 1024;
  int height = 734;
};
AreaSize WorkAreaSize();

// A message box: in the window when there is one, else standard error.
void MessageBox(std::string_view cp1252Title, std::string_view cp1252Text);

// Whether key releases reach the window as they happen: not in a terminal
// without the kitty keyboard protocol, where the Braille chord keyboard
// cannot work.
bool KeyReleasesReported();
// Whether the window can show the magnifier: a terminal magnifies itself
// (its own zoom), so the program's magnifier is not there.
bool MagnifierAvailable();

// The console tells the host when it waits for a key with an empty key
// queue; headless, the next scripted key is delivered only then.
void SetAwaitingKey(bool awaiting);

}  // namespace host

// The console window's bookkeeping, shared by every backend: its handle,
// its window procedure, the grid it shows and the screen log.
#include "host/window.h"

#include <cstdio>
#include <mutex>

#include "host/backend.h"
#include "host/braille.h"
#include "host/cp1252.h"
#include "host/module_state.h"

namespace host {
namespace {

// Keeps the state of the one console window and passes drawing, caret, clipboard and size requests
// to a replaceable backend. Creating the window starts the backend's window first, then lets the
// window procedure adjust the size limits and hear WM_CREATE; destroying it runs the other way,
// with the procedure told before the backend. Calls that draw do nothing while no window exists.
// The grid belongs to the caller and is read through pointers, so a copy is taken before the
// window goes and the screen log can still be written afterwards.
constexpr Hwnd kConsoleHandle = 1;

struct WindowState {
  Hwnd window = 0;
  WindowProc proc = nullptr;
  GridView view;
  std::string title;
  WindowLook look;
  std::unique_ptr<internal::WindowBackendImpl> backend;

  // Empty means no log is wanted, or that it has already been written.
  std::string screenLogPath;
  // The grid as it was when the window went, for the screen log.
  bool haveSnapshot = false;
  // Windows-1252 bytes row after row: the cell at row r, column c is at r * kGridColumns + c.
  std::uint8_t snapshot[kGridRows * kGridColumns] = {};
  int snapColumn = 0, snapRow = 0;
};

WindowState gState;

// The window goes without its procedure hearing of it, as at the end of a
// process.
void ResetWindowState() { gState = WindowState{}; }
[[maybe_unused]] const bool kResetRegistered = RegisterStateReset(ResetWindowState);

}  // namespace

namespace internal {

// The backend replaced is deleted here. The new one is not told of a grid view set earlier, so the
// backend has to come before SetGridView.
void SetWindowBackend(std::unique_ptr<WindowBackendImpl> backend) { gState.backend = std::move(backend); }

// Never without a backend: the first call with none set makes the headless one, also after a
// reset.
WindowBackendImpl& Window() {
  if (!gState.backend) gState.backend = MakeHeadlessWindow();
  return *gState.backend;
}

const GridView& CurrentGridView() { return gState.view; }

WindowProc WindowProcOf(Hwnd hwnd) { return hwnd == gState.window ? gState.proc : nullptr; }

void SetScreenLogPath(const std::string& hostPath) { gState.screenLogPath = hostPath; }

void SnapshotScreen() {
  // With no grid to read, an earlier snapshot stays as it was; WriteScreenLog relies on this once
  // the window is gone.
  if (!gState.view.chars) return;
  for (int i = 0; i < kGridRows * kGridColumns; ++i) gState.snapshot[i] = gState.view.chars[i];
  gState.snapColumn = gState.view.cursorColumn ? *gState.view.cursorColumn : 0;
  gState.snapRow = gState.view.cursorRow ? *gState.view.cursorRow : 0;
  gState.haveSnapshot = true;
}

void WriteScreenLog() {
  if (gState.screenLogPath.empty()) return;
  SnapshotScreen();
  std::FILE* f = std::fopen(gState.screenLogPath.c_str(), "w");
  if (!f) return;
  for (int r = 0; r < kGridRows; ++r) {
    std::string row;
    if (gState.haveSnapshot)
      row.assign(reinterpret_cast<const char*>(gState.snapshot + r * kGridColumns), kGridColumns);
    while (!row.empty() && (row.back() == ' ' || row.back() == '\0')) row.pop_back();
    // Zero cells left inside the row would end the %s output early. A row of 'a', 0, 'b', ' ', 0
    // is first cut to three cells, then written as "a b".
    for (char& c : row)
      if (c == '\0') c = ' ';
    const std::string utf8 = Cp1252ToUtf8(row);
    std::fprintf(f, "%s\n", utf8.c_str());
  }
  // The log counts from 1: a cursor at column 0, row 0 is written as "cursor 1 1".
  std::fprintf(f, "cursor %d %d\n", gState.snapColumn + 1, gState.snapRow + 1);
  std::fclose(f);
  // A second call then writes nothing. When the file cannot be opened the path stays, so a later
  // call tries again.
  gState.screenLogPath.clear();
}

}  // namespace internal

Hwnd CreateConsoleWindow(WindowProc proc, const WindowLook& look, std::string_view title) {
  // There is one window at most: a second call gets the existing handle and its arguments are
  // ignored.
  if (gState.window) return gState.window;
  if (!internal::Window().Create(look, title)) return 0;
  // Stored before any message is sent, so that the procedure can already use the window while it
  // handles WM_CREATE.
  gState.window = kConsoleHandle;
  gState.proc = proc;
  gState.title = std::string(title);
  gState.look = look;
  if (gState.proc) {
    MinMaxInfo info;
    const CellMetrics cell = internal::Window().Cells();
    // Defaults the procedure may change before the backend gets them: the whole grid at most, one
    // cell at least. Cells of 8 by 16 pixels would make the maximum 8 * kGridColumns by 16 *
    // kGridRows.
    info.maxSize = info.maxTrackSize = PixelSize{kGridColumns * cell.width, kGridRows * cell.lineHeight};
    info.minTrackSize = PixelSize{cell.width, cell.lineHeight};
    gState.proc(gState.window, WM_GETMINMAXINFO, 0, reinterpret_cast<LParam>(&info));
    internal::Window().SetSizeLimits(info);
    gState.proc(gState.window, WM_CREATE, 0, 0);
  }
  return gState.window;
}

void DestroyConsoleWindow(Hwnd hwnd) {
  if (!gState.window || hwnd != gState.window) return;
  // Copied while the view is still set, before the procedure can let go of its grid in WM_DESTROY.
  internal::SnapshotScreen();
  WindowProc proc = gState.proc;
  if (proc) proc(gState.window, WM_DESTROY, 0, 0);
  internal::Window().Destroy();
  gState.view = GridView{};
  gState.window = 0;
  gState.proc = nullptr;
}

WindowLook ConsoleWindowLook() { return gState.look; }

CellMetrics ConsoleCellMetrics() { return internal::Window().Cells(); }

WindowPlacement ConsoleWindowPlacement() { return internal::Window().Placement(); }

bool BeginMagnifiedView() { return gState.window && internal::Window().BeginMagnifier(); }
void ShowMagnifiedView(int x, int y, int width, int height) {
  if (gState.window) internal::Window().Magnify(x, y, width, height);
}
void EndMagnifiedView() {
  if (gState.window) internal::Window().EndMagnifier();
}

void SetWindowProc(Hwnd hwnd, WindowProc proc) {
  if (hwnd == gState.window) gState.proc = proc;
}

Hwnd ConsoleWindowHandle() { return gState.window; }

void SetGridView(const GridView& view) {
  // Kept even with no window, so a view may be set before the window is created.
  gState.view = view;
  internal::Window().SetGridView(view);
}

void InvalidateCells(int row, int fromColumn, int toColumnExclusive) {
  if (gState.window) internal::Window().Invalidate(row, fromColumn, toColumnExclusive);
}
void InvalidateAll() {
  if (gState.window) internal::Window().InvalidateAll();
}
void ScrollUpOneRow(bool movePicture) {
  if (gState.window) internal::Window().Scroll(movePicture);
}
void UpdateWindow() {
  if (gState.window) internal::Window().Update();
}
void ShowCaretAt(int column, int row) {
  if (!gState.window) return;
  internal::Window().ShowCaret(column, row);
  internal::BrailleCaretShown(column, row);
}
void HideCaret() {
  if (gState.window) internal::Window().HideCaret();
}

void SetWindowTitle(std::string_view cp1252Title) {
  // Remembered without a window too, but CreateConsoleWindow replaces it with its own title.
  gState.title = std::string(cp1252Title);
  if (gState.window) internal::Window().SetTitle(cp1252Title);
}
std::string WindowTitle() { return gState.title; }

bool SetClipboardText(std::string_view cp1252Text) { return internal::Window().SetClipboard(cp1252Text); }
ClipboardRead GetClipboardText(std::string& cp1252Out) { return internal::Window().GetClipboard(cp1252Out); }

AreaSize WorkAreaSize() { return internal::Window().WorkArea(); }

void MessageBox(std::string_view cp1252Title, std::string_view cp1252Text) {
  internal::Window().ShowMessageBox(cp1252Title, cp1252Text);
}

bool KeyReleasesReported() { return internal::Window().ReportsKeyReleases(); }
bool MagnifierAvailable() { return internal::Window().MagnifiesItself(); }

void SetAwaitingKey(bool awaiting) { internal::Window().SetAwaitingKey(awaiting); }

}  // namespace host

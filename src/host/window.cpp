// The console window's bookkeeping, shared by every backend: its handle,
// its window procedure, the grid it shows and the screen log.
#include "host/window.h"

#include <cstdio>
#include <mutex>

#include "host/backend.h"
#include "host/braille.h"
#include "host/cp1252.h"

namespace host {
namespace {

constexpr Hwnd kConsoleHandle = 1;

Hwnd gWindow = 0;
WindowProc gProc = nullptr;
GridView gView;
std::string gTitle;
WindowLook gLook;
std::unique_ptr<internal::WindowBackendImpl> gBackend;

std::string gScreenLogPath;
bool gHaveSnapshot = false;
std::uint8_t gSnapshot[kGridRows * kGridColumns];
int gSnapColumn = 0, gSnapRow = 0;

}  // namespace

namespace internal {

void SetWindowBackend(std::unique_ptr<WindowBackendImpl> backend) { gBackend = std::move(backend); }

WindowBackendImpl& Window() {
  if (!gBackend) gBackend = MakeHeadlessWindow();
  return *gBackend;
}

const GridView& CurrentGridView() { return gView; }

WindowProc WindowProcOf(Hwnd hwnd) { return hwnd == gWindow ? gProc : nullptr; }

void SetScreenLogPath(const std::string& hostPath) { gScreenLogPath = hostPath; }

void SnapshotScreen() {
  if (!gView.chars) return;
  for (int i = 0; i < kGridRows * kGridColumns; ++i) gSnapshot[i] = gView.chars[i];
  gSnapColumn = gView.cursorColumn ? *gView.cursorColumn : 0;
  gSnapRow = gView.cursorRow ? *gView.cursorRow : 0;
  gHaveSnapshot = true;
}

void WriteScreenLog() {
  if (gScreenLogPath.empty()) return;
  SnapshotScreen();
  std::FILE* f = std::fopen(gScreenLogPath.c_str(), "w");
  if (!f) return;
  for (int r = 0; r < kGridRows; ++r) {
    std::string row;
    if (gHaveSnapshot) row.assign(reinterpret_cast<const char*>(gSnapshot + r * kGridColumns), kGridColumns);
    while (!row.empty() && (row.back() == ' ' || row.back() == '\0')) row.pop_back();
    for (char& c : row)
      if (c == '\0') c = ' ';
    const std::string utf8 = Cp1252ToUtf8(row);
    std::fprintf(f, "%s\n", utf8.c_str());
  }
  std::fprintf(f, "cursor %d %d\n", gSnapColumn + 1, gSnapRow + 1);
  std::fclose(f);
  gScreenLogPath.clear();
}

}  // namespace internal

Hwnd CreateConsoleWindow(WindowProc proc, const WindowLook& look, std::string_view title) {
  if (gWindow) return gWindow;
  if (!internal::Window().Create(look, title)) return 0;
  gWindow = kConsoleHandle;
  gProc = proc;
  gTitle = std::string(title);
  gLook = look;
  if (gProc) {
    MinMaxInfo info;
    const CellMetrics cell = internal::Window().Cells();
    info.maxSize = info.maxTrackSize = PixelSize{kGridColumns * cell.width, kGridRows * cell.lineHeight};
    info.minTrackSize = PixelSize{cell.width, cell.lineHeight};
    gProc(gWindow, WM_GETMINMAXINFO, 0, reinterpret_cast<LParam>(&info));
    internal::Window().SetSizeLimits(info);
    gProc(gWindow, WM_CREATE, 0, 0);
  }
  return gWindow;
}

void DestroyConsoleWindow(Hwnd hwnd) {
  if (!gWindow || hwnd != gWindow) return;
  internal::SnapshotScreen();
  WindowProc proc = gProc;
  if (proc) proc(gWindow, WM_DESTROY, 0, 0);
  internal::Window().Destroy();
  gView = GridView{};
  gWindow = 0;
  gProc = nullptr;
}

WindowLook ConsoleWindowLook() { return gLook; }

CellMetrics ConsoleCellMetrics() { return internal::Window().Cells(); }

WindowPlacement ConsoleWindowPlacement() { return internal::Window().Placement(); }

bool BeginMagnifiedView() { return gWindow && internal::Window().BeginMagnifier(); }
void ShowMagnifiedView(int x, int y, int width, int height) {
  if (gWindow) internal::Window().Magnify(x, y, width, height);
}
void EndMagnifiedView() {
  if (gWindow) internal::Window().EndMagnifier();
}

void SetWindowProc(Hwnd hwnd, WindowProc proc) {
  if (hwnd == gWindow) gProc = proc;
}

Hwnd ConsoleWindowHandle() { return gWindow; }

void SetGridView(const GridView& view) {
  gView = view;
  internal::Window().SetGridView(view);
}

void InvalidateCells(int row, int fromColumn, int toColumnExclusive) {
  if (gWindow) internal::Window().Invalidate(row, fromColumn, toColumnExclusive);
}
void InvalidateAll() {
  if (gWindow) internal::Window().InvalidateAll();
}
void ScrollUpOneRow(bool movePicture) {
  if (gWindow) internal::Window().Scroll(movePicture);
}
void UpdateWindow() {
  if (gWindow) internal::Window().Update();
}
void ShowCaretAt(int column, int row) {
  if (!gWindow) return;
  internal::Window().ShowCaret(column, row);
  internal::BrailleCaretShown(column, row);
}
void HideCaret() {
  if (gWindow) internal::Window().HideCaret();
}

void SetWindowTitle(std::string_view cp1252Title) {
  gTitle = std::string(cp1252Title);
  if (gWindow) internal::Window().SetTitle(cp1252Title);
}
std::string WindowTitle() { return gTitle; }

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

// The console window's procedure: focus, closing, sizes, keys, the
// magnifier and the wave player's block-done notice.
#include <algorithm>

#include "console/console.h"
#include "console/console_state.h"
#include "console/magnifier.h"
#include "host/messages.h"
#include "host/window.h"

namespace console {
namespace {

// The pointer's position in a mouse message, as signed 16-bit values.
int PointerX(host::LParam lparam) { return static_cast<std::int16_t>(lparam & 0xFFFF); }
int PointerY(host::LParam lparam) { return static_cast<std::int16_t>((lparam >> 16) & 0xFFFF); }

// The window is at most the whole grid, no larger than the screen, and at
// least 16 columns by 4 rows. The sizes are of the client area: the window
// manager puts its own frame and caption around it.
void SizeLimits(host::MinMaxInfo& info) {
  const host::CellMetrics cell = host::ConsoleCellMetrics();
  const host::PixelSize screen = host::ConsoleWindowPlacement().screen;
  const host::PixelSize grid{ScreenColumns * cell.width, ScreenRows * cell.lineHeight};
  info.maxSize = info.maxTrackSize = {std::min(grid.width, screen.width), std::min(grid.height, screen.height)};
  info.minTrackSize = {16 * cell.width, 4 * cell.lineHeight};
}

}  // namespace

host::LResult ConsoleWindowProc(host::Hwnd hwnd, std::uint32_t message, host::WParam wparam,
                                host::LParam lparam) {
  auto& keys = internal::Keys();
  switch (message) {
    case host::WM_CREATE:
      internal::ResetPlanes();
      return 0;
    case host::WM_DESTROY:
      internal::ResetPlanes();
      internal::Screen().created = false;
      internal::Screen().window = 0;
      host::PostQuitMessage(0);
      return 0;
    case host::WM_SETFOCUS:
      keys.hasFocus = true;
      if (keys.waitingForKey) internal::ShowCaret();
      return 0;
    case host::WM_KILLFOCUS:
      if (keys.waitingForKey) internal::DestroyCaret();
      keys.hasFocus = false;
      return 0;
    case host::WM_CLOSE:
      if (internal::CloseTakenByProgram()) return 0;
      CloseConsoleAndExit();
    case host::WM_GETMINMAXINFO:
      if (lparam) SizeLimits(*reinterpret_cast<host::MinMaxInfo*>(lparam));
      return 0;
    case host::WM_RBUTTONDOWN:
      MagnifierButtonDown(PointerX(lparam), PointerY(lparam));
      return 0;
    case host::WM_MOUSEMOVE:
      MagnifierMove(PointerX(lparam), PointerY(lparam));
      return 0;
    case host::WM_RBUTTONUP:
      MagnifierButtonUp();
      return 0;
    case host::WM_KEYDOWN:
      TranslateKeyDown(static_cast<int>(wparam));
      return 0;
    case host::WM_SYSKEYDOWN:
      // Alt+Left and Alt+Right act as Left and Right; every other system
      // key (F10, Alt+letter, Alt+F4) gets the default processing.
      if (wparam == host::VK_LEFT || wparam == host::VK_RIGHT) {
        TranslateKeyDown(static_cast<int>(wparam));
        return 0;
      }
      break;
    case host::WM_KEYUP:
      if (TranslateKeyUp(static_cast<int>(wparam))) return 0;
      break;
    case host::WM_CHAR:
      TranslateCharacter(static_cast<std::uint8_t>(wparam));
      return 0;
    case host::MM_WOM_DONE:
      if (WaveDoneHookFn hook = WaveDoneHook()) {
        hook(hwnd, wparam, lparam);
        return 0;
      }
      break;
    default:
      break;
  }
  return host::DefWindowProc(hwnd, message, wparam, lparam);
}

}  // namespace console

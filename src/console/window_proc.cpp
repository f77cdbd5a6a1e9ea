// The console window's procedure: focus, closing, keys and the wave
// player's block-done notice.
#include "console/console.h"
#include "console/console_state.h"
#include "host/messages.h"

namespace console {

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
      CloseConsoleAndExit();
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

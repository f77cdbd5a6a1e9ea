// The console's module state, shared by its own files only.
#pragma once

#include <cstdint>

#include "console/console.h"

namespace console::internal {

struct ScreenState {
  std::uint8_t chars[ScreenRows * ScreenColumns];
  std::uint8_t attrs[ScreenRows * ScreenColumns];
  int column = 0;  // 0..80; 80 while a wrap is pending
  int row = 0;     // 0..24
  std::uint8_t attribute = 0x0F;
  bool fixedColours = false;
  bool lento = false;  // scrolls move the picture instead of repainting
  bool created = false;
  host::Hwnd window = 0;
};

struct KeyState {
  std::uint8_t queue[64];
  // Shift, Ctrl and Alt (host::kShiftDown ...) as they were when each
  // queued byte was put in, and for the byte read last.
  std::uint8_t held[64];
  std::uint8_t heldWithLastRead = 0;
  std::int32_t count = 0;
  bool waitingForKey = false;
  bool hasFocus = false;
  bool caretShown = false;
  // Said while the next key is awaited (RaiseNotice), by the handler set.
  Notice notice = Notice::kNone;
  NoticeHandlerFn noticeHandler = nullptr;
};

ScreenState& Screen();
KeyState& Keys();

// Fills both planes with blanks and the current attribute; cursor home.
void ResetPlanes();
void ShowCaret();
void DestroyCaret();
// The quit message or Ctrl+Break: the caret goes, and the program's quit
// handler gets exit code 255. Returns only when the program goes on.
void RequestQuit();
// The window is to close: true when the program's close handler took it.
bool CloseTakenByProgram();

}  // namespace console::internal

// Win32-shaped window messages, virtual-key codes and the message queue of
// the one GUI thread.
#pragma once

#include <cstdint>

namespace host {

using Hwnd = int;           // 0: no window
using WParam = std::uintptr_t;
using LParam = std::intptr_t;
using LResult = std::intptr_t;

enum : std::uint32_t {
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUIT = 0x0012,
  WM_GETMINMAXINFO = 0x0024,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_MOUSEMOVE = 0x0200,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  MM_WOM_DONE = 0x03BD,  // 957: a wave-output block is done
  WM_USER = 0x0400,
};

// Virtual-key codes the system looks at. Letters and digits are their
// upper-case ASCII codes ('A'..'Z', '0'..'9').
enum : int {
  VK_CANCEL = 0x03,  // Ctrl+Break
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,  // Alt
  VK_CAPITAL = 0x14,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70,  // VK_F1 + n - 1 is Fn, up to F12
  VK_F4 = 0x73,
  VK_F10 = 0x79,
  VK_F11 = 0x7A,
  VK_F12 = 0x7B,
};

struct Message {
  Hwnd hwnd = 0;
  std::uint32_t message = 0;
  WParam wparam = 0;
  LParam lparam = 0;
  // For key messages: the modifier keys held when the key was pressed
  // (kShiftDown | kCtrlDown | kAltDown). GetKeyState answers from this
  // once the message is dispatched.
  std::uint8_t modifiers = 0;
};

enum : std::uint8_t { kShiftDown = 1, kCtrlDown = 2, kAltDown = 4 };

using WindowProc = LResult (*)(Hwnd, std::uint32_t, WParam, LParam);

// Posts a message to the thread's queue; safe from any thread. False when
// the queue cannot take it (no window, or the host is shutting down).
bool PostMessage(Hwnd hwnd, std::uint32_t message, WParam wparam, LParam lparam);
// Posts the quit message (WM_QUIT with the exit code).
void PostQuitMessage(int exitCode);

// Takes the first message for `hwnd` (0: any window) when there is one.
// With `remove` false the message stays queued.
bool PeekMessage(Message& out, Hwnd hwnd, bool remove);
// Keyboard translation. The backends already deliver character messages
// after the key-down that makes them, so this only exists for the shape of
// the loop.
void TranslateMessage(const Message& msg);
// Calls the window procedure of the message's window; key messages first
// set the key state that GetKeyState reports.
LResult DispatchMessage(const Message& msg);
// Blocks until a message arrives for the thread. Headless, this is where a
// scripted key is delivered when a key is awaited (SetAwaitingKey).
void WaitMessage();

// The default processing: Alt+F4 (system key) becomes WM_CLOSE; WM_CLOSE
// destroys the window; everything else does nothing.
LResult DefWindowProc(Hwnd hwnd, std::uint32_t message, WParam wparam, LParam lparam);

// Negative (high bit set) while the key is down, as of the last key message
// dispatched. Knows VK_SHIFT, VK_CONTROL, VK_MENU and the key of that
// message.
short GetKeyState(int virtualKey);

}  // namespace host

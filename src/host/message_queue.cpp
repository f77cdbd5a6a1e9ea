// The thread's message queue: post, peek, dispatch, wait, and the key state.
#include <array>
#include <cstdlib>
#include <deque>
#include <mutex>

#include "host/backend.h"
#include "host/com.h"
#include "host/messages.h"
#include "host/module_state.h"
#include "host/signals.h"

namespace host {
namespace {

std::mutex gQueueMutex;
// Guarded by gQueueMutex.
struct QueueState {
  std::deque<Message> queue;
  std::array<bool, 256> keyDown{};
};
QueueState gState;

[[maybe_unused]] const bool kResetRegistered = RegisterStateReset(internal::ClearQueue);

bool IsKeyMessage(std::uint32_t m) {
  return m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP ||
         m == WM_CHAR || m == WM_SYSCHAR;
}

// A caught end signal becomes the quit message: the program ends through
// its exit path, as for any other quit.
void PostEndSignal() {
  if (TakeEndSignal() != 0) PostQuitMessage(255);
}

}  // namespace

namespace internal {
// Backends put host events into the queue through this, with modifiers.
void EnqueueMessage(const Message& msg) {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gState.queue.push_back(msg);
}
bool QueueEmpty() {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  return gState.queue.empty();
}
void ClearQueue() {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gState.queue.clear();
  gState.keyDown.fill(false);
}
}  // namespace internal

bool PostMessage(Hwnd hwnd, std::uint32_t message, WParam wparam, LParam lparam) {
  {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gState.queue.push_back(Message{hwnd, message, wparam, lparam, 0});
  }
  internal::Window().Wake();
  return true;
}

void PostQuitMessage(int exitCode) {
  PostMessage(0, WM_QUIT, static_cast<WParam>(exitCode), 0);
}

bool PeekMessage(Message& out, Hwnd hwnd, bool remove) {
  internal::Window().Poll();
  PostEndSignal();
  std::lock_guard<std::mutex> lock(gQueueMutex);
  for (auto it = gState.queue.begin(); it != gState.queue.end(); ++it) {
    // As in Win32, a filter on a window still lets WM_QUIT through.
    if (hwnd != 0 && it->hwnd != hwnd && it->message != WM_QUIT) continue;
    out = *it;
    if (remove) gState.queue.erase(it);
    return true;
  }
  return false;
}

void TranslateMessage(const Message& msg) { (void)msg; }

LResult DispatchMessage(const Message& msg) {
  if (IsKeyMessage(msg.message)) {
    gState.keyDown[VK_SHIFT] = (msg.modifiers & kShiftDown) != 0;
    gState.keyDown[VK_CONTROL] = (msg.modifiers & kCtrlDown) != 0;
    gState.keyDown[VK_MENU] = (msg.modifiers & kAltDown) != 0;
    const int vk = static_cast<int>(msg.wparam & 0xFF);
    if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) gState.keyDown[vk] = true;
    if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) gState.keyDown[vk] = false;
  }
  if (msg.hwnd == 0) {
    if (com::IsApartmentMessage(msg.message)) com::RunApartmentCalls();
    return 0;
  }
  WindowProc proc = internal::WindowProcOf(msg.hwnd);
  if (!proc) return DefWindowProc(msg.hwnd, msg.message, msg.wparam, msg.lparam);
  return proc(msg.hwnd, msg.message, msg.wparam, msg.lparam);
}

void WaitMessage() {
  PostEndSignal();
  if (!internal::QueueEmpty()) return;
  internal::Window().Wait();
}

short GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  return gState.keyDown[static_cast<std::size_t>(virtualKey)] ? static_cast<short>(-128) : 0;
}

LResult DefWindowProc(Hwnd hwnd, std::uint32_t message, WParam wparam, LParam lparam) {
  (void)lparam;
  if (message == WM_SYSKEYDOWN && wparam == static_cast<WParam>(VK_F4) &&
      GetKeyState(VK_MENU) < 0) {
    // The close is sent, not posted: the key-up of F4 that may already be
    // queued must not reach the window before it closes.
    return DispatchMessage(Message{hwnd, WM_CLOSE, 0, 0, 0});
  }
  if (message == WM_CLOSE) {
    DestroyConsoleWindow(hwnd);
    return 0;
  }
  return 0;
}

}  // namespace host

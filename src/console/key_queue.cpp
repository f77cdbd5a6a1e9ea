// The key queue: 64 bytes filled by the window procedure, read by
// ReadKeyCode, which blocks for window messages while it is empty.
#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "console/console_state.h"
#include "host/messages.h"
#include "host/module_state.h"
#include "host/window.h"

namespace console {
namespace internal {

KeyState& Keys() {
  static KeyState state;
  return state;
}

namespace {
void ResetKeys() { Keys() = KeyState{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetKeys);
}  // namespace

void ShowCaret() {
  const auto& s = Screen();
  host::ShowCaretAt(std::min(s.column, ScreenColumns - 1), s.row);
  Keys().caretShown = true;
}

void DestroyCaret() {
  if (!Keys().caretShown) return;
  host::HideCaret();
  Keys().caretShown = false;
}

}  // namespace internal

using internal::Keys;

namespace {
// Said while a key is awaited; a key typed meanwhile cuts it short, and
// no scripted key is typed until it is over.
void SayPendingNotice() {
  auto& k = Keys();
  if (k.notice == Notice::kNone || !k.noticeHandler) return;
  const Notice n = k.notice;
  k.notice = Notice::kNone;
  host::SetAwaitingKey(false);
  k.noticeHandler(n);
  host::SetAwaitingKey(true);
}
}  // namespace

void SetNoticeHandler(NoticeHandlerFn handler) { Keys().noticeHandler = handler; }
void RaiseNotice(Notice notice) { Keys().notice = notice; }

bool QueueKeyBytes(const std::uint8_t* bytes, int count) {
  auto& k = Keys();
  if (count < 0 || k.count + count > static_cast<int>(sizeof k.queue)) return false;
  std::memcpy(k.queue + k.count, bytes, static_cast<std::size_t>(count));
  // Bytes are queued while their key message is dispatched, so the key
  // state is the one that key came with.
  std::uint8_t held = 0;
  if (host::GetKeyState(host::VK_SHIFT) < 0) held |= host::kShiftDown;
  if (host::GetKeyState(host::VK_CONTROL) < 0) held |= host::kCtrlDown;
  if (host::GetKeyState(host::VK_MENU) < 0) held |= host::kAltDown;
  std::memset(k.held + k.count, held, static_cast<std::size_t>(count));
  k.count += count;
  return true;
}

std::uint8_t HeldWithLastKey() { return Keys().heldWithLastRead; }

int QueuedKeyCount() { return Keys().count; }

bool KeyPressed() {
  EnsureConsoleWindow();
  PumpMessages();
  return Keys().count > 0;
}

std::uint8_t ReadKeyCode() {
  auto& k = Keys();
  if (!KeyPressed()) {
    k.waitingForKey = true;
    host::SetAwaitingKey(true);
    if (k.hasFocus) internal::ShowCaret();
    // A message that carries no key (the wake-up posted when speech stops)
    // only ends one wait.
    do {
      SayPendingNotice();
      if (KeyPressed()) break;
      host::WaitMessage();
    } while (!KeyPressed());
    if (k.hasFocus) internal::DestroyCaret();
    host::SetAwaitingKey(false);
    k.waitingForKey = false;
  }
  const std::uint8_t code = k.queue[0];
  k.heldWithLastRead = k.held[0];
  std::memmove(k.queue, k.queue + 1, static_cast<std::size_t>(k.count - 1));
  std::memmove(k.held, k.held + 1, static_cast<std::size_t>(k.count - 1));
  --k.count;
  return code;
}

bool WaitingForKey() { return Keys().waitingForKey; }
bool HasFocus() { return Keys().hasFocus; }
void SetHasFocus(bool focus) { Keys().hasFocus = focus; }

}  // namespace console

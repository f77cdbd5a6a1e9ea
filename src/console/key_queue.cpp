// The key queue: 64 bytes filled by the window procedure, read by
// ReadKeyCode, which blocks for window messages while it is empty.
#include <algorithm>
#include <cstring>

#include "console/console.h"
#include "console/console_state.h"
#include "host/messages.h"
#include "host/window.h"

namespace console {
namespace internal {

KeyState& Keys() {
  static KeyState state;
  return state;
}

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

bool QueueKeyBytes(const std::uint8_t* bytes, int count) {
  auto& k = Keys();
  if (count < 0 || k.count + count > static_cast<int>(sizeof k.queue)) return false;
  std::memcpy(k.queue + k.count, bytes, static_cast<std::size_t>(count));
  // As of the key message being handled, which made these bytes.
  const bool shift = host::GetKeyState(host::VK_SHIFT) < 0;
  std::fill(k.shifted + k.count, k.shifted + k.count + count, shift);
  k.count += count;
  return true;
}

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
      host::WaitMessage();
    } while (!KeyPressed());
    if (k.hasFocus) internal::DestroyCaret();
    host::SetAwaitingKey(false);
    k.waitingForKey = false;
  }
  const std::uint8_t code = k.queue[0];
  k.lastShifted = k.shifted[0];
  std::memmove(k.queue, k.queue + 1, static_cast<std::size_t>(k.count - 1));
  std::memmove(k.shifted, k.shifted + 1, static_cast<std::size_t>(k.count - 1) * sizeof k.shifted[0]);
  --k.count;
  return code;
}

bool ShiftWithLastKey() { return Keys().lastShifted; }

bool WaitingForKey() { return Keys().waitingForKey; }
bool HasFocus() { return Keys().hasFocus; }
void SetHasFocus(bool focus) { Keys().hasFocus = focus; }

}  // namespace console

// Pumping the thread's window messages, and pausing.
#include "console/console.h"
#include "console/console_state.h"
#include "host/clock.h"
#include "host/messages.h"

namespace console {
namespace {

// Empties the queue without waiting: PeekMessage takes each message off, and it is translated,
// then dispatched to its window procedure. A quit message is only noted through RequestQuit, and
// the loop carries on with whatever is left.
void DispatchPending(host::Hwnd filter) {
  host::Message msg;
  while (host::PeekMessage(msg, filter, true)) {
    if (msg.message == host::WM_QUIT) {
      internal::RequestQuit();
      continue;
    }
    host::TranslateMessage(msg);
    host::DispatchMessage(msg);
  }
}

}  // namespace

void PumpMessages() { DispatchPending(0); }

void PauseMs(std::uint16_t milliseconds) {
  host::Sleep(milliseconds);
  PumpMessages();
  // Read again after the pump, since a WM_DESTROY handled there sets the window to 0.
  if (internal::Screen().window) DispatchPending(internal::Screen().window);
}

}  // namespace console

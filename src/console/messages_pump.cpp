// Pumping the thread's window messages, and pausing.
#include "console/console.h"
#include "console/console_state.h"
#include "host/clock.h"
#include "host/messages.h"

namespace console {
namespace {

constexpr int kQuitExitCode = 255;

// Whoever ends the program is the program's to choose: the console only
// says that it is to end.
QuitHandlerFn gQuitHandler = nullptr;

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

namespace internal {

void RequestQuit() {
  DestroyCaret();
  if (gQuitHandler) gQuitHandler(kQuitExitCode);
}

}  // namespace internal

void SetQuitHandler(QuitHandlerFn handler) { gQuitHandler = handler; }

void PumpMessages() { DispatchPending(0); }

void PauseMs(std::uint16_t milliseconds) {
  host::Sleep(milliseconds);
  PumpMessages();
  if (internal::Screen().window) DispatchPending(internal::Screen().window);
}

}  // namespace console

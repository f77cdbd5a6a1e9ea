// Alt+F4 closes the window before any key message queued behind it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/backend.h"
#include "host/messages.h"
#include "host/window.h"

namespace {

// Runs a quick Alt+F4 through a headless window and checks the order in which its procedure sees
// the messages. The test queues three key messages and the pump hands them to Recorder, which logs
// those it knows in gSeen and passes everything on to DefWindowProc. Nothing here queues WM_CLOSE,
// so the close has to come out of the default handling of the press.
std::vector<std::string> gSeen;

host::LResult Recorder(host::Hwnd w, std::uint32_t msg, host::WParam wp, host::LParam lp) {
  switch (msg) {
    case host::WM_SYSKEYDOWN: gSeen.push_back("syskeydown " + std::to_string(wp)); break;
    case host::WM_KEYUP: gSeen.push_back("keyup " + std::to_string(wp)); break;
    case host::WM_SYSKEYUP: gSeen.push_back("syskeyup " + std::to_string(wp)); break;
    case host::WM_CLOSE: gSeen.push_back("close"); break;
    default: break;
  }
  // Called after the logging, so a message sent from inside the default handling is listed behind
  // the one that caused it.
  return host::DefWindowProc(w, msg, wp, lp);
}

TEST(AltF4, ClosesBeforeTheKeysQueuedBehindIt) {
  host::internal::SetWindowBackend(host::internal::MakeHeadlessWindow());
  const host::Hwnd w = host::CreateConsoleWindow(Recorder, host::WindowLook{}, "t");
  ASSERT_NE(w, 0);
  // What a quick Alt+F4 leaves in the queue: the press, then both releases.
  host::internal::EnqueueMessage({w, host::WM_SYSKEYDOWN, host::VK_F4, 0, host::kAltDown});
  host::internal::EnqueueMessage({w, host::WM_KEYUP, host::VK_F4, 0, 0});
  host::internal::EnqueueMessage({w, host::WM_KEYUP, host::VK_MENU, 0, 0});
  host::Message m;
  while (host::PeekMessage(m, 0, true)) host::DispatchMessage(m);
  // Stops the test here, since the next lines index entries 0 and 1. Later entries are left open.
  ASSERT_GE(gSeen.size(), 2u);
  EXPECT_EQ(gSeen[0], "syskeydown " + std::to_string(host::VK_F4));
  EXPECT_EQ(gSeen[1], "close");
  EXPECT_EQ(host::ConsoleWindowHandle(), 0) << "the default close destroys the window";
}

}  // namespace

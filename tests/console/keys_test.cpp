// Keys: what each key press puts in the queue, the queue's limits, the
// blocking read, and the keys and messages that end the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/console.h"
#include "host/host.h"
#include "host/key_script.h"
#include "host/messages.h"

namespace {

using namespace console;

class KeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    EnsureConsoleWindow();
  }
  // Sends the messages of one key press straight to the window procedure.
  static void Press(int vk, std::uint8_t mods, int character = -1, bool system = false) {
    const host::Hwnd w = ConsoleWindow();
    host::DispatchMessage({w, system ? host::WM_SYSKEYDOWN : host::WM_KEYDOWN,
                           static_cast<host::WParam>(vk), 1, mods});
    if (character >= 0)
      host::DispatchMessage({w, system ? host::WM_SYSCHAR : host::WM_CHAR,
                             static_cast<host::WParam>(character), 1, mods});
    host::DispatchMessage({w, system ? host::WM_SYSKEYUP : host::WM_KEYUP,
                           static_cast<host::WParam>(vk), 1, mods});
  }
  static std::vector<int> Drain() {
    std::vector<int> out;
    while (QueuedKeyCount() > 0) out.push_back(ReadKeyCode());
    return out;
  }
};

// Each script is typed through the headless window and read back with
// ReadKeyCode; the Enter after it marks where its codes end.
TEST_F(KeysTest, ScriptedKeysGiveTheirCodes) {
  struct Case { const char* script; std::vector<int> codes; };
  const Case cases[] = {
      {"a", {'a'}},
      {"A", {'A'}},
      {"ç", {0xE7}},
      {"<F1>", {0, 59}},
      {"<Ctrl+F1>", {0, 94}},
      {"<F10>", {}},  // a system key
      {"<F11>", {0, 69}},
      {"<Ctrl+F12>", {0, 105}},
      {"<Shift+F2>", {0, 60}},
      {"<Insert>", {0, 82}},
      {"<Shift+Insert>", {0, 254}},
      {"<Ctrl+Insert>", {0, 255}},
      {"<Delete>", {0, 83}},
      {"<Ctrl+Delete>", {0, 83}},
      {"<Home>", {0, 71}},
      {"<Ctrl+PgUp>", {0, 132}},
      {"<Ctrl+Down>", {0, 114}},
      {"<Ctrl+Enter>", {10}},
      {"<Ctrl+Backspace>", {127}},
      {"<Backspace>", {8}},
      {"<Esc>", {27}},
      {"<Tab>", {9}},
      {"<Ctrl+B>", {2}},
      {"<Alt+x>", {}},
      {"<Alt+Left>", {0, 75}},
      {"<Alt+Right>", {0, 77}},
      {"<Ctrl+Alt+Q>", {0, 16}},
      {"<Ctrl+Alt+M>", {0, 50}},
      {"<Ctrl+Alt+1>", {0, 120}},
      {"<Ctrl+Alt+0>", {0, 129}},
      {"<Ctrl+Alt+F1>", {0, 94}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(host::AppendScriptKeys(std::string(c.script) + "<Enter>")) << c.script;
    std::vector<int> got;
    for (;;) {
      const int b = ReadKeyCode();
      if (b == 0) {
        got.push_back(0);
        got.push_back(ReadKeyCode());
        continue;
      }
      if (b == 13) break;
      got.push_back(b);
    }
    EXPECT_EQ(got, c.codes) << c.script;
  }
}

TEST_F(KeysTest, AltGrTypesTheScanCodeAndTheLayoutsCharacter) {
  // Where the layout types a character for Ctrl+Alt+Q (AltGr+Q is "@" on
  // some), the character message adds it.
  Press('Q', host::kCtrlDown | host::kAltDown, '@');
  EXPECT_EQ(Drain(), (std::vector<int>{0, 16, '@'}));
}

TEST_F(KeysTest, AFullQueueDropsWhatDoesNotFit) {
  for (int i = 0; i < 63; ++i) Press('A', 0, 'a');
  ASSERT_EQ(QueuedKeyCount(), 63);
  Press(host::VK_F1, 0);  // needs two bytes
  EXPECT_EQ(QueuedKeyCount(), 63);
  Press('Q', host::kCtrlDown | host::kAltDown);
  EXPECT_EQ(QueuedKeyCount(), 63);
  Press('B', 0, 'b');
  EXPECT_EQ(QueuedKeyCount(), 64);
  Press('C', 0, 'c');
  EXPECT_EQ(QueuedKeyCount(), 64);
  const std::vector<int> keys = Drain();
  EXPECT_EQ(keys.back(), 'b');
}

TEST_F(KeysTest, WithSixtyTwoQueuedAnExtendedKeyStillFits) {
  for (int i = 0; i < 62; ++i) Press('A', 0, 'a');
  Press(host::VK_UP, 0);
  EXPECT_EQ(QueuedKeyCount(), 64);
}

TEST_F(KeysTest, KeyPressedDoesNotTakeTheKey) {
  host::PostMessage(ConsoleWindow(), host::WM_CHAR, 'k', 0);
  EXPECT_TRUE(KeyPressed());
  EXPECT_TRUE(KeyPressed());
  EXPECT_EQ(ReadKeyCode(), 'k');
  EXPECT_FALSE(KeyPressed());
}

TEST_F(KeysTest, AMessageWithoutAKeyOnlyEndsOneWait) {
  host::PostMessage(ConsoleWindow(), 1123, 0, 0);
  host::AppendScriptKeys("z");
  EXPECT_EQ(ReadKeyCode(), 'z');
  EXPECT_FALSE(WaitingForKey());
}

TEST_F(KeysTest, TheCaretShowsOnlyWhileAKeyIsAwaitedWithFocus) {
  host::DispatchMessage({ConsoleWindow(), host::WM_SETFOCUS, 0, 0, 0});
  EXPECT_TRUE(HasFocus());
  EXPECT_FALSE(WaitingForKey());
  host::DispatchMessage({ConsoleWindow(), host::WM_KILLFOCUS, 0, 0, 0});
  EXPECT_FALSE(HasFocus());
}

TEST_F(KeysTest, TheBlockDoneNoticeGoesToTheHook) {
  static host::LParam seen = 0;
  SetWaveDoneHook([](host::Hwnd, host::WParam, host::LParam header) { seen = header; });
  host::DispatchMessage({ConsoleWindow(), host::MM_WOM_DONE, 7, 1234, 0});
  EXPECT_EQ(seen, 1234);
  SetWaveDoneHook(nullptr);
  host::DispatchMessage({ConsoleWindow(), host::MM_WOM_DONE, 7, 99, 0});
  EXPECT_EQ(seen, 1234);
}

TEST_F(KeysTest, CtrlAltF11TurnsTheChordKeyboardOnAndF12Off) {
  const host::Hwnd w = ConsoleWindow();
  Press(host::VK_F11, host::kCtrlDown | host::kAltDown);
  // F and D held together, then let go: dots 1 and 2 are "b". The letters'
  // own character messages type nothing.
  host::DispatchMessage({w, host::WM_KEYDOWN, 'F', 1, 0});
  host::DispatchMessage({w, host::WM_CHAR, 'f', 1, 0});
  host::DispatchMessage({w, host::WM_KEYDOWN, 'D', 1, 0});
  host::DispatchMessage({w, host::WM_CHAR, 'd', 1, 0});
  host::DispatchMessage({w, host::WM_KEYUP, 'F', 1, 0});
  host::DispatchMessage({w, host::WM_KEYUP, 'D', 1, 0});
  Press(host::VK_UP, 0);  // other keys go on as before
  EXPECT_EQ(Drain(), (std::vector<int>{'b', 0, 72}));
  Press(host::VK_F12, host::kCtrlDown | host::kAltDown);
  Press('F', 0, 'f');
  EXPECT_EQ(Drain(), (std::vector<int>{'f'}));
}

using KeysDeathTest = KeysTest;

TEST_F(KeysDeathTest, AltF4ClosesTheWindowAndEndsTheProgram) {
  EXPECT_EXIT(
      {
        host::AppendScriptKeys("ab<Alt+F4>");
        for (;;) ReadKeyCode();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(KeysDeathTest, TheCloseCarriesTheExitCodeSetLast) {
  EXPECT_EXIT(
      {
        SetExitCode(3);
        CloseConsoleAndExit();
      },
      ::testing::ExitedWithCode(3), "");
}

std::vector<int> gQuits;  // the exit codes the program's quit handler was given

// The quit message and Ctrl+Break ask the program to end with 255; the
// program's handler decides how. Without one the program goes on.
TEST_F(KeysTest, TheQuitMessageAndCtrlBreakGoToTheProgramsHandlerWith255) {
  gQuits.clear();
  SetQuitHandler([](int exitCode) { gQuits.push_back(exitCode); });
  host::PostQuitMessage(0);
  host::PostMessage(ConsoleWindow(), host::WM_CHAR, 'a', 0);
  PumpMessages();
  EXPECT_EQ(gQuits, (std::vector<int>{255}));
  EXPECT_EQ(Drain(), (std::vector<int>{'a'}));  // what came after the quit is still dispatched
  Press(host::VK_CANCEL, host::kCtrlDown);
  EXPECT_EQ(gQuits, (std::vector<int>{255, 255}));
  EXPECT_EQ(Drain(), (std::vector<int>{}));  // Ctrl+Break queues no key
  SetQuitHandler(nullptr);
  host::PostQuitMessage(0);
  PumpMessages();
  Press(host::VK_CANCEL, host::kCtrlDown);
  EXPECT_EQ(gQuits.size(), 2u);
}

TEST_F(KeysDeathTest, AQuitHandlerThatEndsTheProgramEndsItWithTheCode) {
  EXPECT_EXIT(
      {
        SetQuitHandler([](int exitCode) { std::exit(exitCode); });
        host::PostQuitMessage(0);
        PumpMessages();
      },
      ::testing::ExitedWithCode(255), "");
}

TEST_F(KeysDeathTest, TheEndOfTheScriptClosesTheWindow) {
  EXPECT_EXIT(
      {
        host::AppendScriptKeys("a");
        ReadKeyCode();
        ReadKeyCode();
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace

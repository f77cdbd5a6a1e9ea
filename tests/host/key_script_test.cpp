// The headless key script: what each piece of text presses.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "host/backend.h"
#include "host/key_script.h"
#include "host/messages.h"

namespace {

using host::ScriptKey;

// Each row is parsed alone and must give exactly one key, so a piece that fell into two keys fails
// on the size before its fields are compared. Outside angle brackets a character stands for
// itself, and "<<" is the way to write a single "<", since a lone one opens a key name.
TEST(KeyScript, EachPieceIsOneKey) {
  // A vk of 0 means no virtual key belongs to the piece, as for "ç". The character is a
  // Windows-1252 code, so "€" is 0x80, and -1 means the key types nothing, as for "<F12>".
  struct Case { const char* script; int vk; std::uint8_t mods; int character; };
  // Ctrl turns a letter into its control character: 'a' & 0x1F is 1, and "\\" (0x5C) gives 28.
  // Ctrl with Alt gives a letter no character at all.
  const Case cases[] = {
      {"a", 'A', 0, 'a'},
      {"Z", 'Z', host::kShiftDown, 'Z'},
      {"7", '7', 0, '7'},
      {" ", host::VK_SPACE, 0, ' '},
      {"ç", 0, 0, 0xE7},
      {"€", 0, 0, 0x80},
      {"<<", 0, 0, '<'},
      {">", 0, 0, '>'},
      {"<Enter>", host::VK_RETURN, 0, 13},
      {"<esc>", host::VK_ESCAPE, 0, 27},
      {"<F12>", host::VK_F12, 0, -1},
      {"<Ctrl+F5>", host::VK_F1 + 4, host::kCtrlDown, -1},
      {"<Shift+Right>", host::VK_RIGHT, host::kShiftDown, -1},
      {"<Ctrl+Alt+F9>", host::VK_F1 + 8, host::kCtrlDown | host::kAltDown, -1},
      {"<Ctrl+Alt+Q>", 'Q', host::kCtrlDown | host::kAltDown, -1},
      {"<Ctrl+a>", 'A', host::kCtrlDown, 1},
      {"<Ctrl+Enter>", host::VK_RETURN, host::kCtrlDown, 10},
      {"<Ctrl+Backspace>", host::VK_BACK, host::kCtrlDown, 127},
      {"<Alt+x>", 'X', host::kAltDown, 'x'},
      {"<Shift+a>", 'A', host::kShiftDown, 'A'},
      {"<Ctrl++>", 0, host::kCtrlDown, -1},
      {"\\", 0xDC, 0, '\\'},
      {"<Ctrl+\\>", 0xDC, host::kCtrlDown, 28},
      {"<Q>", 'Q', 0, 'q'},  // a key name, not a capital
  };
  for (const Case& c : cases) {
    std::string error;
    const auto keys = host::ParseKeyScript(c.script, &error);
    // This and the size check stop the test, because the lines after them dereference the result
    // and read its first key.
    ASSERT_TRUE(keys) << c.script << ": " << error;
    ASSERT_EQ(keys->size(), 1u) << c.script;
    const ScriptKey& k = (*keys)[0];
    EXPECT_EQ(k.virtualKey, c.vk) << c.script;
    EXPECT_EQ(k.modifiers, c.mods) << c.script;
    EXPECT_EQ(k.character, c.character) << c.script;
  }
}

TEST(KeyScript, LineEndsOnlyLayTheScriptOut) {
  // The keys are a, b, Enter and c. Neither "\n" nor "\r\n" adds one, so Enter is at index 2 and c
  // at index 3. A caller that wants no message may pass null.
  const auto keys = host::ParseKeyScript("ab\n<Enter>\r\nc", nullptr);
  ASSERT_TRUE(keys);
  ASSERT_EQ(keys->size(), 4u);
  EXPECT_EQ((*keys)[2].virtualKey, host::VK_RETURN);
  EXPECT_EQ((*keys)[3].character, 'c');
}

TEST(KeyScript, MalformedScriptsSayWhere) {
  // The last three are encoding cases: a lead byte alone, two of the three bytes of "€", and a
  // well-formed character that Windows-1252 does not have.
  for (const char* bad : {"<Enter", "<>", "<F13>", "<F0>", "<Hyper+A>", "<Nada>", "ok<Fx1>", "\xC3",
                          "\xE2\x82", "\xF0\x9F\x98\x80"}) {
    std::string error;
    EXPECT_FALSE(host::ParseKeyScript(bad, &error)) << bad;
    EXPECT_NE(error.find("byte"), std::string::npos) << bad;
  }
}

}  // namespace

namespace {

// A script may come through a pipe (quiled --keys <(...)), not only a file.
TEST(KeyScriptLoading, ReadsFromAPipe) {
  const std::string fifo = ::testing::TempDir() + "keys-fifo-" + std::to_string(::getpid());
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a pipe for writing waits until someone opens it for reading, so the writer needs its
  // own thread; on this one it would wait forever before the load began.
  std::thread writer([&] {
    std::FILE* f = std::fopen(fifo.c_str(), "w");
    std::fputs("ab<Enter>", f);
    std::fclose(f);
  });
  std::string error;
  // A failure here must not leave the test: destroying a thread that was not joined ends the
  // process.
  EXPECT_TRUE(host::internal::LoadKeyScript(fifo, &error)) << error;
  writer.join();
  ::unlink(fifo.c_str());
  EXPECT_TRUE(host::internal::ScriptGiven());
  EXPECT_EQ(host::PendingScriptKeys(), 3u);
}

TEST(KeyScriptLoading, AMissingScriptSaysSo) {
  std::string error;
  EXPECT_FALSE(host::internal::LoadKeyScript("/nonexistent/keys", &error));
  EXPECT_NE(error.find("/nonexistent/keys"), std::string::npos);
}

}  // namespace

// What the editor reads for the bytes a terminal sends: decoded, turned
// into window messages by the translation the SDL window uses, and queued
// as KeyCodes by the window procedure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/braille_keyboard.h"
#include "console/console.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/sdl_keys.h"
#include "host/term_input.h"

namespace {

using namespace console;

// Checks the key codes that come out when raw terminal bytes go through the whole input path.
// CodesOf decodes the bytes into events, has a Translator turn these into window messages,
// dispatches them to the console window and then empties the key queue. The Translator is new for
// each call, so no key state held in it carries over to the next case. The console window must
// exist first, and the queue must be empty, or older keys would show up in the result.
std::vector<int> CodesOf(const std::string& bytes, bool kitty = false) {
  host::term::DecodeOptions o;
  o.kittyEvents = kitty;
  const host::term::Decoded d = host::term::DecodeInput(bytes, true, o);
  std::vector<host::Message> messages;
  host::sdlkeys::Translator t;
  t.Translate(d.events, ConsoleWindow(), messages);
  for (const host::Message& m : messages) host::DispatchMessage(m);
  std::vector<int> out;
  while (QueuedKeyCount() > 0) out.push_back(ReadKeyCode());
  return out;
}

class TerminalKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    EnsureConsoleWindow();
    while (QueuedKeyCount() > 0) ReadKeyCode();
  }
  // Braille mode outlives a test, and left on it would make letter keys act as chord dots in the
  // next one.
  void TearDown() override { SetBrailleMode(0); }
};

TEST_F(TerminalKeys, GiveTheCodesOfTheWindow) {
  struct Case { const char* name; std::string bytes; std::vector<int> codes; };
  const Case cases[] = {
      {"letter", "a", {'a'}},
      {"capital", "A", {'A'}},
      {"accented", "\xC3\xA7\xC3\xA3", {0xE7, 0xE3}},
      {"euro", "\xE2\x82\xAC", {0x80}},
      {"outside_cp1252", "\xE2\x86\x92", {'?'}},
      {"enter", "\r", {13}},
      {"ctrl_enter", "\n", {10}},
      {"backspace", "\x7f", {8}},
      {"ctrl_backspace", "\b", {127}},
      {"esc", "\x1b", {27}},
      {"tab", "\t", {9}},
      {"ctrl_y", "\x19", {25}},
      {"f1", "\x1bOP", {0, 59}},
      {"ctrl_f1", "\x1b[1;5P", {0, 94}},
      {"shift_f2", "\x1b[1;2Q", {0, 60}},
      {"f10_is_a_system_key", "\x1b[21~", {}},
      {"f12", "\x1b[24~", {0, 70}},
      {"ctrl_f12", "\x1b[24;5~", {0, 105}},
      {"linux_f3", "\x1b[[C", {0, 61}},
      {"shift_insert", "\x1b[2;2~", {0, 254}},
      {"ctrl_insert", "\x1b[2;5~", {0, 255}},
      {"ctrl_page_up", "\x1b[5;5~", {0, 132}},
      {"shift_right", "\x1b[1;2C", {0, 77}},
      {"ctrl_left", "\x1b[1;5D", {0, 115}},
      {"alt_left_acts_as_left", "\x1b[1;3D", {0, 75}},
      {"alt_letter_types_nothing", "\x1bx", {}},
      {"ctrl_alt_q", "\x1b\x11", {0, 16}},
      {"ctrl_alt_f9", "\x1b[20;7~", {0, 102}},
      {"kitty_ctrl_alt_digit", "\x1b[49;7u", {0, 120}},
  };
  // A case name that starts with "k" turns the kitty events on, so the first letter of a new
  // case's name matters.
  for (const Case& c : cases) EXPECT_EQ(CodesOf(c.bytes, c.name[0] == 'k'), c.codes) << c.name;
}

// The chord keyboard needs releases: kitty's reports give them, so F and D
// pressed together and let go type "b".
TEST_F(TerminalKeys, BrailleChordsFromKittyReleases) {
  SetBrailleMode(1);
  // The codes 102 and 100 are "f" and "d", and the ending 1:3 marks a release. The letter comes
  // from the chord, not from the two presses.
  EXPECT_EQ(CodesOf("\x1b[102u\x1b[100u\x1b[102;1:3u\x1b[100;1:3u", true), std::vector<int>{'b'});
  // Code 32 is the space bar; held with F, which is dot 1, it gives code 1 instead of "a".
  EXPECT_EQ(CodesOf("\x1b[32u\x1b[102u\x1b[102;1:3u\x1b[32;1:3u", true), std::vector<int>{1});
}

}  // namespace

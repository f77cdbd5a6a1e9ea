// The Linux console's raw key codes with a small keymap of the Brazilian
// kind: letters, Caps Lock, AltGr, the dead tilde and acute, the keypad,
// releases, and the console switch on Alt+F-keys.
#include "host/vt_keys.h"

#include <gtest/gtest.h>
#include <linux/keyboard.h>

#include <string>

#include "host/messages.h"

namespace host::vt {
namespace {

// Key codes of the fixture.
constexpr char kQ = 16, kE = 18, kA = 30, kD = 32, kF = 33, kCedilla = 39, kTildeKey = 40, kAcuteKey = 26,
               kSpace = 57, kShift = 42, kCtrl = 29, kAlt = 56, kAltGr = 100, kCaps = 58, kF1 = 59, kF2 = 60,
               kF11 = 87, kKeypad1 = 79, kKeypad7 = 71, kNumLock = 69;

// Packs a symbol with its type in the high byte and its value in the low one: KT_LETTER is 11, so
// q (0x71) becomes 0x0B71. A value outside 0 to 255 would run into the type.
std::uint16_t Sym(int type, int value) { return static_cast<std::uint16_t>((type << 8) | value); }

// The first index of levels is the shift state, 0 plain, 1 Shift and 2 AltGr; the second is the
// key code.
Keymap BrazilianKeymap() {
  Keymap k;
  auto letter = [&](char code, char c) {
    k.levels[0][static_cast<int>(code)] = Sym(KT_LETTER, c);
    k.levels[1][static_cast<int>(code)] = Sym(KT_LETTER, c - 32);
  };
  letter(kQ, 'q');
  letter(kE, 'e');
  letter(kA, 'a');
  letter(kD, 'd');
  letter(kF, 'f');
  // These go in as ints, not through letter: where char is signed, 0xE7 would turn negative and
  // its sign bits would overwrite the type in Sym.
  k.levels[0][static_cast<int>(kCedilla)] = Sym(KT_LETTER, 0xE7);
  k.levels[1][static_cast<int>(kCedilla)] = Sym(KT_LETTER, 0xC7);
  k.levels[0][static_cast<int>(kSpace)] = Sym(KT_LATIN, ' ');
  k.levels[1][static_cast<int>(kSpace)] = Sym(KT_LATIN, ' ');
  k.levels[0][static_cast<int>(kTildeKey)] = Sym(KT_DEAD, 3);  // ~
  k.levels[1][static_cast<int>(kTildeKey)] = Sym(KT_DEAD, 2);  // ^
  k.levels[0][static_cast<int>(kAcuteKey)] = Sym(KT_DEAD, 1);  // ´
  k.levels[2][static_cast<int>(kQ)] = Sym(KT_LATIN, '/');
  // Gives 0xD0AC, whose high byte lies far above the KT_ types used here; the same XOR brings back
  // 0x20AC.
  k.levels[2][static_cast<int>(kE)] = static_cast<std::uint16_t>(0x20AC ^ 0xF000);  // € as Unicode
  // Each entry is the mark, the base letter and the composed character. Small and capital letters
  // need their own entries, and a pair that is missing, such as ~ with d, types both characters:
  // "~d".
  k.accents = {{'~', 'a', 0xE3}, {'\'', 'a', 0xE1}, {'\'', 'e', 0xE9}, {'^', 'e', 0xEA}, {'^', 'E', 0xCA}};
  return k;
}

std::string Name(int vk) {
  if (vk == VK_SHIFT) return "Shift";
  if (vk == VK_CONTROL) return "Ctrl";
  if (vk == VK_MENU) return "Alt";
  if (vk == VK_HOME) return "Home";
  if (vk == VK_SPACE) return "Space";
  if (vk >= VK_F1 && vk <= VK_F12) return "F" + std::to_string(vk - VK_F1 + 1);
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, static_cast<char>(vk));
  return std::to_string(vk);
}

std::string Describe(const std::vector<sdlkeys::KeyEvent>& events) {
  std::string out;
  for (const sdlkeys::KeyEvent& e : events) {
    if (!out.empty()) out += " ";
    if (e.kind == sdlkeys::KeyEvent::kText) {
      out += "\"" + e.text + "\"";
    } else if (e.kind == sdlkeys::KeyEvent::kUp) {
      out += "^" + Name(e.virtualKey);
    } else {
      // A modifier's own press already counts itself, so Shift alone reads "Shift+Shift"; AltGr
      // counts as Ctrl and Alt together.
      if (e.modifiers & kCtrlDown) out += "Ctrl+";
      if (e.modifiers & kAltDown) out += "Alt+";
      if (e.modifiers & kShiftDown) out += "Shift+";
      out += Name(e.virtualKey) + (e.repeat ? "*" : "");
    }
  }
  return out;
}

// A release is the key code with the top bit set: kA is 0x1E, so its release is 0x9E.
std::string Up(char code) { return std::string(1, static_cast<char>(code | 0x80)); }

struct Case {
  const char* name;
  std::string bytes;
  std::string events;
  int switchTo = 0;
  Locks locks = {};
};

TEST(VtKeys, RawKeyCodesBecomeKeyEvents) {
  const std::string a = std::string(1, kA) + Up(kA);
  // Each byte string begins with a std::string, so + appends key codes; two bare chars would be
  // added as numbers. In long_code a zero byte announces a code spread over the next two bytes;
  // read singly, 0x10 would come out as kQ (16). In repeat, the second press with no release
  // between marks A as held.
  const Case cases[] = {
      {"letter", a, "A \"a\" ^A"},
      {"shift", std::string(1, kShift) + a + Up(kShift), "Shift+Shift Shift+A \"A\" ^A ^Shift"},
      {"repeat", std::string(2, kA) + Up(kA), "A \"a\" A* \"a\" ^A"},
      {"caps_lock", std::string(1, kCaps) + Up(kCaps) + a + kCedilla, "20 ^20 A \"A\" ^A 186 \"\xC3\x87\""},
      {"caps_lock_at_start", a, "A \"A\" ^A", 0, Locks{true, false}},
      {"ctrl_letter", std::string(1, kCtrl) + a + Up(kCtrl), "Ctrl+Ctrl Ctrl+A ^A ^Ctrl"},
      {"ctrl_f1", std::string(1, kCtrl) + kF1 + Up(kF1), "Ctrl+Ctrl Ctrl+F1 ^F1"},
      {"f11", std::string(1, kF11), "F11"},
      {"altgr_q", std::string(1, kAltGr) + kQ, "Ctrl+Alt+Alt Ctrl+Alt+Q \"/\""},
      {"altgr_unicode", std::string(1, kAltGr) + kE, "Ctrl+Alt+Alt Ctrl+Alt+E \"\xE2\x82\xAC\""},
      {"alt_letter", std::string(1, kAlt) + kF, "Alt+Alt Alt+F \"f\""},
      {"dead_tilde", std::string(1, kTildeKey) + Up(kTildeKey) + a, "222 ^222 A \"\xC3\xA3\" ^A"},
      {"dead_circumflex", std::string(1, kShift) + kTildeKey + kE, "Shift+Shift Shift+222 Shift+E \"\xC3\x8A\""},
      {"dead_acute_e", std::string(1, kAcuteKey) + kE, "219 E \"\xC3\xA9\""},
      {"dead_then_space", std::string(1, kTildeKey) + kSpace, "222 Space \"~\""},
      {"dead_then_other", std::string(1, kTildeKey) + kD, "222 D \"~d\""},
      {"keypad_moves", std::string(1, kKeypad7), "Home"},
      {"keypad_digits", std::string(1, kNumLock) + kKeypad1, "144 97 \"1\"", 0, Locks{false, false}},
      {"release_before_press", Up(kA) + kF, "F \"f\""},
      {"long_code", std::string("\x00\x81\x10", 3) + kF, "F \"f\""},
      {"alt_f2_switches", std::string(1, kAlt) + kF2 + Up(kF2) + Up(kAlt), "Alt+Alt ^Alt", 2},
      {"ctrl_alt_f2_is_a_key", std::string(1, kCtrl) + kAlt + kF2, "Ctrl+Ctrl Ctrl+Alt+Alt Ctrl+Alt+F2", 0},
  };
  for (const Case& c : cases) {
    // Held keys, locks and a waiting accent carry over between calls, and several cases end with a
    // key still down, so each case gets a fresh reader.
    KeyReader reader(BrazilianKeymap(), c.locks);
    std::vector<sdlkeys::KeyEvent> events;
    // Checked once after the last byte, so Feed must leave an earlier result alone:
    // alt_f2_switches gets its 2 on the second byte, and two releases follow.
    int switchTo = 0;
    // Byte by byte, as a slow read would hand them over.
    for (char b : c.bytes) reader.Feed(std::string_view(&b, 1), events, switchTo);
    EXPECT_EQ(Describe(events), c.events) << c.name;
    EXPECT_EQ(switchTo, c.switchTo) << c.name;
  }
}

TEST(VtKeys, AfterAConsoleSwitchNoKeyIsHeld) {
  KeyReader reader(BrazilianKeymap(), Locks{});
  std::vector<sdlkeys::KeyEvent> events;
  int switchTo = 0;
  // Braces list the two codes; parentheses would make 56 copies of kF2. Neither key is released,
  // so the reader still holds Alt.
  reader.Feed(std::string{kAlt, kF2}, events, switchTo);
  EXPECT_EQ(switchTo, 2);
  // Without this call the F below would read "Alt+F", as in the alt_letter case.
  reader.ForgetHeldKeys();
  // Feed appends, so the press of Alt would otherwise still stand in front.
  events.clear();
  // Alt was let go on the other console: F alone is a plain letter.
  reader.Feed(std::string{kF}, events, switchTo);
  EXPECT_EQ(Describe(events), "F \"f\"");
}

}  // namespace
}  // namespace host::vt

namespace host::vt {
namespace {

// The console does not follow the locks in raw key mode: the reader keeps
// them, and the backend lights them from there.
TEST(VtKeys, LockKeysTurnTheirLocksOverOncePerPress) {
  KeyReader reader(BrazilianKeymap(), Locks{false, true});
  std::vector<sdlkeys::KeyEvent> events;
  int switchTo = 0;
  // Turning the lock over on both presses would leave Caps off again and fail the next check.
  reader.Feed(std::string{kCaps, kCaps} + Up(kCaps), events, switchTo);  // held: one press
  EXPECT_TRUE(reader.locks().caps);
  // The release above ended the hold, so this new press turns Caps off; Num, on from the start,
  // goes off with its single press.
  reader.Feed(std::string{kNumLock} + Up(kNumLock) + kCaps + Up(kCaps), events, switchTo);
  EXPECT_FALSE(reader.locks().caps);
  EXPECT_FALSE(reader.locks().num);
}

}  // namespace
}  // namespace host::vt

// Key and text events from the desktop become the messages Windows sends.
#include "host/sdl_keys.h"

#include <gtest/gtest.h>

#include "host/sdl_text.h"

namespace host::sdlkeys {
namespace {

constexpr std::uint8_t S = kShiftDown, C = kCtrlDown, A = kAltDown;

// A press. Unless a base is given, a letter's base character is its lower case ('A' + 32 is 'a')
// and any other key has 0; the translator compares this with the text that follows to tell Alt
// from AltGr.
KeyEvent Down(int vk, std::uint8_t mods = 0, char32_t base = 0) {
  KeyEvent e;
  e.virtualKey = vk;
  e.modifiers = mods;
  e.baseCharacter = base ? base : (vk >= 'A' && vk <= 'Z' ? static_cast<char32_t>(vk + 32) : 0);
  return e;
}
// A release carries the same fields as the press, so only the kind differs.
KeyEvent Up(int vk, std::uint8_t mods = 0) {
  KeyEvent e = Down(vk, mods);
  e.kind = KeyEvent::kUp;
  return e;
}
// Text arrives as an event of its own after the press and has no virtual key, just the characters
// in UTF-8.
KeyEvent Text(const char* utf8, std::uint8_t mods = 0) {
  KeyEvent e;
  e.kind = KeyEvent::kText;
  e.text = utf8;
  e.modifiers = mods;
  return e;
}
// Marks a press made with the right Alt key alone, which may be Alt or AltGr; the text that
// follows decides. On Q, "/" differs from the base 'q', so it was AltGr and the messages carry
// Ctrl and Alt. On X, "x" is the key's own letter, or "X" with Shift, so it was plain Alt. With no
// text it is Alt too.
KeyEvent RightAlt(KeyEvent e) {
  e.modifiers |= A;
  e.rightAltOnly = true;
  return e;
}

// What is compared of a message. The lparam is left out here and has its own test below.
struct Expected {
  std::uint32_t message;
  WParam wparam;
  std::uint8_t modifiers;
};

struct Case {
  const char* name;
  std::vector<KeyEvent> events;
  std::vector<Expected> messages;
};

// GoogleTest finds this by its name and argument type, and prints the case's name in place of its
// raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Translation : public ::testing::TestWithParam<Case> {};

TEST_P(Translation, DeliversWhatWindowsWould) {
  const Case& c = GetParam();
  // A new translator for each case keeps one case's keys from affecting the next. All events go in
  // a single call, so a press can be judged together with the text after it.
  Translator t;
  std::vector<Message> out;
  t.Translate(c.events, 1, out);
  // The loop indexes both lists by the same number, so a difference in length has to stop the test
  // first.
  ASSERT_EQ(out.size(), c.messages.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(out[i].hwnd, 1);
    EXPECT_EQ(out[i].message, c.messages[i].message);
    EXPECT_EQ(out[i].wparam, c.messages[i].wparam);
    EXPECT_EQ(out[i].modifiers, c.messages[i].modifiers);
  }
}

// The rules behind the rows: Alt without Ctrl makes the messages system ones, Ctrl with Alt does
// not, and F10 is a system key even alone. Enter, Esc, Tab, Backspace and Ctrl with a letter get
// their WM_CHAR from the press itself: Ctrl+Z gives 'Z' - 64 = 26. Text under Ctrl is dropped, as
// for Ctrl+1, except that Ctrl+Alt text that differs from the key's base character is typed: "€"
// on E is, "q" on Q is not. The release of Alt arrives with no modifier left and is still a system
// message.
INSTANTIATE_TEST_SUITE_P(
    Keys, Translation,
    ::testing::Values(
        Case{"letter_then_its_text", {Down('A'), Text("a"), Up('A')},
             {{WM_KEYDOWN, 'A', 0}, {WM_CHAR, 'a', 0}, {WM_KEYUP, 'A', 0}}},
        Case{"ctrl_letter_makes_control_character", {Down('A', C)}, {{WM_KEYDOWN, 'A', C}, {WM_CHAR, 1, C}}},
        Case{"ctrl_z", {Down('Z', C | S)}, {{WM_KEYDOWN, 'Z', C | S}, {WM_CHAR, 26, C | S}}},
        Case{"ctrl_digit_types_nothing", {Down('1', C), Text("1", C)}, {{WM_KEYDOWN, '1', C}}},
        Case{"enter", {Down(VK_RETURN)}, {{WM_KEYDOWN, VK_RETURN, 0}, {WM_CHAR, 13, 0}}},
        Case{"ctrl_enter", {Down(VK_RETURN, C)}, {{WM_KEYDOWN, VK_RETURN, C}, {WM_CHAR, 10, C}}},
        Case{"backspace", {Down(VK_BACK)}, {{WM_KEYDOWN, VK_BACK, 0}, {WM_CHAR, 8, 0}}},
        Case{"ctrl_backspace", {Down(VK_BACK, C)}, {{WM_KEYDOWN, VK_BACK, C}, {WM_CHAR, 127, C}}},
        Case{"esc_and_shift_tab", {Down(VK_ESCAPE), Down(VK_TAB, S)},
             {{WM_KEYDOWN, VK_ESCAPE, 0}, {WM_CHAR, 27, 0}, {WM_KEYDOWN, VK_TAB, S}, {WM_CHAR, 9, S}}},
        Case{"ctrl_space", {Down(VK_SPACE, C), Text(" ", C)}, {{WM_KEYDOWN, VK_SPACE, C}, {WM_CHAR, 32, C}}},
        Case{"extended_key_has_no_character", {Down(VK_F1), Down(VK_INSERT, S)},
             {{WM_KEYDOWN, VK_F1, 0}, {WM_KEYDOWN, VK_INSERT, S}}},
        Case{"f10_is_a_system_key", {Down(VK_F10), Up(VK_F10)}, {{WM_SYSKEYDOWN, VK_F10, 0}, {WM_SYSKEYUP, VK_F10, 0}}},
        Case{"alt_letter_is_a_system_key", {Down('X', A), Text("x", A), Up('X', A)},
             {{WM_SYSKEYDOWN, 'X', A}, {WM_SYSCHAR, 'x', A}, {WM_SYSKEYUP, 'X', A}}},
        Case{"alt_enter", {Down(VK_RETURN, A)}, {{WM_SYSKEYDOWN, VK_RETURN, A}, {WM_SYSCHAR, 13, A}}},
        Case{"alt_left_and_alt_f4", {Down(VK_LEFT, A), Down(VK_F4, A)},
             {{WM_SYSKEYDOWN, VK_LEFT, A}, {WM_SYSKEYDOWN, VK_F4, A}}},
        Case{"releasing_alt", {Down(VK_MENU, A), Up(VK_MENU)}, {{WM_SYSKEYDOWN, VK_MENU, A}, {WM_SYSKEYUP, VK_MENU, 0}}},
        Case{"ctrl_alt_letter_is_a_key_down", {Down('Q', C | A)}, {{WM_KEYDOWN, 'Q', C | A}}},
        Case{"ctrl_alt_letter_with_its_own_text_types_nothing",
             {Down('Q', C | A, 'q'), Text("q", C | A), Down('W', 0, 'w'), Text("w")},
             {{WM_KEYDOWN, 'Q', C | A}, {WM_KEYDOWN, 'W', 0}, {WM_CHAR, 'w', 0}}},
        Case{"altgr_level_three_types_its_character", {Down('E', C | A, 'e'), Text("€", C | A)},
             {{WM_KEYDOWN, 'E', C | A}, {WM_CHAR, 0x80, C | A}}},
        Case{"altgr_types_its_character", {RightAlt(Down('Q')), Text("/", A)},
             {{WM_KEYDOWN, 'Q', C | A}, {WM_CHAR, '/', C | A}}},
        Case{"right_alt_typing_the_key_itself_is_alt", {RightAlt(Down('X')), Text("x", A)},
             {{WM_SYSKEYDOWN, 'X', A}, {WM_SYSCHAR, 'x', A}}},
        Case{"right_alt_with_shift_same_letter_is_alt", {RightAlt(Down('X', S)), Text("X", S | A)},
             {{WM_SYSKEYDOWN, 'X', S | A}, {WM_SYSCHAR, 'X', S | A}}},
        Case{"right_alt_without_text", {RightAlt(Down(VK_LEFT))}, {{WM_SYSKEYDOWN, VK_LEFT, A}}},
        Case{"altgr_text_does_not_leak_to_next_text", {RightAlt(Down('Q')), Text("/", A), Down('E'), Text("e")},
             {{WM_KEYDOWN, 'Q', C | A}, {WM_CHAR, '/', C | A}, {WM_KEYDOWN, 'E', 0}, {WM_CHAR, 'e', 0}}},
        Case{"text_without_key_down", {Text("ç"), Text("ã")}, {{WM_CHAR, 0xE7, 0}, {WM_CHAR, 0xE3, 0}}},
        Case{"dead_key_composition", {Down('E'), Text("é")}, {{WM_KEYDOWN, 'E', 0}, {WM_CHAR, 0xE9, 0}}},
        Case{"several_characters_in_one_text", {Text("€ç")}, {{WM_CHAR, 0x80, 0}, {WM_CHAR, 0xE7, 0}}},
        Case{"character_outside_windows_1252", {Text("→")}, {{WM_CHAR, '?', 0}}},
        // "\\" on the US key above Enter (VK_OEM_5) or on the ABNT2 key
        // left of Z (VK_OEM_102): Ctrl+\\ is 28 from either; the ABNT2
        // key where the US one has "\\" types "]" and makes nothing.
        Case{"ctrl_backslash_us", {Down(0xDC, C, U'\\'), Text("\\", C)}, {{WM_KEYDOWN, 0xDC, C}, {WM_CHAR, 28, C}}},
        Case{"ctrl_backslash_abnt2", {Down(0xE2, C, U'\\')}, {{WM_KEYDOWN, 0xE2, C}, {WM_CHAR, 28, C}}},
        Case{"ctrl_bracket_on_the_us_backslash_key", {Down(0xDC, C, U']')}, {{WM_KEYDOWN, 0xDC, C}}},
        Case{"backslash_alone_is_text", {Down(0xE2, 0, U'\\'), Text("\\")}, {{WM_KEYDOWN, 0xE2, 0}, {WM_CHAR, '\\', 0}}},
        Case{"key_without_virtual_key_gives_only_text", {Down(0), Text("º"), Up(0)}, {{WM_CHAR, 0xBA, 0}}}),
    [](const ::testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

TEST(KeyTranslation, RepeatAndReleaseBitsOfLParam) {
  Translator t;
  std::vector<Message> out;
  // The desktop marks a key held down with this flag; apart from it the event equals the first
  // press.
  KeyEvent held = Down(VK_RIGHT);
  held.repeat = true;
  t.Translate({Down(VK_RIGHT), held, Up(VK_RIGHT), Down('X', A)}, 1, out);
  ASSERT_EQ(out.size(), 4u);
  // The low bits hold the repeat count, which is 1 for each message, even for a key held down.
  EXPECT_EQ(out[0].lparam, 1);
  // Bit 30 says the key was already down before this message, which is how a program tells a
  // repeat from a first press.
  EXPECT_EQ(out[1].lparam, 1 | (LParam{1} << 30));
  // A release sets bit 31, for the key going up, and bit 30, as it was down before: 0x80000000 +
  // 0x40000000 + 1 is 0xC0000001.
  EXPECT_EQ(out[2].lparam, static_cast<LParam>(0xC0000001u));
  // Bit 29 says that Alt was held during the press.
  EXPECT_EQ(out[3].lparam, 1 | (LParam{1} << 29));
}

// The two directions do not mirror each other: only text going out has its line ends changed.
// Coming in, a character that cannot be kept gives one "?" however many bytes it had, so the three
// bytes of "→" give one, as does the single stray byte 0xFF.
TEST(DesktopText, ClipboardAndTitleConversions) {
  // Out: Windows-1252 to UTF-8 with CR LF as LF; a lone CR stays.
  EXPECT_EQ(sdltext::ToDesktop("Ol\xE1\r\n\x80\rx\r"), "Olá\n€\rx\r");
  // In: characters the code page lacks and malformed bytes become "?";
  // line ends come as they are.
  EXPECT_EQ(sdltext::FromDesktop("ação→\n\xFFz"), "a\xE7\xE3o?\n?z");
  EXPECT_EQ(sdltext::FromDesktop(""), "");
}

}  // namespace
}  // namespace host::sdlkeys

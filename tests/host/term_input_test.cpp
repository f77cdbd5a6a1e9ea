// The terminal input decoder: bytes as terminals send them, and the key
// events they stand for, one row per case.
#include "host/term_input.h"

#include <gtest/gtest.h>

#include <string>

#include "host/messages.h"

namespace host::term {
namespace {

// Events written compactly: a press is its modifiers and key ("Ctrl+Up",
// "*" after it for a repeat), a release "^Key", a text its characters in
// quotes. Keys without a virtual key are "0".
std::string KeyName(int vk) {
  // The table is searched before the ranges below, and a code that neither covers comes out in
  // decimal, which is how virtual key 0 reads as "0".
  struct Name { int vk; const char* name; };
  static const Name kNames[] = {
      {VK_UP, "Up"}, {VK_DOWN, "Down"}, {VK_LEFT, "Left"}, {VK_RIGHT, "Right"}, {VK_HOME, "Home"},
      {VK_END, "End"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"}, {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
      {VK_RETURN, "Enter"}, {VK_TAB, "Tab"}, {VK_BACK, "Back"}, {VK_ESCAPE, "Esc"}, {VK_SPACE, "Space"},
      {VK_SHIFT, "ShiftKey"}, {VK_CONTROL, "CtrlKey"}, {VK_MENU, "AltKey"}, {0xDC, "Oem5"},
      {0xDD, "Oem6"}, {0xBD, "OemMinus"}};
  for (const Name& n : kNames)
    if (n.vk == vk) return n.name;
  // VK_F1 to VK_F12 are consecutive, so the offset gives the number: VK_F5 is 0x74, and 0x74 -
  // 0x70 + 1 is 5.
  if (vk >= VK_F1 && vk <= VK_F12) return "F" + std::to_string(vk - VK_F1 + 1);
  if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) return std::string(1, static_cast<char>(vk));
  return std::to_string(vk);
}

// Flattens a decoding into one line for an exact string comparison. Key events come first and
// terminal answers after them, whatever their order in the bytes, so a case that mixes the two
// must list its answers last. Input that yields nothing gives the empty string.
std::string Describe(const Decoded& d) {
  std::string out;
  auto add = [&](const std::string& s) { out += (out.empty() ? "" : " ") + s; };
  for (const sdlkeys::KeyEvent& e : d.events) {
    if (e.kind == sdlkeys::KeyEvent::kText) {
      add("\"" + e.text + "\"");
    } else if (e.kind == sdlkeys::KeyEvent::kUp) {
      // Modifiers of a release or a text are left out, so a Ctrl+A reads "Ctrl+A ^A".
      add("^" + KeyName(e.virtualKey));
    } else {
      std::string s;
      // The prefixes keep this order however the input encodes them; expected strings must follow
      // it, as in "Ctrl+Alt+Shift+F12".
      if (e.modifiers & kCtrlDown) s += "Ctrl+";
      if (e.modifiers & kAltDown) s += "Alt+";
      if (e.modifiers & kShiftDown) s += "Shift+";
      add(s + KeyName(e.virtualKey) + (e.repeat ? "*" : ""));
    }
  }
  for (const Reply& r : d.replies) {
    if (r.kind == Reply::kKittyFlags) add("kitty=" + std::to_string(r.value));
    if (r.kind == Reply::kDeviceAttributes) add("attributes");
    if (r.kind == Reply::kClipboard) add("clipboard=" + r.text);
    // Button, v for pressed or ^ for released, then column and row counted from 0: ESC [ < 2 ; 10
    // ; 5 M reads "mouse2v@9,4".
    if (r.kind == Reply::kMouse)
      add("mouse" + std::to_string(r.value) + (r.pressed ? "v" : "^") + "@" + std::to_string(r.column) + "," +
          std::to_string(r.row));
  }
  return out;
}

struct Case {
  const char* name;
  // A std::string can hold a zero byte, which the ctrl_space case needs; it gives the length
  // explicitly, since a plain literal would end at the zero.
  std::string bytes;
  std::string events;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing parameter would be printed as the raw bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LegacyTerminal : public ::testing::TestWithParam<Case> {};

TEST_P(LegacyTerminal, Decodes) {
  // Passing true says that no more bytes are coming, so an unfinished sequence is settled at once:
  // a lone ESC becomes the Esc key. With false it would be left waiting, as the test of cut
  // sequences checks.
  const Decoded d = DecodeInput(GetParam().bytes, true, DecodeOptions{});
  EXPECT_EQ(Describe(d), GetParam().events);
  // Input that yields no event must be used up too, or a caller that keeps the unconsumed bytes
  // would meet it again.
  EXPECT_EQ(d.consumed, GetParam().bytes.size());
}

// These terminals report no releases, so a press with a virtual key is expected with a made-up
// release behind it, while key 0 gets none. The modifier parameter is 1 plus the sum of Shift 1,
// Alt 2 and Ctrl 4: in ESC [ 24 ; 8 ~ the 8 leaves 7, all three. In a mouse report Shift adds 4 to
// the button, so 4 is button 0, while 34 (motion) and 64 (wheel) give nothing. A lone E7 is not
// valid UTF-8 and is read as a single-byte character, typed as C3 A7.
INSTANTIATE_TEST_SUITE_P(
    Keys, LegacyTerminal,
    ::testing::Values(
        // Characters: letters and digits have their keys, others only type.
        Case{"letter", "a", "A \"a\" ^A"}, Case{"capital", "A", "Shift+A \"A\" ^A"},
        Case{"digit", "7", "7 \"7\" ^7"}, Case{"blank", " ", "Space \" \" ^Space"},
        Case{"punctuation", ";", "0 \";\""}, Case{"utf8_accented", "\xC3\xA7", "0 \"\xC3\xA7\""},
        Case{"utf8_capital_accented", "\xC3\x83", "0 \"\xC3\x83\""},
        Case{"euro", "\xE2\x82\xAC", "0 \"\xE2\x82\xAC\""},
        Case{"eight_bit_terminal", "\xE7", "0 \"\xC3\xA7\""},
        Case{"several", "ab", "A \"a\" ^A B \"b\" ^B"},
        // Control characters.
        Case{"enter", "\r", "Enter ^Enter"}, Case{"ctrl_enter", "\n", "Ctrl+Enter ^Enter"},
        Case{"tab", "\t", "Tab ^Tab"}, Case{"shift_tab", "\x1b[Z", "Shift+Tab ^Tab"},
        Case{"backspace_del", "\x7f", "Back ^Back"}, Case{"ctrl_backspace_bs", "\b", "Ctrl+Back ^Back"},
        Case{"ctrl_letter", "\x01", "Ctrl+A ^A"}, Case{"ctrl_z", "\x1a", "Ctrl+Z ^Z"},
        Case{"ctrl_space", std::string(1, '\0'), "Ctrl+Space ^Space"},
        Case{"ctrl_backslash", "\x1c", "Ctrl+Oem5 ^Oem5"},
        Case{"lone_esc", "\x1b", "Esc ^Esc"}, Case{"esc_twice", "\x1b\x1b", "Esc ^Esc Esc ^Esc"},
        // Alt as an ESC prefix.
        Case{"alt_letter", "\x1bx", "Alt+X \"x\" ^X"}, Case{"ctrl_alt_letter", "\x1b\x11", "Ctrl+Alt+Q ^Q"},
        Case{"alt_backspace", "\x1b\x7f", "Alt+Back ^Back"}, Case{"alt_up_prefix", "\x1b\x1b[A", "Alt+Up ^Up"},
        Case{"alt_accented", "\x1b\xC3\xA1", "Alt+0 \"\xC3\xA1\""},
        // xterm: cursor keys plain, in application mode, with modifiers.
        Case{"up", "\x1b[A", "Up ^Up"}, Case{"down_ss3", "\x1bOB", "Down ^Down"},
        Case{"ctrl_right", "\x1b[1;5C", "Ctrl+Right ^Right"}, Case{"shift_left", "\x1b[1;2D", "Shift+Left ^Left"},
        Case{"alt_left", "\x1b[1;3D", "Alt+Left ^Left"}, Case{"meta_is_alt", "\x1b[1;9D", "Left ^Left"},
        Case{"home_xterm", "\x1b[H", "Home ^Home"}, Case{"end_ss3", "\x1bOF", "End ^End"},
        Case{"shift_home", "\x1b[1;2H", "Shift+Home ^Home"},
        Case{"insert", "\x1b[2~", "Ins ^Ins"}, Case{"shift_insert", "\x1b[2;2~", "Shift+Ins ^Ins"},
        Case{"ctrl_insert", "\x1b[2;5~", "Ctrl+Ins ^Ins"}, Case{"delete", "\x1b[3~", "Del ^Del"},
        Case{"page_up", "\x1b[5~", "PgUp ^PgUp"}, Case{"ctrl_page_down", "\x1b[6;5~", "Ctrl+PgDn ^PgDn"},
        // Function keys, every encoding.
        Case{"f1_ss3", "\x1bOP", "F1 ^F1"}, Case{"f4_ss3", "\x1bOS", "F4 ^F4"},
        Case{"ctrl_f1", "\x1b[1;5P", "Ctrl+F1 ^F1"}, Case{"shift_f3_csi", "\x1b[1;2R", "Shift+F3 ^F3"},
        Case{"f1_vt", "\x1b[11~", "F1 ^F1"}, Case{"f5", "\x1b[15~", "F5 ^F5"},
        Case{"ctrl_f5", "\x1b[15;5~", "Ctrl+F5 ^F5"}, Case{"f6", "\x1b[17~", "F6 ^F6"},
        Case{"f10", "\x1b[21~", "F10 ^F10"}, Case{"f11", "\x1b[23~", "F11 ^F11"},
        Case{"ctrl_alt_f9", "\x1b[20;7~", "Ctrl+Alt+F9 ^F9"},
        Case{"ctrl_shift_alt_f12", "\x1b[24;8~", "Ctrl+Alt+Shift+F12 ^F12"},
        Case{"ss3_with_modifier", "\x1bO5P", "Ctrl+F1 ^F1"},
        // The Linux console's own codes.
        Case{"linux_f1", "\x1b[[A", "F1 ^F1"}, Case{"linux_f5", "\x1b[[E", "F5 ^F5"},
        Case{"linux_home", "\x1b[1~", "Home ^Home"}, Case{"linux_end", "\x1b[4~", "End ^End"},
        Case{"linux_shift_f3", "\x1b[25~", "Shift+F3 ^F3"}, Case{"linux_shift_f10", "\x1b[34~", "Shift+F10 ^F10"},
        Case{"rxvt_home", "\x1b[7~", "Home ^Home"},
        // xterm's modifyOtherKeys, as tmux's extended keys send them.
        Case{"modify_other_ctrl_tab", "\x1b[27;5;9~", "Ctrl+Tab ^Tab"},
        Case{"modify_other_ctrl_shift_a", "\x1b[27;6;65~", "Ctrl+Shift+A \"A\" ^A"},
        // Terminal answers are not keys.
        Case{"kitty_answer", "\x1b[?1u", "kitty=1"}, Case{"attributes", "\x1b[?62;22c", "attributes"},
        Case{"clipboard_bel", "\x1b]52;c;YWJj\a", "clipboard=YWJj"},
        Case{"clipboard_st", "\x1b]52;c;w6c=\x1b\\", "clipboard=w6c="},
        Case{"title_answer_ignored", "\x1b]l title\x1b\\a", "A \"a\" ^A"},
        Case{"unknown_csi_ignored", "\x1b[200~x", "X \"x\" ^X"},
        Case{"right_button", "\x1b[<2;10;5M\x1b[<2;10;5m", "mouse2v@9,4 mouse2^@9,4"},
        Case{"left_button_with_shift", "\x1b[<4;1;1M", "mouse0v@0,0"},
        Case{"wheel_and_motion_ignored", "\x1b[<64;3;3M\x1b[<34;3;3M", ""},
        // Broken input never stops the decoder.
        Case{"csi_broken_by_control", "\x1b[1\x03", "Ctrl+C ^C"},
        Case{"esc_bracket_alone", "\x1b[", "Alt+0 \"[\""}, Case{"esc_o_alone", "\x1bO", "Alt+Shift+O \"O\" ^O"},
        Case{"c1_control_ignored", "\xC2\x85", ""}));

TEST(TerminalInput, WaitsForTheRestOfACutSequence) {
  const DecodeOptions o;
  // consumed counts the bytes used up before the cut: 0 when the input starts with the unfinished
  // sequence, 1 when one whole character stands ahead of it.
  struct Cut { const char* name; std::string bytes; std::size_t consumed; };
  for (const Cut& c : {Cut{"esc", "\x1b", 0}, Cut{"csi", "a\x1b[1;5", 1}, Cut{"ss3", "\x1bO", 0},
                       Cut{"utf8", "b\xC3", 1}, Cut{"utf8_three", "\xE2\x82", 0}, Cut{"linux", "\x1b[[", 0},
                       Cut{"osc", "\x1b]52;c;YW", 0}}) {
    // Passing false says that more bytes may follow. Of a ESC [ 1 ; 5 just the a is taken; the
    // bytes from ESC on have to be handed in again together with what arrives later.
    EXPECT_EQ(DecodeInput(c.bytes, false, o).consumed, c.consumed) << c.name;
  }
  // The rest arrives: the whole key.
  EXPECT_EQ(Describe(DecodeInput("\x1b[1;5A", false, o)), "Ctrl+Up ^Up");
  // A byte that cannot continue UTF-8 is not waited for.
  EXPECT_EQ(DecodeInput("\xC3x", false, o).consumed, 2u);
}

TEST(TerminalInput, EraseCharacterDecidesWhichBackspaceIsCtrl) {
  DecodeOptions o;
  // Back is the key that sends the terminal's erase character, Ctrl+Back the one that sends the
  // other of BS and DEL. The default options take DEL as erase, as the legacy cases show; this
  // turns the pair round.
  o.eraseIsDel = false;
  EXPECT_EQ(Describe(DecodeInput("\b", true, o)), "Back ^Back");
  EXPECT_EQ(Describe(DecodeInput("\x7f", true, o)), "Ctrl+Back ^Back");
}

class KittyTerminal : public ::testing::TestWithParam<Case> {};

TEST_P(KittyTerminal, Decodes) {
  DecodeOptions o;
  // With this set the terminal's own reports decide about releases: ESC [ 15 ; 5 ~ gives "Ctrl+F5"
  // alone, where the legacy cases also expect "^F5".
  o.kittyEvents = true;
  const Decoded d = DecodeInput(GetParam().bytes, true, o);
  EXPECT_EQ(Describe(d), GetParam().events);
  EXPECT_EQ(d.consumed, GetParam().bytes.size());
}

// A key report reads ESC [ key : shifted key ; modifiers : event ; text u, where event 2 is a
// repeat, 3 a release, and 1 or none a press. So 102 ; 1 : 3 is f without modifiers, let go: "^F".
// A text in the report wins over the key: 97 with text 227 types ã from the A key. Without one, a
// plain or shifted letter types its own character, but with Ctrl or Alt it types nothing, unlike
// the legacy Alt+X.
INSTANTIATE_TEST_SUITE_P(
    Keys, KittyTerminal,
    ::testing::Values(
        // Presses, repeats and releases as reported; no release made up.
        Case{"press_with_text", "\x1b[102;1;102u", "F \"f\""}, Case{"press_without_text", "\x1b[102u", "F \"f\""},
        Case{"repeat", "\x1b[102;1:2;102u", "F* \"f\""}, Case{"release", "\x1b[102;1:3u", "^F"},
        Case{"shifted", "\x1b[97:65;2;65u", "Shift+A \"A\""}, Case{"shift_no_text", "\x1b[97;2u", "Shift+A \"A\""},
        Case{"ctrl_letter", "\x1b[99;5u", "Ctrl+C"}, Case{"ctrl_alt_letter", "\x1b[113;7u", "Ctrl+Alt+Q"},
        Case{"alt_letter", "\x1b[120;3u", "Alt+X"}, Case{"space_release", "\x1b[32;1:3u", "^Space"},
        Case{"accented", "\x1b[231;1;231u", "0 \"\xC3\xA7\""},
        Case{"text_of_a_dead_key_sequence", "\x1b[97;1;227u", "A \"\xC3\xA3\""},
        Case{"enter", "\x1b[13u", "Enter"}, Case{"esc", "\x1b[27u", "Esc"}, Case{"backspace", "\x1b[127u", "Back"},
        Case{"ctrl_backspace", "\x1b[127;5u", "Ctrl+Back"}, Case{"tab_release", "\x1b[9;1:3u", "^Tab"},
        Case{"keypad_digit", "\x1b[57400u", "1 \"1\""}, Case{"keypad_enter", "\x1b[57414u", "Enter"},
        Case{"left_shift_press", "\x1b[57441;2u", "Shift+ShiftKey"},
        Case{"right_ctrl_release", "\x1b[57448;1:3u", "^CtrlKey"},
        Case{"caps_lock_ignored", "\x1b[57358u", ""},
        // The function and cursor keys keep their legacy forms, with events.
        Case{"f1", "\x1b[P", "F1"}, Case{"f1_release", "\x1b[1;1:3P", "^F1"}, Case{"ctrl_f5", "\x1b[15;5~", "Ctrl+F5"},
        Case{"f3", "\x1b[13~", "F3"}, Case{"up_release", "\x1b[1;1:3A", "^Up"},
        Case{"ctrl_alt_f11", "\x1b[23;7~", "Ctrl+Alt+F11"},
        // A plain byte still comes from a key without a sequence.
        Case{"plain_byte", "a", "A \"a\" ^A"}));

}  // namespace
}  // namespace host::term

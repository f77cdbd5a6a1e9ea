// SDL scancodes and key symbols to Windows virtual-key codes.
#include "host/sdl_keymap.h"

namespace host::sdlkeys {
namespace {

// Virtual keys the system does not name in messages.h.
constexpr int
  kVkClear = 0x0C, kVkPause = 0x13, kVkSnapshot = 0x2C, kVkLeftWin = 0x5B, kVkRightWin = 0x5C,
  kVkApps = 0x5D, kVkNumpad0 = 0x60, kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSubtract = 0x6D,
  kVkDecimal = 0x6E, kVkDivide = 0x6F, kVkNumLock = 0x90, kVkScroll = 0x91, kVkOem1 = 0xBA,
  kVkOemPlus = 0xBB, kVkOemComma = 0xBC, kVkOemMinus = 0xBD, kVkOemPeriod = 0xBE, kVkOem2 = 0xBF,
  kVkOem3 = 0xC0, kVkAbntC1 = 0xC1, kVkOem4 = 0xDB, kVkOem5 = 0xDC, kVkOem6 = 0xDD, kVkOem7 = 0xDE,
  kVkOem102 = 0xE2;

// Pairs a physical key position with its virtual key, so the rows below hold whatever the layout
// prints on the key.
struct ScanVk {
  SDL_Scancode scancode;
  int vk;
};

// VirtualKeyOf searches this last, so it holds only keys that its range checks leave over. Both
// sides of Shift, Ctrl and Alt share one code, while the two GUI keys stay apart. Keypad Enter
// gives the same code as the main one.
constexpr ScanVk kFixedKeys[] = {
    {SDL_SCANCODE_RETURN, VK_RETURN}, {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, VK_BACK}, {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_SPACE, VK_SPACE}, {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},
    {SDL_SCANCODE_PRINTSCREEN, kVkSnapshot}, {SDL_SCANCODE_SCROLLLOCK, kVkScroll},
    {SDL_SCANCODE_INSERT, VK_INSERT}, {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR}, {SDL_SCANCODE_DELETE, VK_DELETE},
    {SDL_SCANCODE_END, VK_END}, {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_RIGHT, VK_RIGHT}, {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_DOWN, VK_DOWN}, {SDL_SCANCODE_UP, VK_UP},
    {SDL_SCANCODE_NUMLOCKCLEAR, kVkNumLock}, {SDL_SCANCODE_KP_DIVIDE, kVkDivide},
    {SDL_SCANCODE_KP_MULTIPLY, kVkMultiply}, {SDL_SCANCODE_KP_MINUS, kVkSubtract},
    {SDL_SCANCODE_KP_PLUS, kVkAdd}, {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_APPLICATION, kVkApps}, {SDL_SCANCODE_LCTRL, VK_CONTROL},
    {SDL_SCANCODE_RCTRL, VK_CONTROL}, {SDL_SCANCODE_LSHIFT, VK_SHIFT},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT}, {SDL_SCANCODE_LALT, VK_MENU},
    {SDL_SCANCODE_RALT, VK_MENU}, {SDL_SCANCODE_LGUI, kVkLeftWin},
    {SDL_SCANCODE_RGUI, kVkRightWin}, {SDL_SCANCODE_SEMICOLON, kVkOem1},
    {SDL_SCANCODE_EQUALS, kVkOemPlus}, {SDL_SCANCODE_COMMA, kVkOemComma},
    {SDL_SCANCODE_MINUS, kVkOemMinus}, {SDL_SCANCODE_PERIOD, kVkOemPeriod},
    {SDL_SCANCODE_SLASH, kVkOem2}, {SDL_SCANCODE_GRAVE, kVkOem3},
    {SDL_SCANCODE_LEFTBRACKET, kVkOem4}, {SDL_SCANCODE_BACKSLASH, kVkOem5},
    {SDL_SCANCODE_RIGHTBRACKET, kVkOem6}, {SDL_SCANCODE_APOSTROPHE, kVkOem7},
    {SDL_SCANCODE_NONUSBACKSLASH, kVkOem102}, {SDL_SCANCODE_INTERNATIONAL1, kVkAbntC1},
};

// The keypad's digits and point: numbers with Num Lock on, else the
// movement keys printed on them.
int KeypadVk(SDL_Scancode sc, bool numLock) {
  // Indexed by the digit on the key: 0 is Insert, 7 is Home, and 5 gives kVkClear.
  constexpr int kMoves[10] = {VK_INSERT, VK_END, VK_DOWN, VK_NEXT, VK_LEFT,
                              kVkClear,  VK_RIGHT, VK_HOME, VK_UP, VK_PRIOR};
  if (sc == SDL_SCANCODE_KP_PERIOD) return numLock ? kVkDecimal : VK_DELETE;
  // SDL numbers the keypad 1 to 9 and then 0, so 0 needs its own case: the subtraction would make
  // it 10, past the end of kMoves. Keypad 7 gives 7, hence 0x67 with Num Lock on and VK_HOME with
  // it off.
  const int digit = sc == SDL_SCANCODE_KP_0 ? 0 : sc - SDL_SCANCODE_KP_1 + 1;
  return numLock ? kVkNumpad0 + digit : kMoves[digit];
}

}  // namespace

int VirtualKeyOf(const SDL_Keysym& key) {
  const SDL_Scancode sc = key.scancode;
  // Letters follow the layout, as Windows' do; a layout without Latin
  // letters keeps the key's position.
  if (key.sym >= 'a' && key.sym <= 'z') return static_cast<int>(key.sym - 'a' + 'A');
  // Reached only when the symbol is not a to z: on a Cyrillic layout the key in the Q position
  // still gives 'Q', so shortcuts keep working.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return 'A' + (sc - SDL_SCANCODE_A);
  // The top row's digits are digits on every layout.
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
  // SDL places 0 after 9, so the sum above would turn it into ':'.
  if (sc == SDL_SCANCODE_0) return '0';
  // F13 and up lie elsewhere among SDL's scancodes and end as 0.
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return VK_F1 + (sc - SDL_SCANCODE_F1);
  if ((sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_0) || sc == SDL_SCANCODE_KP_PERIOD)
    return KeypadVk(sc, (key.mod & KMOD_NUM) != 0);
  // Ctrl+Pause is Break, which Windows reports as VK_CANCEL.
  if (sc == SDL_SCANCODE_PAUSE) return (key.mod & KMOD_CTRL) ? VK_CANCEL : kVkPause;
  for (const ScanVk& k : kFixedKeys)
    if (k.scancode == sc) return k.vk;
  // With 0, Translator sends no key-down or key-up message, though text the key types still goes
  // through.
  return 0;
}

// Each KMOD mask covers the left and right key, so the sides are lost here; FromSdl keeps the
// right Alt case in rightAltOnly.
std::uint8_t ModifiersOf(Uint16 mod) {
  std::uint8_t m = 0;
  if (mod & KMOD_SHIFT) m |= kShiftDown;
  if (mod & KMOD_CTRL) m |= kCtrlDown;
  if (mod & KMOD_ALT) m |= kAltDown;
  if (mod & KMOD_MODE) m |= kCtrlDown | kAltDown;  // AltGr reported as such
  return m;
}

// On false, `out` and `lastModifiers` are left untouched. Key-ups update `lastModifiers` too, so
// text after a released Ctrl no longer carries it.
bool FromSdl(const SDL_Event& event, std::uint8_t& lastModifiers, KeyEvent& out) {
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) {
    const SDL_Keysym& k = event.key.keysym;
    out = KeyEvent{};
    out.kind = event.type == SDL_KEYDOWN ? KeyEvent::kDown : KeyEvent::kUp;
    out.virtualKey = VirtualKeyOf(k);
    out.modifiers = ModifiersOf(k.mod);
    out.rightAltOnly = (k.mod & KMOD_RALT) && !(k.mod & KMOD_LALT);
    out.repeat = event.key.repeat != 0;
    // Keys without a character have symbols with bit 30 set, far above 0x10FFFF, and Enter, Tab
    // and Esc lie below 32. Delete is 127 and has to be named. For these baseCharacter stays 0.
    if (k.sym >= 32 && k.sym < 0x110000 && k.sym != SDLK_DELETE) out.baseCharacter = static_cast<char32_t>(k.sym);
    lastModifiers = out.modifiers;
    return true;
  }
  if (event.type == SDL_TEXTINPUT) {
    out = KeyEvent{};
    out.kind = KeyEvent::kText;
    out.modifiers = lastModifiers;
    out.text = event.text.text;
    return true;
  }
  return false;
}

}  // namespace host::sdlkeys

// Raw console key codes to key events, with the console's keymap.
#include "host/vt_keys.h"

#include <linux/kd.h>
#include <linux/keyboard.h>
#include <sys/ioctl.h>

#include <string>

#include "host/cp1252.h"
#include "host/messages.h"

namespace host::vt {
namespace {

// Linux key codes the reader looks at.
enum : int {
  kLeftCtrl = 29, kLeftShift = 42, kRightShift = 54, kLeftAlt = 56, kCapsLock = 58, kF1 = 59,
  kF10 = 68, kNumLock = 69, kKeypad7 = 71, kKeypadPoint = 83, kF11 = 87, kF12 = 88,
  kRightCtrl = 97, kRightAlt = 100,
};

// Virtual keys the system does not name in messages.h.
enum : int {
  kVkClear = 0x0C, kVkPause = 0x13, kVkSnapshot = 0x2C, kVkLeftWin = 0x5B, kVkRightWin = 0x5C,
  kVkApps = 0x5D, kVkNumpad0 = 0x60, kVkMultiply = 0x6A, kVkAdd = 0x6B, kVkSubtract = 0x6D,
  kVkDecimal = 0x6E, kVkDivide = 0x6F, kVkNumLock = 0x90, kVkScroll = 0x91, kVkOem1 = 0xBA,
  kVkOemPlus = 0xBB, kVkOemComma = 0xBC, kVkOemMinus = 0xBD, kVkOemPeriod = 0xBE, kVkOem2 = 0xBF,
  kVkOem3 = 0xC0, kVkAbntC1 = 0xC1, kVkAbntC2 = 0xC2, kVkOem4 = 0xDB, kVkOem5 = 0xDC,
  kVkOem6 = 0xDD, kVkOem7 = 0xDE, kVkOem102 = 0xE2,
};

// The virtual key of each key code (the PC keyboard's positions; letters
// follow the keymap instead).
constexpr int kVirtualKeys[kKeyCodes] = {
    0, VK_ESCAPE, '1', '2', '3', '4', '5', '6', '7', '8', '9', '0', kVkOemMinus, kVkOemPlus, VK_BACK,
    VK_TAB, 'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P', kVkOem4, kVkOem6, VK_RETURN,
    VK_CONTROL, 'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L', kVkOem1, kVkOem7, kVkOem3, VK_SHIFT,
    kVkOem5, 'Z', 'X', 'C', 'V', 'B', 'N', 'M', kVkOemComma, kVkOemPeriod, kVkOem2, VK_SHIFT,
    kVkMultiply, VK_MENU, VK_SPACE, VK_CAPITAL, VK_F1, VK_F1 + 1, VK_F1 + 2, VK_F1 + 3, VK_F1 + 4,
    VK_F1 + 5, VK_F1 + 6, VK_F1 + 7, VK_F1 + 8, VK_F10, kVkNumLock, kVkScroll,
    // 71..83: the keypad, filled in by KeypadKey
    0, 0, 0, kVkSubtract, 0, 0, 0, kVkAdd, 0, 0, 0, 0, 0,
    0, 0, kVkOem102, VK_F11, VK_F12, kVkAbntC1, 0, 0, 0, 0, 0, 0,
    VK_RETURN, VK_CONTROL, kVkDivide, kVkSnapshot, VK_MENU, 0, VK_HOME, VK_UP, VK_PRIOR, VK_LEFT,
    VK_RIGHT, VK_END, VK_DOWN, VK_NEXT, VK_INSERT, VK_DELETE, 0, 0, 0, 0, 0, 0, 0, kVkPause, 0,
    kVkAbntC2, 0, 0, 0, kVkLeftWin, kVkRightWin, kVkApps};
static_assert(kVirtualKeys[kF11] == VK_F11 && kVirtualKeys[111] == VK_DELETE && kVirtualKeys[127] == kVkApps);

// The characters of the dead keys K_DGRAVE .. K_DCEDIL.
constexpr char32_t kDeadCharacters[] = {'`', '\'', '^', '~', '"', ','};

constexpr int kTypeCount = 15;  // keysym types; a larger "type" is a Unicode character

// The keypad: digits with Num Lock, else the keys printed beside them.
int KeypadKey(int code, bool numLock, char32_t& character) {
  constexpr int kDigits[13] = {7, 8, 9, -1, 4, 5, 6, -1, 1, 2, 3, 0, -2};
  constexpr int kMoves[13] = {VK_HOME, VK_UP, VK_PRIOR, 0, VK_LEFT, kVkClear, VK_RIGHT, 0,
                              VK_END, VK_DOWN, VK_NEXT, VK_INSERT, VK_DELETE};
  const int i = code - kKeypad7;
  if (kDigits[i] == -1) return kVirtualKeys[code];
  if (!numLock) return kMoves[i];
  if (kDigits[i] == -2) {
    character = '.';
    return kVkDecimal;
  }
  character = static_cast<char32_t>('0' + kDigits[i]);
  return kVkNumpad0 + kDigits[i];
}

std::string Utf8Of(char32_t cp) {
  const int b = Cp1252FromCodePoint(cp);
  // Characters of Windows-1252 go through the code page's own converter;
  // others are kept as their UTF-8 and come out as "?".
  if (b >= 0) {
    const char one = static_cast<char>(b);
    return Cp1252ToUtf8(std::string_view(&one, 1));
  }
  return "?";
}

}  // namespace

bool LoadKeymap(int fd, Keymap& out) {
  int mode = 0;
  if (::ioctl(fd, KDGKBMODE, &mode) != 0) return false;
  for (int level = 0; level < 4; ++level) {
    for (int code = 0; code < kKeyCodes; ++code) {
      kbentry e{};
      e.kb_table = static_cast<unsigned char>(level);
      e.kb_index = static_cast<unsigned char>(code);
      out.levels[level][code] = ::ioctl(fd, KDGKBENT, &e) == 0 ? e.kb_value : 0;
    }
  }
  kbdiacrsuc accents{};
  if (::ioctl(fd, KDGKBDIACRUC, &accents) == 0) {
    for (unsigned i = 0; i < accents.kb_cnt && i < 256; ++i)
      out.accents.push_back(Keymap::Accent{accents.kbdiacruc[i].diacr, accents.kbdiacruc[i].base,
                                           accents.kbdiacruc[i].result});
  }
  return true;
}

void ShowLocks(int fd, Locks locks) {
  const int leds = (locks.caps ? LED_CAP : 0) | (locks.num ? LED_NUM : 0);
  ::ioctl(fd, KDSETLED, leds);
}

Locks ReadLocks(int fd) {
  char leds = 0;
  Locks l;
  if (::ioctl(fd, KDGKBLED, &leds) == 0) {
    l.caps = (leds & LED_CAP) != 0;
    l.num = (leds & LED_NUM) != 0;
  }
  return l;
}

char32_t KeyReader::CharacterOf(int code, bool shift, bool altGr, bool& dead) const {
  dead = false;
  const int level = (shift ? 1 : 0) | (altGr ? 2 : 0);
  std::uint16_t v = keymap_.levels[level][code];
  int type = v >> 8;
  if (type == KT_LETTER && locks_.caps) {
    // Caps Lock turns a letter's level over.
    const std::uint16_t other = keymap_.levels[level ^ 1][code];
    if ((other >> 8) == KT_LETTER) v = other;
  }
  type = v >> 8;
  const int value = v & 0xFF;
  if (type >= kTypeCount) return static_cast<char32_t>(v ^ 0xF000);
  switch (type) {
    case KT_LATIN:
    case KT_LETTER:
      return static_cast<char32_t>(value);
    case KT_DEAD:
      dead = value < 6;
      return dead ? kDeadCharacters[value] : 0;
    case KT_DEAD2:
      dead = true;
      return static_cast<char32_t>(value);
    default:
      return 0;
  }
}

void KeyReader::ForgetHeldKeys() {
  for (bool& d : down_) d = false;
  deadKey_ = 0;
}

void KeyReader::Feed(std::string_view bytes, std::vector<sdlkeys::KeyEvent>& out, int& switchTo) {
  for (char ch : bytes) {
    const auto b = static_cast<std::uint8_t>(ch);
    if (pendingLength_ > 0) {
      pending_[pendingLength_++] = b;
      if (pendingLength_ < 3) continue;
      pendingLength_ = 0;
      const int code = ((pending_[1] & 0x7F) << 7) | (pending_[2] & 0x7F);
      if (code < kKeyCodes) Key(code, (pending_[0] & 0x80) != 0, out, switchTo);
      continue;
    }
    if ((b & 0x7F) == 0) {
      // A code above 127: 0 (or 128 for a release), then two 7-bit halves.
      pending_[0] = b;
      pendingLength_ = 1;
      continue;
    }
    Key(b & 0x7F, (b & 0x80) != 0, out, switchTo);
  }
}

void KeyReader::Key(int code, bool released, std::vector<sdlkeys::KeyEvent>& out, int& switchTo) {
  const bool wasDown = down_[code];
  down_[code] = !released;
  if (released && !wasDown) return;  // pressed before we had the keyboard
  const bool shift = down_[kLeftShift] || down_[kRightShift];
  const bool ctrl = down_[kLeftCtrl] || down_[kRightCtrl];
  const bool alt = down_[kLeftAlt];
  const bool altGr = down_[kRightAlt];
  std::uint8_t mods = 0;
  if (shift) mods |= kShiftDown;
  if (ctrl) mods |= kCtrlDown;
  if (alt) mods |= kAltDown;
  if (altGr) mods |= kCtrlDown | kAltDown;

  char32_t keypadCharacter = 0;
  int vk = code >= kKeypad7 && code <= kKeypadPoint ? KeypadKey(code, locks_.num, keypadCharacter)
                                                    : kVirtualKeys[code];
  bool dead = false;
  const char32_t plain = CharacterOf(code, false, false, dead);
  // Letters are named by the layout, as on Windows.
  if (plain >= 'a' && plain <= 'z' && !dead) vk = static_cast<int>('A' + (plain - 'a'));

  sdlkeys::KeyEvent e;
  e.virtualKey = vk;
  e.modifiers = mods;
  if (released) {
    e.kind = sdlkeys::KeyEvent::kUp;
    if (vk != 0) out.push_back(e);
    return;
  }
  if (!wasDown) {
    if (code == kCapsLock) locks_.caps = !locks_.caps;
    if (code == kNumLock) locks_.num = !locks_.num;
  }
  // Alt+F1..F12 switch consoles, as the console itself does.
  const bool fKey = (code >= kF1 && code <= kF10) || code == kF11 || code == kF12;
  if (alt && !ctrl && !altGr && fKey) {
    down_[code] = false;  // its release comes on the other console, if at all
    switchTo = code == kF11 ? 11 : code == kF12 ? 12 : code - kF1 + 1;
    return;
  }
  e.repeat = wasDown;
  e.baseCharacter = dead ? 0 : plain;
  out.push_back(e);

  // The character the key types: none under Ctrl (the translation makes
  // the control characters from the key), AltGr's level under AltGr.
  if (ctrl && !altGr) return;
  char32_t c = keypadCharacter;
  if (c == 0) c = CharacterOf(code, shift, altGr, dead);
  if (dead) {
    deadKey_ = c;
    return;
  }
  if (c < 32 || c == 127) return;
  std::string text;
  if (deadKey_ != 0) {
    char32_t composed = 0;
    for (const Keymap::Accent& a : keymap_.accents)
      if (a.diacritic == deadKey_ && a.base == c) composed = a.result;
    if (composed != 0) text = Utf8Of(composed);
    else if (c == ' ' || c == deadKey_) text = Utf8Of(deadKey_);
    else text = Utf8Of(deadKey_) + Utf8Of(c);
    deadKey_ = 0;
  } else {
    text = Utf8Of(c);
  }
  sdlkeys::KeyEvent t;
  t.kind = sdlkeys::KeyEvent::kText;
  t.modifiers = mods;
  t.text = text;
  out.push_back(t);
}

}  // namespace host::vt

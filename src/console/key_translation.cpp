// Key translation: key-down and character messages become KeyCode bytes.
#include "console/braille_keyboard.h"
#include "console/console.h"
#include "console/console_state.h"
#include "console/key_codes.h"
#include "host/braille.h"
#include "host/cp1252_letters.h"
#include "host/messages.h"

namespace console {
namespace {

struct ExtendedKey {
  int vk;
  std::uint8_t plain, ctrl;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {host::VK_F1 + 0, kKeyF1, kKeyCtrlF1},    {host::VK_F1 + 1, kKeyF2, kKeyCtrlF2},
    {host::VK_F1 + 2, kKeyF3, kKeyCtrlF3},    {host::VK_F1 + 3, kKeyF4, kKeyCtrlF4},
    {host::VK_F1 + 4, kKeyF5, kKeyCtrlF5},    {host::VK_F1 + 5, kKeyF6, kKeyCtrlF6},
    {host::VK_F1 + 6, kKeyF7, kKeyCtrlF7},    {host::VK_F1 + 7, kKeyF8, kKeyCtrlF8},
    {host::VK_F1 + 8, kKeyF9, kKeyCtrlF9},    {host::VK_F1 + 9, kKeyF10, kKeyCtrlF10},
    {host::VK_F11, kKeyF11, kKeyCtrlF11},     {host::VK_F12, kKeyF12, kKeyCtrlF12},
    {host::VK_HOME, kKeyHome, kKeyCtrlHome},  {host::VK_UP, kKeyUp, kKeyCtrlUp},
    {host::VK_PRIOR, kKeyPgUp, kKeyCtrlPgUp}, {host::VK_LEFT, kKeyLeft, kKeyCtrlLeft},
    {host::VK_RIGHT, kKeyRight, kKeyCtrlRight}, {host::VK_END, kKeyEnd, kKeyCtrlEnd},
    {host::VK_DOWN, kKeyDown, kKeyCtrlDown},  {host::VK_NEXT, kKeyPgDn, kKeyCtrlPgDn},
    {host::VK_INSERT, kKeyInsert, kKeyCtrlInsert}, {host::VK_DELETE, kKeyDelete, kKeyDelete},
    // A routing key of the Braille display; where it points the host keeps.
    {host::kVkBrailleRoute, host::kBrailleRouteScan, host::kBrailleRouteScan},
};

bool Held(int vk) { return host::GetKeyState(vk) < 0; }

bool QueuePair(std::uint8_t second) {
  const std::uint8_t pair[2] = {kKeyExtended, second};
  return QueueKeyBytes(pair, 2);
}

}  // namespace

void TranslateKeyDown(int vk) {
  if (vk == host::VK_CANCEL && Held(host::VK_CONTROL)) {
    internal::RequestQuit();
    return;
  }
  const bool ctrl = Held(host::VK_CONTROL);
  // A key-down with Alt held comes with Ctrl as well (Ctrl+Alt, AltGr):
  // with Alt alone it would have been a system key. Shift is not looked at,
  // so Ctrl+Shift+Alt+F11 and F12 work where the desktop keeps Ctrl+Alt+F11
  // and F12 for switching terminals, as X and Wayland sessions do.
  if (Held(host::VK_MENU)) {
    if (vk == host::VK_F12) {
      SetBrailleMode(0);
      return;
    }
    if (vk == host::VK_F11) {
      SetBrailleMode(BrailleMode() + 1);
      return;
    }
    if (vk >= 'A' && vk <= 'Z') {
      QueuePair(KeyCtrlAlt(static_cast<char>(vk)));
      return;
    }
    if (vk >= '0' && vk <= '9') {
      QueuePair(KeyCtrlAltDigit(static_cast<char>(vk)));
      return;
    }
  }
  if (!ctrl && BrailleMode() != 0 && ChordBit(vk) != 0) {
    BrailleKeyDown(vk);
    return;
  }
  if (QueuedKeyCount() > 62) return;
  for (const ExtendedKey& k : kExtendedKeys) {
    if (k.vk != vk) continue;
    if (ctrl) QueuePair(k.ctrl);
    else if (vk == host::VK_INSERT && Held(host::VK_SHIFT)) QueuePair(kKeyShiftInsert);
    else QueuePair(k.plain);
    return;
  }
}

bool TranslateKeyUp(int vk) {
  if (BrailleMode() == 0) return false;
  const BrailleKeyUp up = BrailleKeyRelease(vk, Held(host::VK_CONTROL));
  if (up.consumed && up.character >= 0) {
    const auto c = static_cast<std::uint8_t>(up.character);
    QueueKeyBytes(&c, 1);
  }
  return up.consumed;
}

void TranslateCharacter(std::uint8_t c) {
  // The blank and the letters are chord keys while Braille is on.
  const bool letter = host::IsAsciiLetter(c);
  if (BrailleMode() != 0 && (c == ' ' || letter)) return;
  const bool ctrl = Held(host::VK_CONTROL);
  std::uint8_t code = c;
  if (c == kKeyBackspace && ctrl) code = kKeyCtrlBackspace;
  else if (c == kKeyEnter && ctrl) code = kKeyCtrlEnter;
  QueueKeyBytes(&code, 1);
}

}  // namespace console

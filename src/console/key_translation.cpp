// Key translation: key-down and character messages become KeyCode bytes.
#include "console/braille_keyboard.h"
#include "console/console.h"
#include "console/console_state.h"
#include "host/braille.h"
#include "host/messages.h"

namespace console {
namespace {

struct ExtendedKey {
  int vk;
  std::uint8_t plain, ctrl;
};

constexpr ExtendedKey kExtendedKeys[] = {
    {host::VK_F1 + 0, 59, 94},  {host::VK_F1 + 1, 60, 95},   {host::VK_F1 + 2, 61, 96},
    {host::VK_F1 + 3, 62, 97},  {host::VK_F1 + 4, 63, 98},   {host::VK_F1 + 5, 64, 99},
    {host::VK_F1 + 6, 65, 100}, {host::VK_F1 + 7, 66, 101},  {host::VK_F1 + 8, 67, 102},
    {host::VK_F1 + 9, 68, 103}, {host::VK_F11, 69, 104},     {host::VK_F12, 70, 105},
    {host::VK_HOME, 71, 119},   {host::VK_UP, 72, 113},      {host::VK_PRIOR, 73, 132},
    {host::VK_LEFT, 75, 115},   {host::VK_RIGHT, 77, 116},   {host::VK_END, 79, 117},
    {host::VK_DOWN, 80, 114},   {host::VK_NEXT, 81, 118},    {host::VK_INSERT, 82, 255},
    {host::VK_DELETE, 83, 83},
    // A routing key of the Braille display; where it points the host keeps.
    {host::kVkBrailleRoute, host::kBrailleRouteScan, host::kBrailleRouteScan},
};

// Set-1 scan codes of the letter keys A..Z.
constexpr std::uint8_t kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                               49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

bool Held(int vk) { return host::GetKeyState(vk) < 0; }

bool QueuePair(std::uint8_t second) {
  const std::uint8_t pair[2] = {0, second};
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
      QueuePair(kLetterScanCodes[vk - 'A']);
      return;
    }
    if (vk >= '0' && vk <= '9') {
      QueuePair(static_cast<std::uint8_t>(vk == '0' ? 129 : 119 + (vk - '0')));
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
    else if (vk == host::VK_INSERT && Held(host::VK_SHIFT)) QueuePair(254);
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
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (BrailleMode() != 0 && (c == ' ' || letter)) return;
  const bool ctrl = Held(host::VK_CONTROL);
  std::uint8_t code = c;
  if (c == 8 && ctrl) code = 127;
  else if (c == 13 && ctrl) code = 10;
  QueueKeyBytes(&code, 1);
}

}  // namespace console

// Key messages as Windows delivers them: key-down, then the character it
// makes; system keys for Alt without Ctrl, and for F10.
#include "host/sdl_keys.h"

#include <utility>

#include "host/cp1252.h"
#include "host/cp1252_letters.h"

namespace host::sdlkeys {
namespace {

// lParam bits of a key message: repeat count 1, context (Alt held) bit 29,
// previous state bit 30, transition bit 31.
constexpr LParam kContextAlt = LParam{1} << 29;
constexpr LParam kPreviousDown = LParam{1} << 30;
constexpr LParam kKeyUpBits = static_cast<LParam>(0xC0000001u);

bool IsSystem(int virtualKey, std::uint8_t modifiers) {
  const bool alt = (modifiers & kAltDown) != 0;
  const bool ctrl = (modifiers & kCtrlDown) != 0;
  return (alt && !ctrl) || virtualKey == VK_F10;
}

// Code points up to 255 are the Latin-1 bytes of the same value.
char32_t Fold(char32_t c) { return c < 0x100 ? Latin1Lower(static_cast<unsigned char>(c)) : c; }

char32_t FirstCodePoint(const std::string& utf8) {
  if (utf8.empty()) return 0;
  std::size_t i = 0;
  const long cp = DecodeUtf8(utf8, i);
  return cp < 0 ? 0 : static_cast<char32_t>(cp);
}

}  // namespace

int ControlCharacter(int vk, std::uint8_t modifiers, char32_t baseCharacter) {
  const bool ctrl = (modifiers & kCtrlDown) != 0;
  const bool alt = (modifiers & kAltDown) != 0;
  if (ctrl && alt) return -1;
  if (ctrl) {
    if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 1;
    if (baseCharacter == U'\\') return 28;
    if (vk == VK_RETURN) return 10;
    if (vk == VK_BACK) return 127;
    if (vk == VK_SPACE) return 32;
    return -1;
  }
  switch (vk) {
    case VK_RETURN: return 13;
    case VK_BACK: return 8;
    case VK_ESCAPE: return 27;
    case VK_TAB: return 9;
    default: return -1;
  }
}

void Translator::Translate(const std::vector<KeyEvent>& batch, Hwnd window, std::vector<Message>& out) {
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const KeyEvent& e = batch[i];
    switch (e.kind) {
      case KeyEvent::kDown: KeyDown(e, i + 1 < batch.size() ? &batch[i + 1] : nullptr, window, out); break;
      case KeyEvent::kUp: KeyUp(e, window, out); break;
      case KeyEvent::kText: Text(e, window, out); break;
    }
  }
}

void Translator::KeyDown(const KeyEvent& key, const KeyEvent* next, Hwnd window, std::vector<Message>& out) {
  altGrText_ = false;
  dropText_ = false;
  std::uint8_t mods = key.modifiers;
  // Right Alt that types something other than the key's own character is
  // AltGr: Windows reports it as Ctrl+Alt and delivers the character.
  if (key.rightAltOnly && !(mods & kCtrlDown) && next && next->kind == KeyEvent::kText) {
    const char32_t typed = FirstCodePoint(next->text);
    if (typed != 0 && Fold(typed) != Fold(key.baseCharacter)) {
      mods |= kCtrlDown | kAltDown;
      altGrText_ = true;
    }
  }
  // Ctrl+Alt (or AltGr) on a key the layout gives nothing for that level:
  // X hands over the key's own character, where Windows types nothing.
  if ((mods & kCtrlDown) && (mods & kAltDown) && !altGrText_ && next && next->kind == KeyEvent::kText &&
      key.baseCharacter != 0 && Fold(FirstCodePoint(next->text)) == Fold(key.baseCharacter))
    dropText_ = true;
  const bool system = IsSystem(key.virtualKey, mods);
  if (key.virtualKey != 0) {
    LParam lp = 1;
    if (mods & kAltDown) lp |= kContextAlt;
    if (key.repeat) lp |= kPreviousDown;
    out.push_back(Message{window, system ? WM_SYSKEYDOWN : WM_KEYDOWN,
                          static_cast<WParam>(key.virtualKey), lp, mods});
  }
  // The desktop reports no text for control characters; Windows makes them
  // from the key.
  const int c = ControlCharacter(key.virtualKey, mods, key.baseCharacter);
  if (c >= 0)
    out.push_back(Message{window, system ? WM_SYSCHAR : WM_CHAR, static_cast<WParam>(c), 1, mods});
}

void Translator::KeyUp(const KeyEvent& key, Hwnd window, std::vector<Message>& out) {
  if (key.virtualKey == 0) return;
  const bool system = IsSystem(key.virtualKey, key.modifiers) || key.virtualKey == VK_MENU;
  LParam lp = kKeyUpBits;
  if (key.modifiers & kAltDown) lp |= kContextAlt;
  out.push_back(Message{window, system ? WM_SYSKEYUP : WM_KEYUP,
                        static_cast<WParam>(key.virtualKey), lp, key.modifiers});
}

void Translator::Text(const KeyEvent& text, Hwnd window, std::vector<Message>& out) {
  if (std::exchange(dropText_, false)) return;
  std::uint8_t mods = text.modifiers;
  std::uint32_t message = WM_CHAR;
  if (altGrText_) {
    mods |= kCtrlDown | kAltDown;
  } else if ((mods & kCtrlDown) && !(mods & kAltDown)) {
    // Ctrl+digit and the like: Windows types nothing, and Ctrl+letter's
    // control character was made from the key-down.
    return;
  } else if ((mods & kAltDown) && !(mods & kCtrlDown)) {
    message = WM_SYSCHAR;
  }
  altGrText_ = false;
  // Characters Windows-1252 lacks arrive as "?", as in an ANSI window.
  for (char c : Utf8ToCp1252(text.text))
    out.push_back(Message{window, message, static_cast<WParam>(static_cast<unsigned char>(c)), 1, mods});
}

}  // namespace host::sdlkeys

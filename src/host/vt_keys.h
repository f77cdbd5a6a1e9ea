// The Linux text console's keyboard in raw key mode: key codes with their
// presses and releases, turned into the host key events the window
// backends share, with the characters of the console's own keymap (its
// layout, AltGr level, dead keys and Caps Lock). There Ctrl+F-keys and
// releases reach the program, which a terminal's bytes cannot carry.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/sdl_keys.h"

namespace host::vt {

inline constexpr int kKeyCodes = 128;

// The keymap as the console holds it: for each key code the keysym of the
// plain, Shift, AltGr and Shift+AltGr levels, and the dead keys' table.
struct Keymap {
  std::uint16_t levels[4][kKeyCodes] = {};
  struct Accent {
    char32_t diacritic, base, result;
  };
  std::vector<Accent> accents;
};

// Reads the console's keymap; false when `fd` is not a console.
bool LoadKeymap(int fd, Keymap& out);
// Lock states at start (Caps Lock, Num Lock), from the console's LEDs.
struct Locks {
  bool caps = false;
  bool num = false;
};
Locks ReadLocks(int fd);
// Lights the console's Caps Lock and Num Lock as `locks` say.
void ShowLocks(int fd, Locks locks);

class KeyReader {
 public:
  KeyReader(const Keymap& keymap, Locks locks) : keymap_(keymap), locks_(locks) {}
  // Takes bytes of the raw key stream; appends the events of every whole
  // key code. A console switch asked for (Alt+F1..F12) is returned in
  // `switchTo` (1..12), and takes no event.
  void Feed(std::string_view bytes, std::vector<sdlkeys::KeyEvent>& out, int& switchTo);
  // After a console switch the keys held were let go elsewhere.
  void ForgetHeldKeys();
  // The lock states as the keys have left them (the console does not
  // follow them in raw key mode: its lights are ours to set).
  Locks locks() const { return locks_; }

 private:
  void Key(int code, bool released, std::vector<sdlkeys::KeyEvent>& out, int& switchTo);
  char32_t CharacterOf(int code, bool shift, bool altGr, bool& dead) const;

  Keymap keymap_;
  Locks locks_;
  bool down_[kKeyCodes * 2] = {};
  std::uint8_t pending_[3] = {};  // a key code above 127 comes in three bytes
  int pendingLength_ = 0;
  char32_t deadKey_ = 0;
};

}  // namespace host::vt

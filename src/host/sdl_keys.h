// Turning the desktop's key and text events into the key messages Windows
// would deliver. Free of SDL so that the rules can be tested on their own;
// sdl_keymap.cpp makes the events from SDL's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/messages.h"

namespace host::sdlkeys {

// A key or text event, already in Windows terms.
struct KeyEvent {
  enum Kind : std::uint8_t { kDown, kUp, kText } kind = kDown;
  int virtualKey = 0;          // 0: a key Windows has no code for (no key message)
  std::uint8_t modifiers = 0;  // kShiftDown | kCtrlDown | kAltDown
  // Alt came from the right Alt key alone: on many layouts that is AltGr,
  // which Windows reports as Ctrl+Alt.
  bool rightAltOnly = false;
  bool repeat = false;
  char32_t baseCharacter = 0;  // kDown: what the key types without modifiers, 0 if nothing
  std::string text;            // kText: UTF-8
};

// Translates one batch of events in order. A key-down and the text it types
// arrive one after the other, so the text that follows a key-down tells
// whether right Alt acted as AltGr.
class Translator {
 public:
  void Translate(const std::vector<KeyEvent>& batch, Hwnd window, std::vector<Message>& out);

 private:
  void KeyDown(const KeyEvent& key, const KeyEvent* next, Hwnd window, std::vector<Message>& out);
  void KeyUp(const KeyEvent& key, Hwnd window, std::vector<Message>& out);
  void Text(const KeyEvent& text, Hwnd window, std::vector<Message>& out);

  bool altGrText_ = false;  // the next text is what AltGr typed
  bool dropText_ = false;   // the next text is the key's own, under Ctrl+Alt
};

// The control character Windows makes for a key-down, or -1 (Ctrl+letter
// 1..26, Enter 13 or with Ctrl 10, Backspace 8 or with Ctrl 127, Esc 27,
// Tab 9, Ctrl+Space 32). Ctrl+\ is 28 from whichever key types "\" on
// the layout (the key left of Z on a Brazilian ABNT2 keyboard, the one
// above Enter on a US one), so `baseCharacter` is what the key types alone.
int ControlCharacter(int virtualKey, std::uint8_t modifiers, char32_t baseCharacter = 0);

}  // namespace host::sdlkeys

// Bytes typed into a terminal, decoded into the host key events the window
// backends share (sdl_keys.h): UTF-8 characters, control characters, the
// escape sequences of xterm, the Linux console and rxvt, xterm's modifier
// parameters, and the kitty keyboard protocol with its key releases.
// A pure function of its input, so that a table of cases can test it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "host/sdl_keys.h"

namespace host::term {

struct DecodeOptions {
  // The terminal's erase character (termios VERASE) is DEL: then 8 is
  // Ctrl+Backspace, as most terminals send it; else 8 is Backspace.
  bool eraseIsDel = true;
  // The kitty protocol reports releases: a press is then not followed by a
  // made-up release.
  bool kittyEvents = false;
};

// Answers of the terminal to what the backend asked it.
struct Reply {
  // kMouse: a button pressed or let go (SGR mouse reports).
  enum Kind { kKittyFlags, kDeviceAttributes, kClipboard, kMouse } kind = kDeviceAttributes;
  int value = 0;     // kKittyFlags: the flags in force; kMouse: the button (0 left, 2 right)
  bool pressed = false;     // kMouse
  int column = 0, row = 0;  // kMouse: the cell, 0-based
  std::string text;  // kClipboard: the base64 text of the answer
};

struct Decoded {
  std::vector<sdlkeys::KeyEvent> events;
  std::vector<Reply> replies;
  std::size_t consumed = 0;  // bytes taken; the rest waits for more input
};

// Decodes the whole keys at the start of `input`. A sequence cut short at
// the end stays unconsumed unless `final` (nothing more came in time):
// then a lone ESC is the Esc key and a cut sequence is dropped.
Decoded DecodeInput(std::string_view input, bool final, const DecodeOptions& options);

}  // namespace host::term

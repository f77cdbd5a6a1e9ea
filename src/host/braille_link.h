// The connection to BrlAPI: the one place that speaks its protocol.
#pragma once

#include <memory>

#include "host/braille_view.h"

namespace host::braille {

enum class KeyKind { kNone, kPanLeft, kPanRight, kLineUp, kLineDown, kRoute, kBroken };
struct Key {
  KeyKind kind = KeyKind::kNone;
  int cell = 0;  // kRoute: the display cell, 0-based
};

class Link {
 public:
  virtual ~Link() = default;
  // The descriptor that becomes readable when keys arrive.
  virtual int Descriptor() const = 0;
  virtual int Width() = 0;  // 0 while the display is not ready
  virtual bool Write(const Cells& cells) = 0;
  // The next key, kNone when none is waiting, kBroken once the server went.
  virtual Key ReadKey() = 0;
};

// Connects, takes the display and asks for the keys the editor handles;
// nullptr when there is no server (or it refuses). `onConsole`: the
// program runs on a text console rather than in a desktop.
std::unique_ptr<Link> OpenLink(bool onConsole);

}  // namespace host::braille

// Terminal input on arbitrary bytes: decoded whole and piece by piece,
// translated into window messages and queued as KeyCodes; and the same
// bytes as the Linux console's raw key codes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/sdl_keys.h"
#include "host/term_input.h"
#include "host/vt_keys.h"

namespace {

void Deliver(const std::vector<host::sdlkeys::KeyEvent>& events, host::sdlkeys::Translator& t) {
  std::vector<host::Message> messages;
  t.Translate(events, console::ConsoleWindow(), messages);
  for (const host::Message& m : messages) {
    // Alt+F4 would close the window and end the run.
    if (m.message == host::WM_SYSKEYDOWN && m.wparam == static_cast<host::WParam>(host::VK_F4)) continue;
    host::DispatchMessage(m);
  }
  while (console::QueuedKeyCount() > 0) (void)console::ReadKeyCode();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  host::InitHostForTests();
  console::EnsureConsoleWindow();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view all(reinterpret_cast<const char*>(bytes), size);
  host::term::DecodeOptions o;
  o.kittyEvents = (bytes[0] & 1) != 0;
  o.eraseIsDel = (bytes[0] & 2) != 0;
  host::sdlkeys::Translator t;

  // Nothing more to come: every byte is taken.
  const host::term::Decoded whole = host::term::DecodeInput(all, true, o);
  if (whole.consumed != size) __builtin_trap();
  Deliver(whole.events, t);

  // As reads hand it over, a byte at a time: what is kept back is a
  // sequence cut short, and the end takes the rest.
  std::string pending;
  for (char c : all) {
    pending.push_back(c);
    const host::term::Decoded d = host::term::DecodeInput(pending, false, o);
    if (d.consumed > pending.size()) __builtin_trap();
    pending.erase(0, d.consumed);
    Deliver(d.events, t);
  }
  const host::term::Decoded rest = host::term::DecodeInput(pending, true, o);
  if (rest.consumed != pending.size()) __builtin_trap();
  Deliver(rest.events, t);

  // The console's raw key codes, with a keymap of letters on every level.
  static const host::vt::Keymap keymap = [] {
    host::vt::Keymap k;
    for (int level = 0; level < 4; ++level)
      for (int code = 0; code < host::vt::kKeyCodes; ++code)
        k.levels[level][code] = static_cast<std::uint16_t>((code * 37 + level * 11) & 0xFFFF);
    k.accents = {{'~', 'a', 0xE3}};
    return k;
  }();
  host::vt::KeyReader reader(keymap, host::vt::Locks{});
  std::vector<host::sdlkeys::KeyEvent> events;
  int switchTo = 0;
  reader.Feed(all, events, switchTo);
  if (switchTo < 0 || switchTo > 12) __builtin_trap();
  Deliver(events, t);
  return 0;
}

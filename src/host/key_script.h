// The headless key script: UTF-8 text where a plain character types itself
// and <Name> or <Ctrl+Alt+Shift+Name> presses a key; "<<" types "<".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

struct ScriptKey {
  int virtualKey = 0;          // VK_* code, or 'A'..'Z' / '0'..'9'
  std::uint8_t modifiers = 0;  // kShiftDown | kCtrlDown | kAltDown
  int character = -1;          // Windows-1252 character typed, or -1
};

// The largest key script read: some hundred thousand keys, far beyond
// any test, and small enough that an endless input (/dev/zero, a pipe
// that never ends) is refused before it fills memory.
inline constexpr std::size_t kMaxKeyScriptBytes = 4u << 20;

// Parses a whole script. Line ends only lay it out; a NUL or any other
// control byte but Tab is refused. On a malformed "<...>" returns nothing and says
// where in `error`.
std::optional<std::vector<ScriptKey>> ParseKeyScript(std::string_view utf8, std::string* error);

// Headless: adds keys to the ones still to be delivered (tests use this).
// Returns false when the script does not parse.
bool AppendScriptKeys(std::string_view utf8);
// Headless: keys not yet delivered.
std::size_t PendingScriptKeys();

}  // namespace host

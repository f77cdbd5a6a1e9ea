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

// Parses a whole script. On a malformed "<...>" returns nothing and says
// where in `error`.
std::optional<std::vector<ScriptKey>> ParseKeyScript(std::string_view utf8, std::string* error);

// Headless: adds keys to the ones still to be delivered (tests use this).
// Returns false when the script does not parse.
bool AppendScriptKeys(std::string_view utf8);
// Headless: keys not yet delivered.
std::size_t PendingScriptKeys();

}  // namespace host

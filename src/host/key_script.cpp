// Parsing the headless key script.
#include "host/key_script.h"


#include "host/cp1252.h"
#include "host/cp1252_letters.h"
#include "host/messages.h"

namespace host {
namespace {

// The key that carries "\\" on a US keyboard (VK_OEM_5); a script names
// the character, whatever key a layout puts it on.
constexpr int kVkBackslash = 0xDC;

struct NamedKey {
  const char* name;
  int vk;
  int character;
};

constexpr NamedKey kNamedKeys[] = {
    {"enter", VK_RETURN, 13}, {"esc", VK_ESCAPE, 27},   {"tab", VK_TAB, 9},
    {"backspace", VK_BACK, 8}, {"space", VK_SPACE, 32}, {"insert", VK_INSERT, -1},
    {"delete", VK_DELETE, -1}, {"home", VK_HOME, -1},   {"end", VK_END, -1},
    {"pgup", VK_PRIOR, -1},   {"pgdn", VK_NEXT, -1},    {"up", VK_UP, -1},
    {"down", VK_DOWN, -1},    {"left", VK_LEFT, -1},    {"right", VK_RIGHT, -1},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

// The key for a plain character: letters and digits have their own virtual
// key, upper-case letters come with Shift; anything else is text only.
ScriptKey KeyForCharacter(int ch) {
  ScriptKey k;
  k.character = ch;
  if (ch >= 'a' && ch <= 'z') k.virtualKey = ch - 32;
  else if (ch >= 'A' && ch <= 'Z') { k.virtualKey = ch; k.modifiers = kShiftDown; }
  else if (ch >= '0' && ch <= '9') k.virtualKey = ch;
  else if (ch == ' ') k.virtualKey = VK_SPACE;
  else if (ch == '\\') k.virtualKey = kVkBackslash;
  return k;
}

// "<...>" without the brackets.
bool ParseBracketed(std::string_view body, ScriptKey& out) {
  std::uint8_t mods = 0;
  for (;;) {
    const std::size_t plus = body.find('+');
    if (plus == std::string_view::npos || plus + 1 >= body.size()) break;
    const std::string mod = Lower(body.substr(0, plus));
    if (mod == "ctrl") mods |= kCtrlDown;
    else if (mod == "alt") mods |= kAltDown;
    else if (mod == "shift") mods |= kShiftDown;
    else return false;
    body.remove_prefix(plus + 1);
  }
  const std::string name = Lower(body);
  ScriptKey k;
  bool found = false;
  for (const NamedKey& n : kNamedKeys) {
    if (name == n.name) {
      k.virtualKey = n.vk;
      k.character = n.character;
      found = true;
    }
  }
  if (!found && name.size() >= 2 && name[0] == 'f' && IsAsciiDigit(name[1])) {
    int n = 0;
    for (std::size_t i = 1; i < name.size(); ++i) {
      if (!IsAsciiDigit(name[i])) return false;
      n = n * 10 + (name[i] - '0');
      if (n > 12) return false;  // stop before a long run of digits overflows
    }
    if (n < 1 || n > 12) return false;
    k.virtualKey = VK_F1 + n - 1;
    found = true;
  }
  if (!found && body.size() == 1) {
    const unsigned char c = static_cast<unsigned char>(body[0]);
    k = KeyForCharacter(c);
    // A letter names its key: "<Ctrl+Alt+Q>" is not Ctrl+Alt+Shift+Q.
    if (IsAsciiLetter(c)) {
      k.virtualKey = AsciiUpper(c);
      k.modifiers = 0;
    }
    found = true;
  }
  if (!found) return false;
  k.modifiers |= mods;
  // What the character message carries with the modifiers, as Windows makes it.
  const bool ctrl = (k.modifiers & kCtrlDown) != 0;
  const bool alt = (k.modifiers & kAltDown) != 0;
  if (ctrl && alt) {
    k.character = -1;
  } else if (ctrl) {
    // As sdlkeys::ControlCharacter makes them from a key-down.
    if (k.virtualKey >= 'A' && k.virtualKey <= 'Z') k.character = k.virtualKey - 'A' + 1;
    else if (k.virtualKey == VK_RETURN) k.character = 10;
    else if (k.virtualKey == VK_BACK) k.character = 127;
    else if (k.virtualKey == VK_SPACE) k.character = 32;
    else if (k.virtualKey == kVkBackslash) k.character = 28;
    else k.character = -1;
  } else if (k.virtualKey >= 'A' && k.virtualKey <= 'Z' && k.character >= 0) {
    const bool shift = (k.modifiers & kShiftDown) != 0;
    k.character = shift ? k.virtualKey : k.virtualKey + 32;
  }
  out = k;
  return true;
}

}  // namespace

std::optional<std::vector<ScriptKey>> ParseKeyScript(std::string_view utf8, std::string* error) {
  std::vector<ScriptKey> keys;
  std::size_t i = 0;
  if (utf8.substr(0, 3) == "\xEF\xBB\xBF") i = 3;  // a byte-order mark is not a key
  while (i < utf8.size()) {
    const char c = utf8[i];
    if (c == '<') {
      if (i + 1 < utf8.size() && utf8[i + 1] == '<') {
        keys.push_back(KeyForCharacter('<'));
        i += 2;
        continue;
      }
      const std::size_t close = utf8.find('>', i + 1);
      // "<>" and "<+>"-like bodies would be empty names; ">" itself as a key
      // name is reached with a close right after "<".
      if (close == std::string_view::npos || close == i + 1) {
        if (error) *error = "unclosed or empty <...> at byte " + std::to_string(i);
        return std::nullopt;
      }
      ScriptKey k;
      if (!ParseBracketed(utf8.substr(i + 1, close - i - 1), k)) {
        if (error) *error = "unknown key <" + std::string(utf8.substr(i + 1, close - i - 1)) + "> at byte " + std::to_string(i);
        return std::nullopt;
      }
      keys.push_back(k);
      i = close + 1;
      continue;
    }
    if (c == '\n' || c == '\r') {  // line ends only lay the script out
      ++i;
      continue;
    }
    // A NUL or another control byte means the file is not a key script
    // (a binary file, a wrong name); Tab is a key like any other.
    const unsigned char u = static_cast<unsigned char>(c);
    if ((u < 32 && c != '\t') || u == 127) {
      if (error) *error = "byte " + std::to_string(u) + " at byte " + std::to_string(i) + " is not text";
      return std::nullopt;
    }
    const std::size_t start = i;
    const long cp = DecodeUtf8(utf8, i);
    const int b = cp < 0 ? -1 : Cp1252FromCodePoint(static_cast<char32_t>(cp));
    if (b < 0) {
      if (error) *error = "character outside Windows-1252 at byte " + std::to_string(start);
      return std::nullopt;
    }
    keys.push_back(KeyForCharacter(b));
  }
  return keys;
}

}  // namespace host

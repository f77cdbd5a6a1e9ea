// Terminal input decoding: one byte sequence at a time, each becoming a
// key press (and, unless the terminal reports releases, its release).
#include "host/term_input.h"

#include "host/cp1252.h"
#include "host/messages.h"

namespace host::term {
namespace {

using sdlkeys::KeyEvent;

constexpr char kEsc = 0x1B;
constexpr std::size_t kMore = std::string_view::npos;  // a sequence cut short
// Virtual keys of the punctuation keys that control characters come from.
constexpr int kVkOemMinus = 0xBD, kVkOem5 = 0xDC, kVkOem6 = 0xDD;

// Kitty's codes for keys that have no character.
enum : int {
  kKittyKp0 = 57399, kKittyKp9 = 57408, kKittyKpDecimal = 57409, kKittyKpDivide = 57410,
  kKittyKpMultiply = 57411, kKittyKpSubtract = 57412, kKittyKpAdd = 57413, kKittyKpEnter = 57414,
  kKittyKpLeft = 57417, kKittyKpDelete = 57426, kKittyLeftShift = 57441, kKittyRightMeta = 57452,
  kKittyPrivateFirst = 57344, kKittyPrivateLast = 63743,
};

// What one field of a CSI sequence holds: numbers split by ':' (-1: empty).
using Field = std::vector<int>;

struct Csi {
  char prefix = 0;  // '?', '<', '>', '=' or 0
  char final = 0;
  std::vector<Field> fields;
  int At(std::size_t field, std::size_t sub, int fallback) const {
    if (field >= fields.size() || sub >= fields[field].size() || fields[field][sub] < 0) return fallback;
    return fields[field][sub];
  }
};

std::string Utf8Of(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
  return out;
}

// xterm's modifier parameter is 1 + Shift 1, Alt 2, Ctrl 4, Super 8,
// Hyper 16, Meta 32 (Meta counts as Alt).
std::uint8_t ModifiersOf(int parameter) {
  const int bits = parameter > 0 ? parameter - 1 : 0;
  std::uint8_t m = 0;
  if (bits & 1) m |= kShiftDown;
  if (bits & (2 | 32)) m |= kAltDown;
  if (bits & 4) m |= kCtrlDown;
  return m;
}

// The virtual key a character's key has: letters and digits their own,
// the blank VK_SPACE, anything else none (the character alone is typed).
int VirtualKeyOfCharacter(char32_t cp) {
  if (cp >= 'a' && cp <= 'z') return static_cast<int>(cp - 32);
  if (cp >= 'A' && cp <= 'Z') return static_cast<int>(cp);
  if (cp >= '0' && cp <= '9') return static_cast<int>(cp);
  if (cp == ' ') return VK_SPACE;
  return 0;
}

// The key of `n` in "CSI n ~".
int TildeKey(int n, std::uint8_t& mods) {
  switch (n) {
    case 1: case 7: return VK_HOME;
    case 2: return VK_INSERT;
    case 3: return VK_DELETE;
    case 4: case 8: return VK_END;
    case 5: return VK_PRIOR;
    case 6: return VK_NEXT;
    case 11: case 12: case 13: case 14: case 15: return VK_F1 + (n - 11);
    case 17: case 18: case 19: case 20: case 21: return VK_F1 + 5 + (n - 17);
    case 23: return VK_F11;
    case 24: return VK_F12;
    default: break;
  }
  // The Linux console's Shift+F3..F10 are F13..F20.
  constexpr int kShifted[] = {25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 8; ++i) {
    if (kShifted[i] == n) {
      mods |= kShiftDown;
      return VK_F1 + 2 + i;
    }
  }
  return 0;
}

// The key of the final letter of "CSI 1;m X" and "SS3 X".
int LetterKey(char final, std::uint8_t& mods) {
  switch (final) {
    case 'A': return VK_UP;
    case 'B': return VK_DOWN;
    case 'C': return VK_RIGHT;
    case 'D': return VK_LEFT;
    case 'H': return VK_HOME;
    case 'F': return VK_END;
    case 'P': return VK_F1;
    case 'Q': return VK_F1 + 1;
    case 'R': return VK_F1 + 2;
    case 'S': return VK_F1 + 3;
    case 'M': return VK_RETURN;  // the keypad's Enter in application mode
    case 'Z': mods |= kShiftDown; return VK_TAB;
    default: return 0;
  }
}

class Decoder {
 public:
  Decoder(std::string_view in, bool final, const DecodeOptions& o) : in_(in), final_(final), o_(o) {}

  Decoded Run() {
    std::size_t at = 0;
    while (at < in_.size()) {
      const std::size_t n = One(at, 0);
      if (n == 0) break;
      at += n;
    }
    out_.consumed = at;
    return std::move(out_);
  }

 private:
  // A key made up of a press, its character and a release. `reported`: the
  // terminal reports the release itself (kitty), so none is made up;
  // `eventType` is kitty's: 1 press, 2 repeat, 3 release.
  void Key(int vk, std::uint8_t mods, char32_t base, const std::string& text, bool reported = false,
           int eventType = 1) {
    if (eventType == 3) {
      KeyEvent up;
      up.kind = KeyEvent::kUp;
      up.virtualKey = vk;
      up.modifiers = mods;
      out_.events.push_back(up);
      return;
    }
    KeyEvent down;
    down.virtualKey = vk;
    down.modifiers = mods;
    down.baseCharacter = base;
    down.repeat = eventType == 2;
    out_.events.push_back(down);
    if (!text.empty()) {
      KeyEvent t;
      t.kind = KeyEvent::kText;
      t.modifiers = mods;
      t.text = text;
      out_.events.push_back(t);
    }
    if (!reported && vk != 0) Key(vk, mods, base, "", true, 3);
  }

  // A character, or the control character of a key.
  void Character(char32_t cp, std::uint8_t mods) {
    switch (cp) {
      case 0x00: return Key(VK_SPACE, mods | kCtrlDown, ' ', "");
      case 0x08: return Key(VK_BACK, o_.eraseIsDel ? mods | kCtrlDown : mods, 0, "");
      case 0x09: return Key(VK_TAB, mods, 0, "");
      case 0x0A: return Key(VK_RETURN, mods | kCtrlDown, 0, "");
      case 0x0D: return Key(VK_RETURN, mods, 0, "");
      case 0x1B: return Key(VK_ESCAPE, mods, 0, "");
      case 0x1C: return Key(kVkOem5, mods | kCtrlDown, '\\', "");
      case 0x1D: return Key(kVkOem6, mods | kCtrlDown, ']', "");
      case 0x1E: return Key('6', mods | kCtrlDown | kShiftDown, '6', "");
      case 0x1F: return Key(kVkOemMinus, mods | kCtrlDown | kShiftDown, '-', "");
      case 0x7F: return Key(VK_BACK, o_.eraseIsDel ? mods : mods | kCtrlDown, 0, "");
      default: break;
    }
    if (cp < 0x20) return Key('A' + static_cast<int>(cp) - 1, mods | kCtrlDown, 'a' + cp - 1, "");
    if (cp >= 0x80 && cp < 0xA0) return;  // C1 controls type nothing
    const int vk = VirtualKeyOfCharacter(cp);
    if (cp >= 'A' && cp <= 'Z') mods |= kShiftDown;
    const char32_t base = cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
    // With Alt or Ctrl the character still comes: the translation decides
    // what Windows would make of it.
    Key(vk, mods, base, Utf8Of(cp));
  }

  // One item at `at`; returns the bytes it took, 0 when more must come.
  // The sequences' own readers return what follows the introducer, or
  // kMore.
  std::size_t One(std::size_t at, std::uint8_t mods) {
    const auto b = static_cast<unsigned char>(in_[at]);
    if (b == static_cast<unsigned char>(kEsc)) return Escape(at, mods);
    if (b < 0x80) {
      Character(b, mods);
      return 1;
    }
    return Utf8(at, mods);
  }

  std::size_t Utf8(std::size_t at, std::uint8_t mods) {
    const auto b = static_cast<unsigned char>(in_[at]);
    const std::size_t need = (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 1;
    if (at + need > in_.size() && !final_) {
      // Wait for the rest, unless what came already cannot continue it.
      bool continues = true;
      for (std::size_t k = at + 1; k < in_.size(); ++k)
        continues = continues && (static_cast<unsigned char>(in_[k]) & 0xC0) == 0x80;
      if (continues) return 0;
    }
    std::size_t i = at;
    const long cp = DecodeUtf8(in_.substr(0, std::min(in_.size(), at + need)), i);
    if (cp < 0) {
      // Not UTF-8: an 8-bit terminal sends Windows-1252.
      Character(CodePointFromCp1252(b), mods);
      return 1;
    }
    Character(static_cast<char32_t>(cp), mods);
    return i - at;
  }

  std::size_t Escape(std::size_t at, std::uint8_t mods) {
    if (at + 1 >= in_.size()) {
      if (!final_) return 0;
      Character(0x1B, mods);
      return 1;
    }
    const char next = in_[at + 1];
    std::size_t n = kMore;
    if (next == '[') n = ControlSequence(at + 2, mods);
    else if (next == 'O') n = SingleShift(at + 2, mods);
    else if (next == ']' || next == 'P' || next == '_' || next == '^') n = StringSequence(at + 2, next);
    else if (next == kEsc) {
      // ESC ESC [ ...: Alt with a key sequence; ESC ESC alone: Esc twice.
      if (at + 2 >= in_.size() && !final_) return 0;
      const char third = at + 2 < in_.size() ? in_[at + 2] : 0;
      if (third == '[' || third == 'O') {
        const std::size_t inner = One(at + 1, mods | kAltDown);
        return inner == 0 ? 0 : inner + 1;
      }
      Character(0x1B, mods);
      return 1;
    } else {
      // ESC and a character: Alt with it.
      const std::size_t inner = One(at + 1, mods | kAltDown);
      return inner == 0 ? 0 : inner + 1;
    }
    if (n != kMore) return n + 2;
    if (!final_) return 0;
    // Cut short and nothing more came: ESC [ and ESC O alone are Alt with
    // the character; a longer remnant is dropped.
    if (at + 2 >= in_.size()) {
      Character(static_cast<unsigned char>(next), mods | kAltDown);
      return 2;
    }
    return in_.size() - at;
  }

  // OSC, DCS, APC and PM strings end with BEL or ESC \. Only the
  // clipboard's answer (OSC 52) matters.
  std::size_t StringSequence(std::size_t from, char kind) {
    for (std::size_t i = from; i < in_.size(); ++i) {
      const char c = in_[i];
      std::size_t end = 0;
      if (c == '\a') end = i + 1;
      else if (c == kEsc && i + 1 < in_.size() && in_[i + 1] == '\\') end = i + 2;
      else if (c == kEsc && i + 1 >= in_.size()) return kMore;
      if (end == 0) continue;
      const std::string_view body = in_.substr(from, i - from);
      if (kind == ']' && body.substr(0, 3) == "52;") {
        const std::size_t semi = body.find(';', 3);
        Reply r;
        r.kind = Reply::kClipboard;
        r.text = std::string(semi == std::string_view::npos ? std::string_view{} : body.substr(semi + 1));
        out_.replies.push_back(r);
      }
      return end - from;
    }
    return kMore;
  }

  std::size_t SingleShift(std::size_t from, std::uint8_t mods) {
    // Some terminals put the modifier parameter before the final letter.
    std::size_t i = from;
    int parameter = 0;
    while (i < in_.size() && in_[i] >= '0' && in_[i] <= '9') {
      if (parameter < 1000) parameter = parameter * 10 + (in_[i] - '0');  // no modifier is larger
      ++i;
    }
    if (i >= in_.size()) return kMore;
    std::uint8_t m = mods | ModifiersOf(parameter);
    const int vk = LetterKey(in_[i], m);
    if (vk != 0) Key(vk, m, 0, "");
    return i + 1 - from;
  }

  std::size_t ControlSequence(std::size_t from, std::uint8_t mods) {
    // The Linux console's F1..F5: ESC [ [ A .. E.
    if (from < in_.size() && in_[from] == '[') {
      if (from + 1 >= in_.size()) return kMore;
      const char c = in_[from + 1];
      if (c >= 'A' && c <= 'E') Key(VK_F1 + (c - 'A'), mods, 0, "");
      return 2;
    }
    Csi csi;
    std::size_t i = from;
    if (i < in_.size() && (in_[i] == '?' || in_[i] == '<' || in_[i] == '>' || in_[i] == '=')) csi.prefix = in_[i++];
    csi.fields.emplace_back();
    int number = -1;
    for (;; ++i) {
      if (i >= in_.size()) return kMore;
      const auto c = static_cast<unsigned char>(in_[i]);
      if (c >= '0' && c <= '9') {
        number = (number < 0 ? 0 : number) * 10 + (c - '0');
        if (number > 0x10FFFF) number = 0x10FFFF;
      } else if (c == ':' || c == ';') {
        csi.fields.back().push_back(number);
        number = -1;
        if (c == ';') csi.fields.emplace_back();
      } else if (c >= 0x20 && c <= 0x3F) {
        // Intermediate bytes and other parameter bytes: no key has them.
      } else if (c >= 0x40 && c <= 0x7E) {
        csi.fields.back().push_back(number);
        csi.final = static_cast<char>(c);
        break;
      } else {
        return i - from;  // broken off by a control character: dropped
      }
    }
    Sequence(csi, mods);
    return i + 1 - from;
  }

  void Sequence(const Csi& csi, std::uint8_t mods) {
    if (csi.prefix == '?' && csi.final == 'u') {
      out_.replies.push_back(Reply{Reply::kKittyFlags, csi.At(0, 0, 0), {}});
      return;
    }
    if (csi.prefix == '?' && csi.final == 'c') {
      out_.replies.push_back(Reply{Reply::kDeviceAttributes, csi.At(0, 0, 0), {}});
      return;
    }
    if (csi.prefix == '<' && (csi.final == 'M' || csi.final == 'm')) {
      // CSI < button ; column ; row M (pressed) or m (let go); motion and
      // the wheel (bits 32 and 64) are not buttons.
      const int button = csi.At(0, 0, 0);
      if ((button & (32 | 64)) == 0) {
        Reply r;
        r.kind = Reply::kMouse;
        r.value = button & 3;
        r.pressed = csi.final == 'M';
        r.column = csi.At(1, 0, 1) - 1;
        r.row = csi.At(2, 0, 1) - 1;
        out_.replies.push_back(r);
      }
      return;
    }
    if (csi.prefix != 0) return;
    std::uint8_t m = mods | ModifiersOf(csi.At(1, 0, 1));
    const int eventType = csi.At(1, 1, 1);
    const bool reported = o_.kittyEvents;
    if (csi.final == 'u') return KittyKey(csi, m, eventType);
    int vk = 0;
    if (csi.final == '~') {
      const int n = csi.At(0, 0, 0);
      if (n == 27) {
        // xterm's modifyOtherKeys: CSI 27 ; m ; code ~
        const int code = csi.At(2, 0, -1);
        if (code >= 0) Character(static_cast<char32_t>(code), mods | ModifiersOf(csi.At(1, 0, 1)));
        return;
      }
      vk = TildeKey(n, m);
    } else {
      vk = LetterKey(csi.final, m);
    }
    if (vk != 0) Key(vk, m, 0, "", reported, eventType);
  }

  // CSI code[:shifted[:base]] ; modifiers[:event] ; text u
  void KittyKey(const Csi& csi, std::uint8_t m, int eventType) {
    const int code = csi.At(0, 0, -1);
    if (code < 0) return;
    int vk = 0;
    char32_t base = 0;
    bool typesText = false;
    switch (code) {
      case 9: vk = VK_TAB; break;
      case 13: case kKittyKpEnter: vk = VK_RETURN; break;
      case 27: vk = VK_ESCAPE; break;
      case 127: vk = VK_BACK; break;
      default:
        if (code >= kKittyKp0 && code <= kKittyKp9) {
          vk = '0' + (code - kKittyKp0);
          base = static_cast<char32_t>(vk);
          typesText = true;
        } else if (code >= kKittyLeftShift && code <= kKittyRightMeta) {
          const int which = (code - kKittyLeftShift) % 6;  // shift, ctrl, alt, super, hyper, meta
          vk = which == 0 ? VK_SHIFT : which == 1 ? VK_CONTROL : which == 2 || which == 5 ? VK_MENU : 0;
        } else if (code >= kKittyKpLeft && code <= kKittyKpDelete) {
          constexpr int kKeypad[] = {VK_LEFT, VK_RIGHT, VK_UP, VK_DOWN, VK_PRIOR, VK_NEXT,
                                     VK_HOME, VK_END, VK_INSERT, VK_DELETE};
          vk = kKeypad[code - kKittyKpLeft];
        } else if (code >= kKittyKpDecimal && code <= kKittyKpAdd) {
          constexpr char kSigns[] = {'.', '/', '*', '-', '+'};
          base = static_cast<char32_t>(kSigns[code - kKittyKpDecimal]);
          typesText = true;
        } else if (code >= 32 && !(code >= kKittyPrivateFirst && code <= kKittyPrivateLast)) {
          base = static_cast<char32_t>(code);
          vk = VirtualKeyOfCharacter(base);
          if (base >= 'A' && base <= 'Z') base += 32;
          typesText = true;
        }
    }
    std::string text;
    if (eventType != 3) {
      for (std::size_t k = 0; csi.fields.size() > 2 && k < csi.fields[2].size(); ++k)
        if (csi.fields[2][k] > 0) text += Utf8Of(static_cast<char32_t>(csi.fields[2][k]));
      // Without the text in the report, the key's own character, shifted as
      // the terminal says, unless Ctrl or Alt make something else of it.
      if (text.empty() && typesText && !(m & (kCtrlDown | kAltDown))) {
        char32_t c = static_cast<char32_t>(csi.At(0, 1, -1) > 0 ? csi.At(0, 1, 0) : static_cast<int>(base));
        if ((m & kShiftDown) && c >= 'a' && c <= 'z' && csi.At(0, 1, -1) < 0) c -= 32;
        text = Utf8Of(c);
      }
    }
    if (vk == 0 && text.empty()) return;
    Key(vk, m, base, text, o_.kittyEvents, eventType);
  }

  std::string_view in_;
  bool final_;
  DecodeOptions o_;
  Decoded out_;
};

}  // namespace

Decoded DecodeInput(std::string_view input, bool final, const DecodeOptions& options) {
  return Decoder(input, final, options).Run();
}

}  // namespace host::term

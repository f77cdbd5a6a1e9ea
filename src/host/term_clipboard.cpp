// OSC 52 and base64.
#include "host/term_clipboard.h"

namespace host::term {
namespace {

// A character's index is its 6-bit value; ValueOf holds the same order in reverse, so the two must
// change together.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  // Written as i + 2 because size() - 2 would wrap around for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    // Without the unsigned casts, bytes from 0x80 up could sign-extend and overwrite the
    // neighbouring bits.
    const auto v = (static_cast<unsigned char>(bytes[i]) << 16) | (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                   static_cast<unsigned char>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out.push_back(kAlphabet[(v >> s) & 63]);
  }
  // One or two bytes remain, zero-filled on the right: "M" (0x4D) gives 19, 16 and two pads,
  // "TQ==".
  if (i < bytes.size()) {
    const bool two = i + 1 < bytes.size();
    const auto v = (static_cast<unsigned char>(bytes[i]) << 16) | (two ? static_cast<unsigned char>(bytes[i + 1]) << 8 : 0);
    out.push_back(kAlphabet[(v >> 18) & 63]);
    out.push_back(kAlphabet[(v >> 12) & 63]);
    out.push_back(two ? kAlphabet[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out;
  unsigned value = 0;
  int bits = 0;
  std::size_t padding = 0;
  for (char c : text) {
    if (c == '=') {
      ++padding;
      continue;
    }
    if (c == '\r' || c == '\n') continue;
    const int v = ValueOf(c);
    if (v < 0 || padding > 0) return std::nullopt;
    // Never cleared: old bits shift harmlessly out of the top, and only the newest `bits` count.
    value = (value << 6) | static_cast<unsigned>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((value >> bits) & 0xFF));
    }
  }
  // Padding is counted but not required: "TQ" and "TQ==" both give "M".
  if (padding > 2) return std::nullopt;
  return out;
}

std::string ClipboardSetSequence(std::string_view utf8) {
  // Base64 keeps control bytes in the text from ending the sequence early.
  return "\x1b]52;c;" + Base64Encode(utf8) + "\x1b\\";
}

}  // namespace host::term

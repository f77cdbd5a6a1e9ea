// Conversions between UTF-8 and Windows-1252 for text crossing the host.
#include "host/cp1252.h"

namespace host {

// Empty text is valid. DecodeUtf8 advances i even on failure, so the loop cannot stall.
bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size())
    if (DecodeUtf8(s, i) < 0) return false;
  return true;
}

bool Utf8FitsCp1252(std::string_view utf8) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const long cp = DecodeUtf8(utf8, i);
    if (cp < 0 || Cp1252FromCodePoint(static_cast<char32_t>(cp)) < 0) return false;
  }
  return true;
}

std::string Utf8ToCp1252(std::string_view utf8, char replacement) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    // A malformed sequence advances i by one byte, so a cut-off "€" (E2 82) yields two
    // replacements.
    const long cp = DecodeUtf8(utf8, i);
    const int b = cp < 0 ? -1 : Cp1252FromCodePoint(static_cast<char32_t>(cp));
    out.push_back(b < 0 ? replacement : static_cast<char>(b));
  }
  return out;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  // Only a guess at the growth: a byte can become up to three.
  out.reserve(text.size() + text.size() / 4);
  for (unsigned char b : text) {
    char32_t cp = CodePointFromCp1252(b);
    // Byte 0 is a real NUL, not the table's "undefined" mark. 0x81 becomes U+FFFD, which
    // Utf8ToCp1252 cannot turn back.
    if (cp == 0 && b != 0) cp = 0xFFFD;  // undefined byte
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      // Three bytes suffice, as no value here exceeds 0xFFFD: 0x80 is U+20AC, written E2 82 AC.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace host

// Byte-level text helpers of the engine.
#include "mbrola_engine/latin1.h"

#include "host/cp1252_letters.h"
#include "host/files.h"

namespace mbrola {

std::string Upper(std::string_view text) { return host::Cp1252UpperText(text); }
std::string Lower(std::string_view text) { return host::Cp1252LowerText(text); }

// The result is a view into the caller's text and lives no longer than it. Bytes are compared as
// unsigned, since accented letters would be negative in a signed char and be cut as blanks.
std::string_view Trim(std::string_view text) {
  std::size_t b = 0, e = text.size();
  while (b < e && static_cast<unsigned char>(text[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(text[e - 1]) <= ' ') --e;
  return text.substr(b, e - b);
}

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text.remove_prefix(1);
  }
  // Catches blank text and a sign standing alone.
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Stopping here keeps the 64-bit value from overflowing on long digit runs. The limit is one
    // above the largest positive result so that -2147483648 still passes; the check after the sign
    // is applied rejects +2147483648.
    if (value > 2147483648LL) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// "a\r\n\r\nb" gives "a", "" and "b", while a line end at the very end adds no empty line. One CR
// is removed per line.
std::vector<std::string> SplitLines(std::string_view contents) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    const bool last = end == std::string_view::npos;
    if (last) end = contents.size();
    std::string_view line = contents.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = last ? end : end + 1;
  }
  return lines;
}

std::optional<std::vector<std::string>> ReadLines(std::string_view path) {
  auto contents = host::ReadWholeFile(path);
  if (!contents) return std::nullopt;
  return SplitLines(*contents);
}

}  // namespace mbrola

// Sorting, searching and removing lines.
#include "editor/line_store.h"

#include <algorithm>
#include <cstring>

#include "host/cp1252_letters.h"

namespace editor {

bool LineLess(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  const int c = std::memcmp(a.data(), b.data(), n);  // memcmp compares as unsigned char
  return c != 0 ? c < 0 : a.size() < b.size();
}

void SortAscending(Lines& lines) {
  // Lines that compare equal are equal byte for byte, so any correct sort
  // gives the same document as the exchange sort users know.
  std::sort(lines.begin(), lines.end(), LineLess);
}

void DropTrailingEmptyLines(Lines& lines) {
  while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
}

int FindLine(const Lines& lines, int from, std::string_view text) {
  return FindLineForward(lines, from, text, SearchMatch::kExact);
}

char LooseCharacter(char c) {
  // Windows-1252 from 192 (À) to 255 (ÿ), small and without the accent;
  // Æ, Ð, ×, Þ, ß, ÷ and þ have no plainer letter and stay.
  static constexpr char kFrom192[] = "aaaaaa\xe6"
                                     "ceeeeiiii\xf0nooooo\xd7ouuuuy\xfe\xdf"
                                     "aaaaaa\xe6"
                                     "ceeeeiiii\xf0nooooo\xf7ouuuuy\xfey";
  const auto b = static_cast<unsigned char>(c);
  if (host::IsAsciiUpper(b)) return host::AsciiLower(c);
  if (b >= 192) return kFrom192[b - 192];
  switch (b) {
    case 0x8a: case 0x9a: return 's';  // Š š
    case 0x8e: case 0x9e: return 'z';  // Ž ž
    case 0x9f: return 'y';             // Ÿ
    case 0x8c: return '\x9c';          // Œ œ
    default: return c;
  }
}

namespace {

std::string Loose(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = LooseCharacter(c);
  return out;
}

bool Holds(const std::string& line, std::string_view text, SearchMatch match) {
  if (text.empty()) return line.empty();
  if (match == SearchMatch::kExact) return line.find(text) != std::string::npos;
  return Loose(line).find(text) != std::string::npos;  // text is loose already
}

}  // namespace

int FindLineForward(const Lines& lines, int from, std::string_view text, SearchMatch match) {
  if (text.size() > 255) text = text.substr(0, 255);
  const std::string wanted = match == SearchMatch::kLoose ? Loose(text) : std::string(text);
  for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines.size()); ++i)
    if (Holds(lines[static_cast<std::size_t>(i)], wanted, match)) return i;
  return -1;
}

int FindLineBackward(const Lines& lines, int from, std::string_view text, SearchMatch match) {
  if (text.size() > 255) text = text.substr(0, 255);
  const std::string wanted = match == SearchMatch::kLoose ? Loose(text) : std::string(text);
  for (int i = std::min(from, static_cast<int>(lines.size()) - 1); i >= 0; --i)
    if (Holds(lines[static_cast<std::size_t>(i)], wanted, match)) return i;
  return -1;
}

int RemoveLine(Lines& lines, int index) {
  if (lines.size() <= 1) {
    lines.assign(1, std::string());
    return 0;
  }
  lines.erase(lines.begin() + index);
  return std::min(index, static_cast<int>(lines.size()) - 1);
}

}  // namespace editor

// Sorting, searching and removing lines.
#include "editor/line_store.h"

#include <algorithm>
#include <cstring>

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
  if (text.size() > 255) text = text.substr(0, 255);
  for (int i = from < 0 ? 0 : from; i < static_cast<int>(lines.size()); ++i) {
    const std::string& l = lines[static_cast<std::size_t>(i)];
    if (text.empty() ? l.empty() : l.find(text) != std::string::npos) return i;
  }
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

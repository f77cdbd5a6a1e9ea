// The diphone list of the voice.
#include "mbrola_engine/diphones.h"

#include <algorithm>
#include <string>
#include <vector>

#include "mbrola_engine/latin1.h"

namespace mbrola {
namespace {

std::vector<std::string> gDiphones;  // upper-cased "A-B", sorted

bool IsNameChar(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '2' || c == '@' || c == '_';
}

std::string Key(std::string_view first, std::string_view second) {
  std::string key = Upper(first);
  key += '-';
  key += Upper(second);
  return key;
}

}  // namespace

bool LoadDiphoneList(std::string_view fileName) {
  gDiphones.clear();
  auto lines = ReadLines(fileName);
  if (!lines) return false;
  for (const std::string& raw : *lines) {
    const std::string_view line = Trim(raw);
    if (line.empty() || line[0] == '!' || line[0] == '*' || line[0] == ';') continue;
    std::size_t i = 0;
    while (i < line.size() && IsNameChar(line[i])) ++i;
    const std::string_view first = line.substr(0, i);
    if (i < line.size()) ++i;  // the separator
    while (i < line.size() && !IsNameChar(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && IsNameChar(line[i])) ++i;
    gDiphones.push_back(Key(first, line.substr(start, i - start)));
  }
  std::sort(gDiphones.begin(), gDiphones.end());
  return true;
}

void ReleaseDiphoneList() { gDiphones.clear(); }

void AddDiphone(std::string_view first, std::string_view second) {
  const std::string key = Key(first, second);
  gDiphones.insert(std::lower_bound(gDiphones.begin(), gDiphones.end(), key), key);
}

bool HasDiphone(std::string_view first, std::string_view second) {
  return std::binary_search(gDiphones.begin(), gDiphones.end(), Key(first, second));
}

int DiphoneCount() { return static_cast<int>(gDiphones.size()); }

}  // namespace mbrola

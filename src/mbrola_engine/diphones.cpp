// The diphone list of the voice.
#include "mbrola_engine/diphones.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_set>

#include "host/cp1252_letters.h"
#include "mbrola_engine/latin1.h"

namespace mbrola {
namespace {

// Upper-cased "A-B" keys. The front end asks for every pair of phonemes it
// writes, so a lookup folds the two names into a buffer of its own and finds
// that view in the set, with no string made.
struct KeyHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};
struct KeyEqual {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const noexcept { return a == b; }
};
std::unordered_set<std::string, KeyHash, KeyEqual> gDiphones;
int gListed = 0;  // lines listed and diphones added, a pair named twice counted twice

bool IsNameChar(char c) {
  return host::IsAsciiLetter(c) || c == '2' || c == '@' || c == '_';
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
  gListed = 0;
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
    gDiphones.insert(Key(first, line.substr(start, i - start)));
    ++gListed;
  }
  return true;
}

void ReleaseDiphoneList() {
  gDiphones.clear();
  gListed = 0;
}

void AddDiphone(std::string_view first, std::string_view second) {
  gDiphones.insert(Key(first, second));
  ++gListed;
}

bool HasDiphone(std::string_view first, std::string_view second) {
  // Phoneme names are a few letters; a longer pair is folded the slow way.
  char buffer[64];
  if (first.size() + second.size() + 1 > sizeof buffer) return gDiphones.count(Key(first, second)) > 0;
  std::size_t n = 0;
  for (char c : first) buffer[n++] = host::Cp1252Upper(c);
  buffer[n++] = '-';
  for (char c : second) buffer[n++] = host::Cp1252Upper(c);
  return gDiphones.find(std::string_view(buffer, n)) != gDiphones.end();
}

int DiphoneCount() { return gListed; }

}  // namespace mbrola

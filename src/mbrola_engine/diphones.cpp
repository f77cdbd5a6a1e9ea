// The diphone list of the voice.
#include "mbrola_engine/diphones.h"

#include <cstddef>
#include <string>
#include <string_view>

#include "host/cp1252_letters.h"
#include "mbrola_engine/latin1.h"
#include "mbrola_engine/list_file.h"
#include "mbrola_engine/loaded_lists.h"

namespace mbrola {
namespace {

using internal::Lists;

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

host::LoadResult LoadDiphoneList(std::string_view fileName) {
  ReleaseDiphoneList();
  return ReadListFile(fileName, {.trim = true, .comments = "!*;"}, [](std::string_view line) {
    std::size_t i = 0;
    while (i < line.size() && IsNameChar(line[i])) ++i;
    const std::string_view first = line.substr(0, i);
    if (i < line.size()) ++i;  // the separator
    while (i < line.size() && !IsNameChar(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && IsNameChar(line[i])) ++i;
    AddDiphone(first, line.substr(start, i - start));
    return true;
  });
}

void ReleaseDiphoneList() {
  Lists().diphones.clear();
  Lists().diphonesListed = 0;
}

void AddDiphone(std::string_view first, std::string_view second) {
  Lists().diphones.insert(Key(first, second));
  ++Lists().diphonesListed;
}

bool HasDiphone(std::string_view first, std::string_view second) {
  // The front end asks for every pair of phonemes it writes, so the two
  // names are folded into a buffer of its own and that view is looked up,
  // with no string made. Phoneme names are a few letters; a longer pair is
  // folded the slow way.
  const auto& set = Lists().diphones;
  char buffer[64];
  if (first.size() + second.size() + 1 > sizeof buffer) return set.count(Key(first, second)) > 0;
  std::size_t n = 0;
  for (char c : first) buffer[n++] = host::Cp1252Upper(c);
  buffer[n++] = '-';
  for (char c : second) buffer[n++] = host::Cp1252Upper(c);
  return set.find(std::string_view(buffer, n)) != set.end();
}

int DiphoneCount() { return Lists().diphonesListed; }

}  // namespace mbrola

// The abbreviations table and its loader.
#include "mbrola_engine/abbreviations.h"

#include <vector>

#include "mbrola_engine/latin1.h"

namespace mbrola {
namespace {

struct Abbreviation {
  std::string key;  // upper case; empty for a line without "=", never matches
  std::string expansion;
};

std::vector<Abbreviation> gTable;

}  // namespace

bool LoadAbbreviations(std::string_view fileName) {
  gTable.clear();
  auto lines = ReadLines(fileName);
  if (!lines) return false;
  for (const std::string& raw : *lines) {
    if (static_cast<int>(gTable.size()) >= kMaxAbbreviations) break;
    const std::string_view line = Trim(raw);
    if (line.empty() || line[0] == ';') continue;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      gTable.push_back({std::string(), std::string(line)});
      continue;
    }
    std::string_view expansion = line.substr(eq + 1);
    if (expansion.size() > 999) expansion = expansion.substr(0, 999);
    gTable.push_back({Upper(Trim(line.substr(0, eq))), std::string(Trim(expansion))});
  }
  return true;
}

std::string FindAbbreviation(std::string_view word) {
  const std::string key = Upper(word);
  if (key.empty()) return {};
  for (const Abbreviation& a : gTable)
    if (a.key == key) return a.expansion;
  return {};
}

int AbbreviationCount() { return static_cast<int>(gTable.size()); }

}  // namespace mbrola

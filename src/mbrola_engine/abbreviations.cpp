// The abbreviations table and its loader.
#include "mbrola_engine/abbreviations.h"

#include "mbrola_engine/latin1.h"
#include "mbrola_engine/list_file.h"
#include "mbrola_engine/loaded_lists.h"

namespace mbrola {
namespace {

using internal::Lists;

// Counted in bytes from just after the "=", before the blanks there are trimmed, so they use up
// part of the limit.
constexpr std::size_t kExpansionLength = 999;

}  // namespace

host::LoadResult LoadAbbreviations(std::string_view fileName) {
  auto& table = Lists().abbreviations;
  table.clear();
  const ListFormat format{.trim = true, .comments = ";", .maxEntries = kMaxAbbreviations};
  return ReadListFile(fileName, format, [&table](std::string_view line) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) {
      // The empty key keeps the line in the table and in the count, though no word can find it.
      table.push_back({std::string(), std::string(line)});
      return true;
    }
    std::string_view expansion = line.substr(eq + 1);
    if (expansion.size() > kExpansionLength) expansion = expansion.substr(0, kExpansionLength);
    // Only the first "=" splits the line: "A=B=C" gives the key "A" and the expansion "B=C".
    table.push_back({Upper(Trim(line.substr(0, eq))), std::string(Trim(expansion))});
    return true;
  });
}

std::string FindAbbreviation(std::string_view word) {
  const std::string key = Upper(word);
  // An empty word would otherwise match the first entry stored without a key.
  if (key.empty()) return {};
  for (const internal::Abbreviation& a : Lists().abbreviations)
    if (a.key == key) return a.expansion;
  return {};
}

int AbbreviationCount() { return static_cast<int>(Lists().abbreviations.size()); }

}  // namespace mbrola

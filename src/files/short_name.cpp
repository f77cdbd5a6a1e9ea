// 8.3 aliases: strip what 8.3 names cannot hold, upper-case, keep six
// characters of the base and three of the extension, number the clashes.
#include "files/short_name.h"

#include <set>
#include <unordered_map>

#include "host/cp1252_letters.h"

namespace files {
namespace {

constexpr std::string_view kSpecial = "!#$%&'()-@^_`{}~";
constexpr std::string_view kReplaced = "+,;=[]";

bool ValidShortChar(unsigned char c) {
  return host::IsAsciiLetterOrDigit(c) || c >= 128 || kSpecial.find(static_cast<char>(c)) != std::string_view::npos;
}

char Upper(char ch) { return static_cast<char>(host::Latin1Upper(static_cast<unsigned char>(ch))); }

// The characters of one part made fit for an alias: blanks and dots go,
// characters an alias cannot hold become "_".
std::string Clean(std::string_view part) {
  std::string out;
  for (char ch : part) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == ' ' || c == '.') continue;
    if (kReplaced.find(ch) != std::string_view::npos || !ValidShortChar(c)) {
      out.push_back('_');
      continue;
    }
    out.push_back(Upper(ch));
  }
  return out;
}

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

}  // namespace

bool IsShortName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  const std::size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (dot != std::string_view::npos && ext.empty()) return false;
  for (std::string_view part : {base, ext})
    for (char c : part)
      if (!ValidShortChar(static_cast<unsigned char>(c))) return false;
  return true;
}

std::vector<std::string> ShortNames(const std::vector<std::string>& longNames) {
  std::vector<std::string> out(longNames.size());
  std::set<std::string> taken;
  std::unordered_map<std::string, int> nextNumber;  // the last number given, by alias prefix
  for (std::size_t i = 0; i < longNames.size(); ++i)
    if (IsShortName(longNames[i])) {
      out[i] = longNames[i];
      taken.insert(Upper(longNames[i]));
    }
  for (std::size_t i = 0; i < longNames.size(); ++i) {
    if (!out[i].empty()) continue;
    std::string_view name = longNames[i];
    while (!name.empty() && name.front() == '.') name.remove_prefix(1);
    const std::size_t dot = name.rfind('.');
    std::string base = Clean(name.substr(0, dot));
    std::string ext = dot == std::string_view::npos ? "" : Clean(name.substr(dot + 1));
    if (ext.size() > 3) ext.resize(3);
    if (base.empty()) base = "_";
    const std::string dotExt = ext.empty() ? "" : "." + ext;
    // Numbering goes on from where the last alias of the same six
    // characters and extension left off: every smaller number is taken
    // already (names are only ever added), so the aliases are the ones a
    // count from 1 would give, and a folder of 20,000 "relatorio-NNNN.txt"
    // is not tried 200 million times.
    int& n = nextNumber[base.substr(0, 6) + dotExt];
    for (++n;; ++n) {
      const std::string tail = "~" + std::to_string(n);
      std::string alias = base.substr(0, 8 - tail.size()) + tail + dotExt;
      if (taken.insert(alias).second) {
        out[i] = alias;
        break;
      }
    }
  }
  return out;
}

}  // namespace files

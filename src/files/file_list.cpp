// Finding, naming and ordering the files the chooser lists.
#include "files/file_list.h"

#include <algorithm>
#include <array>

#include "files/short_name.h"
#include "host/cp1252.h"
#include "host/cp1252_letters.h"
#include "host/files.h"
#include "host/paths.h"

namespace files {
namespace {

bool Match(std::string_view mask, std::string_view name) {
  // Iterative matching with one backtrack point per "*".
  std::size_t m = 0, n = 0, starM = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (m < mask.size() && mask[m] == '*') {
      starM = m++;
      starN = n;
    } else if (m < mask.size() &&
               (mask[m] == '?' || host::Latin1Lower(static_cast<unsigned char>(mask[m])) ==
                                      host::Latin1Lower(static_cast<unsigned char>(name[n])))) {
      ++m;
      ++n;
    } else if (starM != std::string_view::npos) {
      m = starM + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

// Folding of the bytes from 128 up; 0 marks a byte that folds to 254.
constexpr std::array<unsigned char, 128> MakeFoldTable() {
  std::array<unsigned char, 128> t{};
  auto set = [&t](int from, int to, char letter) {
    for (int b = from; b <= to; ++b) t[static_cast<std::size_t>(b - 128)] = static_cast<unsigned char>(letter);
  };
  // Code page 437 first; the Windows-1252 letters from 192 up come after
  // and win where the two overlap.
  set(128, 128, 'C'); set(129, 129, 'U'); set(130, 130, 'E'); set(131, 134, 'A');
  set(135, 135, 'C'); set(136, 138, 'E'); set(139, 141, 'I'); set(142, 143, 'A');
  set(144, 144, 'E'); set(147, 149, 'O'); set(150, 151, 'U'); set(152, 152, 'Y');
  set(153, 153, 'O'); set(154, 154, 'U'); set(160, 160, 'A'); set(161, 161, 'I');
  set(162, 162, 'O'); set(163, 163, 'U'); set(164, 165, 'N');
  set(0xC0, 0xC5, 'A'); set(0xE0, 0xE5, 'A'); set(0xC7, 0xC7, 'C'); set(0xE7, 0xE7, 'C');
  set(0xC8, 0xCB, 'E'); set(0xE8, 0xEB, 'E'); set(0xCC, 0xCF, 'I'); set(0xEC, 0xEF, 'I');
  set(0xD1, 0xD1, 'N'); set(0xF1, 0xF1, 'N'); set(0xD2, 0xD6, 'O'); set(0xF2, 0xF6, 'O');
  set(0xD7, 0xD7, 'X'); set(0xF7, 0xF7, 'X'); set(0xD9, 0xDC, 'U'); set(0xF9, 0xFC, 'U');
  set(0xDD, 0xDD, 'Y'); set(0xFD, 0xFD, 'Y');
  set(0xC6, 0xC6, static_cast<char>(145)); set(0xE6, 0xE6, static_cast<char>(145));
  return t;
}
constexpr auto kFold = MakeFoldTable();

// Host names are UTF-8: shown in the Windows code page when they fit it.
std::string SystemName(const std::string& hostName) {
  if (host::IsValidUtf8(hostName) && host::Utf8FitsCp1252(hostName)) return host::Utf8ToCp1252(hostName);
  return hostName;
}

// What the user sees and hears of a host name: one cell a character. A
// name that is not UTF-8 at all is taken as Windows-1252, byte by byte.
std::string ShownName(const std::string& hostName) {
  return host::IsValidUtf8(hostName) ? host::Utf8ToCp1252(hostName, host::kForeignCharacter) : hostName;
}

}  // namespace

bool MaskMatches(std::string_view mask, std::string_view name) {
  if (Match(mask, name)) return true;
  // "x.*" (and "x.**") also finds "x": the empty extension counts.
  const std::size_t dot = mask.rfind('.');
  if (dot == std::string_view::npos || dot + 1 == mask.size() || name.find('.') != std::string_view::npos)
    return false;
  if (mask.find_first_not_of('*', dot + 1) != std::string_view::npos) return false;
  return Match(mask.substr(0, dot), name);
}

std::string SearchMask(std::string_view mask) {
  std::string out(mask);
  out += mask.find('.') != std::string_view::npos ? "*" : "*.*";
  return out;
}

std::string FoldedKey(std::string_view name) {
  std::string key(name);
  for (char& ch : key) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 128) ch = host::AsciiUpper(ch);
    else ch = static_cast<char>(kFold[c - 128] ? kFold[c - 128] : 254);
  }
  return key;
}

void SortFileList(std::vector<SearchRec>& list) {
  // The keys are already upper case where it matters, so a byte comparison
  // is the case-insensitive one.
  std::vector<std::pair<std::string, SearchRec>> keyed;
  keyed.reserve(list.size());
  for (SearchRec& r : list) keyed.emplace_back(FoldedKey(r.Shown()), std::move(r));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end(),
                                        [](char x, char y) {
                                          return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
                                        });
  });
  list.clear();
  for (auto& k : keyed) list.push_back(std::move(k.second));
}

Choices ListChoices(std::string_view mask, bool withHidden) {
  const std::string search = SearchMask(mask);
  const std::vector<host::FolderEntry> entries = host::ListFolder("");
  // Aliases are made over every name of the folder, as the file system
  // would, so that they stay the same whatever the mask.
  std::vector<std::string> names;
  names.reserve(entries.size());
  for (const host::FolderEntry& e : entries) names.push_back(SystemName(e.name));
  const std::vector<std::string> aliases = ShortNames(names);
  Choices out;
  std::vector<SearchRec> folders, files;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const host::FolderEntry& e = entries[i];
    if (e.isHidden && !withHidden) continue;
    SearchRec r{names[i], aliases[i], e.size, false, ShownName(e.name), e.isFolder};
    if (e.isFolder) {
      folders.push_back(std::move(r));
    } else if (MaskMatches(search, names[i]) || MaskMatches(search, e.name)) {
      files.push_back(std::move(r));
    }
  }
  SortFileList(folders);
  SortFileList(files);
  out.files = static_cast<int>(files.size());
  if (host::CurrentFolder() != "/") out.list.push_back(SearchRec{"..", "..", 0, false, "..", true});
  for (auto& r : folders) out.list.push_back(std::move(r));
  for (auto& r : files) out.list.push_back(std::move(r));
  return out;
}

std::vector<SearchRec> ListMatchingFiles(std::string_view mask) {
  Choices all = ListChoices(mask, false);
  std::vector<SearchRec> files;
  for (auto& r : all.list)
    if (!r.isFolder) files.push_back(std::move(r));
  return files;
}

}  // namespace files

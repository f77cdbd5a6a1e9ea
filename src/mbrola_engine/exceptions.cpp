// The exceptions list and its lookup.
#include "mbrola_engine/exceptions.h"

#include <algorithm>
#include <vector>

#include "mbrola_engine/latin1.h"
#include "mbrola_engine/list_file.h"
#include "mbrola_engine/loaded_lists.h"
#include "mbrola_engine/phoneme_rules.h"

namespace mbrola {
namespace {

using internal::Exception;
using internal::Lists;

// A longer line could not hold the word, the separators and the respelling.
constexpr std::size_t kValidLineLength = 252;

// Stable, so entries for the same word keep the order they were added in and Find returns the
// earliest. The order is by byte value, which puts accented letters after Z.
void Sort() {
  auto& list = Lists().exceptions;
  std::stable_sort(list.begin(), list.end(),
                   [](const Exception& a, const Exception& b) { return a.word < b.word; });
}

// A binary search, valid only while the list is sorted by word. The pointer goes stale as soon as
// the list changes.
const Exception* Find(std::string_view word) {
  const auto& list = Lists().exceptions;
  auto it = std::lower_bound(list.begin(), list.end(), word,
                             [](const Exception& e, std::string_view w) { return e.word < w; });
  if (it == list.end() || it->word != word) return nullptr;
  return &*it;
}

}  // namespace

host::LoadResult LoadExceptions(std::string_view fileName) {
  auto& list = Lists().exceptions;
  // Emptied before the read, so a file that cannot be read leaves no exceptions at all.
  list.clear();
  // Lines are taken as they are: blanks belong to the word.
  const ListFormat format{.trim = false, .longestLine = kValidLineLength, .maxEntries = kMaxExceptions};
  host::LoadResult result = ReadListFile(fileName, format, [&list](std::string_view raw) {
    const std::string line = Upper(raw);
    const std::size_t eq = line.find('=');
    // A line without "=" makes no entry and does not count towards kMaxExceptions.
    if (eq == std::string::npos) return false;
    std::string respelling = line.substr(eq + 1);
    respelling = respelling.substr(0, respelling.find('|'));
    list.push_back({line.substr(0, eq), respelling});
    return true;
  });
  Sort();
  return result;
}

// Unlike the loader, this stores the word as given, and Find matches exact bytes.
void AddException(std::string_view word, std::string_view respelling) {
  Lists().exceptions.push_back({std::string(word), std::string(respelling)});
  Sort();
}

int ExceptionCount() { return static_cast<int>(Lists().exceptions.size()); }

void ApplyExceptions(std::string& word) {
  std::string stem = word, suffix;
  // The whole word is tried first, so its own entry wins over that of a shorter stem. Letters
  // taken off go to the front of the suffix, which keeps their order: S and then M give "MS".
  // Without a match the word is left untouched.
  while (true) {
    if (const Exception* e = Find(stem)) {
      word = e->respelling + suffix;
      return;
    }
    if (stem.empty() || (stem.back() != 'S' && stem.back() != 'M')) return;
    suffix.insert(suffix.begin(), stem.back());
    stem.pop_back();
    // A word made only of S and M letters stops here, before an empty stem could match a line that
    // begins with "=".
    if (stem.empty()) return;
  }
}

host::LoadResult LoadRulesAndExceptions(std::string_view ruleFile, std::string_view exceptionsFile) {
  if (host::LoadResult rules = LoadPhonemeRules(ruleFile); !rules) return rules;
  return LoadExceptions(exceptionsFile);
}

}  // namespace mbrola

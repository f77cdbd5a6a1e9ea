// The exceptions list and its lookup.
#include "mbrola_engine/exceptions.h"

#include <algorithm>
#include <vector>

#include "mbrola_engine/latin1.h"
#include "mbrola_engine/phoneme_rules.h"

namespace mbrola {
namespace {

constexpr std::size_t kLineLength = 255;
// A longer line could not hold the word, the separators and the respelling.
constexpr std::size_t kValidLineLength = 252;

struct Exception {
  std::string word;
  std::string respelling;
};

std::vector<Exception> gExceptions;  // sorted by word, byte order

void Sort() {
  std::stable_sort(gExceptions.begin(), gExceptions.end(),
                   [](const Exception& a, const Exception& b) { return a.word < b.word; });
}

const Exception* Find(std::string_view word) {
  auto it = std::lower_bound(gExceptions.begin(), gExceptions.end(), word,
                             [](const Exception& e, std::string_view w) { return e.word < w; });
  if (it == gExceptions.end() || it->word != word) return nullptr;
  return &*it;
}

}  // namespace

bool LoadExceptions(std::string_view fileName) {
  gExceptions.clear();
  auto lines = ReadLines(fileName);
  if (!lines) return false;
  for (const std::string& raw : *lines) {
    if (static_cast<int>(gExceptions.size()) >= kMaxExceptions) break;
    if (raw.size() > kValidLineLength) continue;
    const std::string line = Upper(std::string_view(raw).substr(0, kLineLength));
    const std::size_t eq = line.find('=');
    if (line.empty() || eq == std::string::npos) continue;
    std::string respelling = line.substr(eq + 1);
    respelling = respelling.substr(0, respelling.find('|'));
    gExceptions.push_back({line.substr(0, eq), respelling});
  }
  Sort();
  return true;
}

void AddException(std::string_view word, std::string_view respelling) {
  gExceptions.push_back({std::string(word), std::string(respelling)});
  Sort();
}

int ExceptionCount() { return static_cast<int>(gExceptions.size()); }

void ApplyExceptions(std::string& word) {
  std::string stem = word, suffix;
  while (true) {
    if (const Exception* e = Find(stem)) {
      word = e->respelling + suffix;
      return;
    }
    if (stem.empty() || (stem.back() != 'S' && stem.back() != 'M')) return;
    suffix.insert(suffix.begin(), stem.back());
    stem.pop_back();
    if (stem.empty()) return;
  }
}

bool LoadRulesAndExceptions(std::string_view ruleFile, std::string_view exceptionsFile) {
  return LoadPhonemeRules(ruleFile) && LoadExceptions(exceptionsFile);
}

}  // namespace mbrola

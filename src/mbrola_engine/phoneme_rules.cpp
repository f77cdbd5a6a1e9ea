// The rule table and the rule translator.
#include "mbrola_engine/phoneme_rules.h"

#include <array>

#include "mbrola_engine/latin1.h"
#include "mbrola_engine/list_file.h"
#include "mbrola_engine/loaded_lists.h"
#include "mbrola_engine/rule_context.h"

namespace mbrola {
namespace {

constexpr std::size_t kContextLength = 5;
constexpr std::size_t kOutputLength = 20;
constexpr std::size_t kOutputUsed = 11;  // of an output, the translator reads this much

const std::vector<PhonemeRule>* RulesFor(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b < 32 ? nullptr : &internal::Lists().rules[b];
}

// Adds the phoneme gathered so far. A lone stress mark is no phoneme: it
// waits for the next one.
void Emit(std::string& current, std::vector<std::string>& list) {
  if (current.empty() || current == ">") return;
  list.push_back(current);
  current.clear();
}

}  // namespace

bool ParseRuleLine(std::string_view line, PhonemeRule& rule) {
  if (line.empty() || line[0] == ';') return false;
  const std::size_t open = line.find('(');
  if (open == std::string_view::npos) return false;
  const std::size_t close = line.find(')', open + 1);
  if (close == std::string_view::npos) return false;
  const std::size_t eq = line.find('=', close + 1);
  if (eq == std::string_view::npos) return false;
  std::string_view output = line.substr(eq + 1);
  output = output.substr(0, output.find('|'));
  rule.left = std::string(line.substr(0, std::min(open, kContextLength)));
  rule.match = std::string(line.substr(open + 1, std::min(close - open - 1, kContextLength)));
  rule.right = std::string(line.substr(close + 1, std::min(eq - close - 1, kContextLength)));
  rule.output = std::string(output.substr(0, kOutputLength));
  // An empty match would match everywhere without moving on.
  return !rule.match.empty() && RulesFor(rule.match[0]) != nullptr;
}

host::LoadResult LoadPhonemeRules(std::string_view fileName) {
  ReleasePhonemeRules();
  // A rule line is taken whole: its blanks are part of the contexts.
  PhonemeRule rule;
  return ReadListFile(fileName, {.trim = false}, [&rule](std::string_view line) {
    if (!ParseRuleLine(line, rule)) return false;
    AddPhonemeRule(rule);
    return true;
  });
}

void ReleasePhonemeRules() {
  for (auto& list : internal::Lists().rules) list.clear();
}

void AddPhonemeRule(const PhonemeRule& rule) {
  if (rule.match.empty() || RulesFor(rule.match[0]) == nullptr) return;
  internal::Lists().rules[static_cast<unsigned char>(rule.match[0])].push_back(rule);
}

int PhonemeRuleCount() {
  std::size_t n = 0;
  for (const auto& list : internal::Lists().rules) n += list.size();
  return static_cast<int>(n);
}

void TranslateWord(std::string_view word, std::int32_t stress, std::vector<std::string>& list) {
  // Positions here are 0-based; `stress` is 1-based.
  const bool hasStress = stress >= 1;
  const std::size_t stressAt = hasStress ? static_cast<std::size_t>(stress - 1) : 0;
  bool markPending = hasStress;
  std::string current;
  std::size_t p = 0;
  while (p < word.size()) {
    const PhonemeRule* taken = nullptr;
    if (const auto* rules = RulesFor(word[p])) {
      for (const PhonemeRule& r : *rules) {
        if (MatchesAt(word, p, r.match) && LeftContextHolds(word, p, r.left) &&
            RightContextHolds(word, p + r.match.size(), r.right)) {
          taken = &r;
          break;
        }
      }
    }
    if (taken == nullptr) {
      ++p;  // a letter without a rule is silent
      continue;
    }
    const std::string_view output = std::string_view(taken->output).substr(0, kOutputUsed);
    for (const char x : output) {
      if (markPending && p >= stressAt) {
        current += '>';
        markPending = false;
      }
      if (x == '&') Emit(current, list);
      else current += x;
    }
    if (!output.empty()) Emit(current, list);
    p += taken->match.size();
  }
  list.emplace_back();  // the end of the word
}

}  // namespace mbrola

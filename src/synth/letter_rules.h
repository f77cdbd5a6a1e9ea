// The letter rules: their chains by first centre character, and matching a
// rule against the word being translated.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace synth {

struct LetterRule {
  std::string left;      // at most 5 characters
  std::string centre;    // 1 to 5 characters
  std::string right;     // at most 5 characters
  std::string phonemes;  // at most 11 characters
  int next = -1;         // the next rule of the same chain, or -1
};

// Parses one line of the rule file. The parts are cut at the first "(",
// the next ")", the next "=" and the next "|"; a missing delimiter leaves
// its part and every later part empty.
LetterRule ParseRuleLine(std::string_view line);

// Builds the chains from the text of a rule file.
void LoadRulesFromText(std::string_view text);

// The first rule of the chain of character code c (32..95), or -1.
int ChainHead(int c);
const LetterRule& RuleAt(int index);

// The word a rule is matched against: positions 1..length, anything
// outside answering kNoChar.
struct WordView {
  const std::string* chars = nullptr;  // position p is chars[p - 1]
  int At(int p) const;
  int Length() const { return static_cast<int>(chars->size()); }
};

bool RuleMatches(const LetterRule& rule, const WordView& word, int position);

}  // namespace synth

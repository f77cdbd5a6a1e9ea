// Letter-to-phoneme rules: LEFT(MATCH)RIGHT=OUTPUT lines tried per letter in
// file order, their outputs the MBROLA voice's phoneme names.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/load_failure.h"

namespace mbrola {

struct PhonemeRule {
  std::string left;    // read right to left from the letter before the match
  std::string match;   // upper case, never empty
  std::string right;   // read left to right from the letter after the match
  std::string output;  // phonemes separated by "&"
};

// Parses one rule line; false for comments and lines that are no rule
// (an empty match, a match beginning with a control character, no "(",
// ")" or "=").
bool ParseRuleLine(std::string_view line, PhonemeRule& rule);

// Replaces the rules with those of the file. What failed when it cannot be
// read.
host::LoadResult LoadPhonemeRules(std::string_view fileName);
void ReleasePhonemeRules();
// Appends a rule at the end of its letter's list (tests build small tables).
void AddPhonemeRule(const PhonemeRule& rule);
int PhonemeRuleCount();

// Appends one line per phoneme of the upper-case word, the first phoneme at
// or after the stressed letter (1-based; below 1 for none) marked with ">",
// and then one empty line.
void TranslateWord(std::string_view word, std::int32_t stress, std::vector<std::string>& list);

}  // namespace mbrola

// Aligning our phones with espeak-ng's and counting where they differ.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "phones.h"

namespace pronounce {

// One run of differences: our phones and espeak-ng's in their place
// ("o'" against "O'"; an empty side for a phone one side lacks).
struct Difference {
  std::string ours, theirs;
};

struct WordResult {
  bool agrees = true;
  std::vector<Difference> differences;
};

// Aligns the words of one text (ours) with espeak-ng's phones of the same
// text, all words run together, by the fewest edits; returns one result per
// word of ours and adds the edits to `edits`. A phone espeak-ng has between
// two of our words counts for the word before it.
std::vector<WordResult> Compare(const std::vector<Phones>& ours, const Phones& theirs,
                                int& edits);

// The tallies of one front end over a list.
struct Tally {
  int words = 0, agreeing = 0;
  int phones = 0, edits = 0;  // espeak-ng's phones, and the edits to reach them
  struct Pattern {
    int count = 0;
    std::vector<std::string> examples;
  };
  std::map<std::string, Pattern> patterns;  // "ours → theirs"

  void Add(const std::string& word, const WordResult& r);
  double Agreement() const { return words ? 100.0 * agreeing / words : 0; }
  double ErrorRate() const { return phones ? 100.0 * edits / phones : 0; }
};

std::string PatternName(const Difference& d);

}  // namespace pronounce

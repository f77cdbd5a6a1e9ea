// espeak-ng as the reference: its output for texts, by running the program.
#pragma once

#include <string>
#include <vector>

namespace pronounce {

struct Reference {
  std::string program = "espeak-ng";
  // "--ipa" with voice pt-br for the built-in translator; "--pho" with
  // voice mb-br4 for the MBROLA front end.
  bool mbrola = false;
};

// The output of the program for each text, one entry per text, each the
// output lines (IPA clauses, or the first field of every --pho line).
// Words are run through together, each as a sentence of its own, and
// split again at the pauses; when that split does not give one part per
// word, each word is run alone. False with a message when the program
// cannot be run.
bool RunWords(const Reference& ref, const std::vector<std::string>& words,
              std::vector<std::vector<std::string>>& out, std::string& error);
bool RunTexts(const Reference& ref, const std::vector<std::string>& texts,
              std::vector<std::vector<std::string>>& out, std::string& error);

}  // namespace pronounce

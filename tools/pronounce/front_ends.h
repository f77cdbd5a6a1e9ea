// Our two front ends as the measuring tool sees them: a text in, the coarse
// phones of its words out.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "phones.h"

namespace pronounce {

struct OurWord {
  std::string text;  // UTF-8, for the examples
  Phones phones;
};

// Load the shipped data of each front end from the data root; false with a
// message when a file is missing.
bool LoadBuiltin(const std::string& dataRoot, std::string& error);
bool LoadMbrola(const std::string& dataRoot, std::string& error);

std::vector<OurWord> BuiltinWords(const std::string& utf8Text);
std::vector<OurWord> MbrolaWords(const std::string& utf8Text);
// The pairs of neighbouring phonemes the MBROLA front end asked for that the
// voice's diphone list lacks, with a few of the texts that asked.
const std::map<std::string, std::vector<std::string>>& MissingDiphones();

}  // namespace pronounce

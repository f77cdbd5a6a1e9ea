// The units of the built-in synthesizer's database: every name the shipped
// rules and the synthesizer's splitting ask for, with what espeak-ng says
// for each.
#pragma once

#include <string>
#include <vector>

namespace voicebuild {

enum class UnitKind { kSyllable, kVowel, kConsonant, kMurmur };

struct UnitSpec {
  std::string name;     // index name, upper case: "$KA", "$NHACIRC", "$AWTIL"
  std::string phonemes; // espeak-ng phoneme input, without the [[ ]]
  UnitKind kind = UnitKind::kSyllable;
};

// Sorted by name, in the order of the index.
std::vector<UnitSpec> DatabaseUnits();

}  // namespace voicebuild

// Onsets times vowels, the diphthongs, the lone vowels and consonants, and
// the nasal murmur: the closed set of units the rule file's notation and the
// synthesizer's group splitting can name.
#include "unit_list.h"

#include <algorithm>
#include <string_view>

#include "host/cp1252_letters.h"

namespace voicebuild {

namespace {

struct Sound {
  std::string_view notation;  // as the rules write it
  std::string_view espeak;
};

// Single consonants and the groups the splitting keeps together.
constexpr Sound kOnsets[] = {
    {"b", "b"},   {"d", "d"},  {"f", "f"},   {"g", "g"},  {"j", "Z"},   {"k", "k"},
    {"l", "l"},   {"lh", "lj"}, {"m", "m"},  {"n", "n"},  {"nh", "n^"}, {"p", "p"},
    {"r", "r"},   {"rr", "x"}, {"s", "s"},   {"t", "t"},  {"v", "v"},   {"x", "S"},
    {"z", "z"},   {"kw", "kw"}, {"gw", "gw"}, {"ks", "ks"},
};

// The vowel of a unit: its name part and espeak's stressed vowel. Closed and
// nasal forms follow the notation's "^" and "~" (CIRC and TIL in names).
constexpr Sound kVowels[] = {
    {"A", "'a"},      {"E", "'E"},      {"I", "'i"},      {"O", "'O"},      {"U", "'u"},
    {"ACIRC", "'&"},  {"ECIRC", "'e"},  {"OCIRC", "'o"},  {"UCIRC", "'u"},
    {"ATIL", "'&~"},  {"ETIL", "'e~"},  {"ITIL", "'i~"},  {"OTIL", "'o~"},  {"UTIL", "'u~"},
};

// Vowel and glide, as case 6 to 9 of the splitting name them.
constexpr Sound kDiphthongs[] = {
    {"AW", "'aU"},      {"AY", "'aI"},      {"EW", "'EU"},      {"EY", "'EI"},
    {"IW", "'iU"},      {"OW", "'OU"},      {"OY", "'OI"},      {"UY", "'uI"},
    {"UW", "'uU"},
    {"AYCIRC", "'&I"},  {"EWCIRC", "'eU"},  {"EYCIRC", "'eI"},  {"OWCIRC", "'oU"},
    {"OYCIRC", "'oI"},  {"AWTIL", "'&~U~"}, {"AYTIL", "'&~I~"}, {"EYTIL", "'e~I~"},
    {"OYTIL", "'o~I~"}, {"UYTIL", "'u~I~"}, {"OWTIL", "'o~U~"},
};

// A vowel and its closing r or s, which a two-character group names whole.
constexpr Sound kClosed[] = {
    {"AR", "'ar"}, {"ER", "'Er"}, {"IR", "'ir"}, {"OR", "'Or"}, {"UR", "'ur"},
};

std::string Upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = host::AsciiUpper(c);
  return out;
}

}  // namespace

std::vector<UnitSpec> DatabaseUnits() {
  std::vector<UnitSpec> units;
  auto add = [&](std::string name, std::string phonemes, UnitKind kind) {
    if (name.size() <= 8) units.push_back({std::move(name), std::move(phonemes), kind});
  };
  for (const auto& v : kVowels) add("$" + std::string(v.notation), std::string(v.espeak), UnitKind::kVowel);
  for (const auto& d : kDiphthongs) add("$" + std::string(d.notation), std::string(d.espeak), UnitKind::kVowel);
  for (const auto& c : kClosed) add("$" + std::string(c.notation), std::string(c.espeak), UnitKind::kVowel);
  add("$W", "U", UnitKind::kVowel);
  add("$Y", "I", UnitKind::kVowel);
  for (const auto& o : kOnsets) {
    add("$" + Upper(o.notation), std::string(o.espeak), UnitKind::kConsonant);
    for (const auto& v : kVowels)
      add("$" + Upper(o.notation) + std::string(v.notation), std::string(o.espeak) + std::string(v.espeak),
          UnitKind::kSyllable);
  }
  // t and d before i are tch and dj, as Brazilians say them.
  for (const auto& [notation, espeak] : {std::pair{"TCH", "tS"}, std::pair{"DJ", "dZ"}}) {
    add(std::string("$") + notation, espeak, UnitKind::kConsonant);
    add(std::string("$") + notation + "I", std::string(espeak) + "'i", UnitKind::kSyllable);
    add(std::string("$") + notation + "ITIL", std::string(espeak) + "'i~", UnitKind::kSyllable);
  }
  add("$NN", "N", UnitKind::kMurmur);
  std::sort(units.begin(), units.end(), [](const UnitSpec& a, const UnitSpec& b) { return a.name < b.name; });
  units.erase(std::unique(units.begin(), units.end(),
                          [](const UnitSpec& a, const UnitSpec& b) { return a.name == b.name; }),
              units.end());
  return units;
}

}  // namespace voicebuild

// How phoneme text is cut into segments and groups, and which units each
// group asks for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "synth/phoneme_walk.h"

namespace {

// Writes what the walk asks for as text: units as NAME (with * when
// stressed and @factor when not 1), pauses as P<n>, word gaps as |.
class Recorder final : public synth::PhonemeWalker {
 public:
  void Unit(const std::string& name, bool stressed, double factor) override {
    out += (out.empty() ? "" : " ") + name + (stressed ? "*" : "");
    if (factor != 1.0) out += "@" + std::to_string(factor).substr(0, 4);
  }
  void Pause(int samples) override { out += (out.empty() ? "" : " ") + ("P" + std::to_string(samples)); }
  void WordGap() override { out += " |"; }
  std::string out;
};

std::string Walk(std::string_view text, bool noPauses = false) {
  Recorder r;
  synth::WalkPhonemes(text, noPauses, r);
  return r.out;
}

std::string Group(std::string_view group) {
  Recorder r;
  bool stressed = false;
  synth::SpeakGroup(group, 1.0, stressed, r);
  return r.out;
}

TEST(SpeakGroupTest, SplitsAsTheTableSays) {
  struct Case { std::string_view group, units; } cases[] = {
      {"", ""},
      {"a", "$a"},
      {"kOw", "$kO*@0.60 $Ow*"},
      {"kas", "$ka $s"},
      {"as", "$a@0.70 $s"},
      {"_s", "_115"},
      {"stra", "$s $t $ra"},
      {"djia", "$djia"},
      {"nha", "$nha"},
      {"tcha", "$tcha"},
      {"ksi", "$ksi"},
      {"karr", "$ka $rr"},
      {"pOr", "$pO* $r"},
      {"ma~w", "$maCIRC@0.60 $awTIL"},
      {"pe^y", "$peCIRC@0.60 $eyCIRC"},
      {"a~w", "$awTIL"},
      {"~w", "$TIL $w"},
      {"kA^", "$kACIRC*"},
      {"ma~", "$maTIL"},
      {"_,", "_44"},
  };
  for (const auto& c : cases) EXPECT_EQ(Group(c.group), c.units) << c.group;
}

TEST(WalkPhonemesTest, SegmentsGapsAndPauses) {
  struct Case { std::string_view text, out; bool noPauses; } cases[] = {
      {"[k/A/z/a]", "$kAza*", false},
      {"[ k/A/ z/a]", "$kA* $za", false},
      {"[ /_,]", "P4000", false},
      {"[ /_,]", "_44", true},
      {"[ /_.][ /_:][ /_;]", "P8000 | P8000 | P6000", false},
      {"[ /_r][ /_s]", "_114 | _115", false},
      // A segment past 8 characters ends at the next "/", and a gap follows.
      {"[b/a/r/a/t/i/s/s/i/m/o]", "$baratissi | $mo", false},
      {"[ba/ra/ti/ssi/mo]", "$baratissi | $mo", false},
      {"[kA][za]", "$kA* | $za", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Walk(c.text, c.noPauses), c.out) << c.text;
}

TEST(WalkPhonemesTest, StressIsResetAtEachWord) {
  // The unit before the group's upper-case vowel is unstressed.
  EXPECT_EQ(Walk("[ka^A]"), "$kaCIRC $A*");
  EXPECT_EQ(Walk("[ kA/ za][ ka]"), "$kA* $za | $ka");
}

}  // namespace

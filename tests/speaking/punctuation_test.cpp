// Which signs running text names at each punctuation level.
#include "speaking/punctuation.h"

#include <gtest/gtest.h>

namespace speech {
namespace {

using L = PunctuationLevel;

class PunctuationTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetPunctuationLevel(); }
};

TEST_F(PunctuationTest, LevelNamesReadFromTheConfigFile) {
  const struct { const char* value; L level; } rows[] = {
      {"nenhuma", L::kNone}, {"ALGUMA", L::kSome}, {"Maioria", L::kMost}, {"toda", L::kAll},
      {"0", L::kNone},       {"2", L::kMost},      {"", L::kAll},         {"talvez", L::kAll},
  };
  for (const auto& r : rows) EXPECT_EQ(ParsePunctuationLevel(r.value), r.level) << r.value;
}

TEST_F(PunctuationTest, SignsNamedInsideWords) {
  // sign, the word around it, named at none / some / most / all
  const struct { char sign; const char* word; bool none, some, most, all; } rows[] = {
      {',', "casa,", false, false, false, true},
      {'.', "fim.", false, false, false, true},
      {'?', "onde?", false, false, false, true},
      {'(', "(verde", false, false, true, true},
      {'-', "a-b", false, false, true, true},
      {'@', "eu@casa", false, true, true, true},
      {'%', "10%", false, true, true, true},
      {'#', "#1", false, true, true, true},
      // A word made only of signs is read in full at every level.
      {'-', "---", true, true, true, true},
      {'.', "...", true, true, true, true},
      {'@', "@", true, true, true, true},
  };
  for (const auto& r : rows) {
    const bool want[] = {r.none, r.some, r.most, r.all};
    for (int level = 0; level < 4; ++level) {
      SetPunctuationLevel(static_cast<L>(level));
      EXPECT_EQ(NamesSign(r.sign, IsWordOfSigns(r.word)), want[level]) << r.word << " at level " << level;
    }
  }
}

}  // namespace
}  // namespace speech

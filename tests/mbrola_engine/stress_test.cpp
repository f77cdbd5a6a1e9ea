// Stress positions, the phoneme list and the linking of word endings.
#include "mbrola_engine/stress.h"

#include <gtest/gtest.h>

#include "host/cp1252.h"
#include "mbrola_engine/exceptions.h"
#include "mbrola_engine/phoneme_list.h"
#include "mbrola_engine/phoneme_rules.h"

namespace mbrola {
namespace {

using namespace host::literals;

// Positions count letters from 1, one byte each in Windows-1252, and 0 means there is no vowel to
// stress. A written accent decides: LÁPIS gives 2, LAPIS gives 4. The silent U of GUERRA is passed
// over, so the stress is on letter 3, the E, while the Ü of PINGÜIM leaves it on the I, letter 6.
TEST(Stress, PositionsFromSpelling) {
  const std::pair<std::string_view, int> cases[] = {
      {"CASA", 2},  {"CAFÉ"_w, 4}, {"LÁPIS"_w, 2}, {"LAPIS", 4}, {"FALAR", 4}, {"JOVEM", 2},
      {"ATUM", 3},  {"AQUI", 4},   {"GUERRA", 3},  {"QUA", 3},   {"RUA", 2},   {"BOA", 2},
      {"PAI", 2},   {"MEU", 2},    {"TATU", 4},    {"CASAS", 2}, {"PSST", 0},  {"", 0},
      {"SEGUE", 2}, {"QUEIJO", 3}, {"FALAM", 2},   {"JARDIM", 5}, {"CORAÇÃO"_w, 6},
      {"PINGÜIM"_w, 6}, {"LINGÜIÇA"_w, 6}, {"SAIU", 3}, {"FRIO", 3},
  };
  for (const auto& [word, pos] : cases) EXPECT_EQ(StressPosition(word), pos) << word;
}

// Accents count in the comparison: "NÃO" is unstressed, "NAO" is not. An empty word counts as
// unstressed too.
TEST(Stress, UnstressedWords) {
  for (std::string_view w : {"DE"_w, "A"_w, ""_w, "POR"_w, "DAS"_w, "DOS"_w, "COM"_w, "NÃO"_w, "SIM"_w})
    EXPECT_TRUE(IsUnstressedWord(w)) << w;
  for (std::string_view w : {"CASA", "MAR", "NAO"}) EXPECT_FALSE(IsUnstressedWord(w)) << w;
}

class PhonemeListTest : public ::testing::Test {
 protected:
  // The two rules for a word's end come first, because the plain "(S)=z" would otherwise match
  // every S. D has no rule, which is why "de" gives only an e in the lists below.
  void SetUp() override {
    PhonemeRule r;
    for (std::string_view line : {"(R)%=r2", "(S)%=s2", "(C)=k", "(Z)=z", "(O)=o", "(U)=u",
                                  "(L)=l", "(M)=m", "(A)=a", "(S)=z", "(N)=n", "(E)=e"}) {
      ASSERT_TRUE(ParseRuleLine(line, r));
      AddPhonemeRule(r);
    }
  }
};

// Each item gives a word line with its code, then its phonemes, then an empty line. A question
// mark becomes a pause of its own kind, "_?", and an item without text the plain pause "__".
TEST_F(PhonemeListTest, WordsPausesAndBoundaries) {
  EXPECT_EQ(BuildPhonemeList({"555|"}), (PhonemeList{";555|", "__", "", "__"}));
  EXPECT_EQ(BuildPhonemeList({"357|casa", "555|?", "555| "}),
            (PhonemeList{";357|casa", "k", ">a", "z", "a", "", ";555|?", "_?", ";555| ", "__"}));
  // Short and function words carry no mark.
  EXPECT_EQ(BuildPhonemeList({"555|com", "555|de", "555|cem"}),
            (PhonemeList{";555|com", "k", "o", "m", "", ";555|de", "e", "", ";555|cem", "k",
                         ">e", "m", "", "__"}));
}

// The word line keeps the spelling of the text, but all else follows the respelling. "zons" is
// looked up without its S and becomes ZONAS, stressed on the O. "nem" becomes NE, which is short
// enough to go without a mark.
TEST_F(PhonemeListTest, StressAndFunctionWordTestTakeTheRespelling) {
  AddException("ZON", "ZONA");
  AddException("NEM", "NE");
  EXPECT_EQ(BuildPhonemeList({"555|zons", "555|nem"}),
            (PhonemeList{";555|zons", "z", ">o", "n", "a", "s2", "", ";555|nem", "n", "e", "",
                         "__"}));
}

// The r2 or s2 at a word's end becomes r or z when the next word starts with an unstressed vowel:
// in "azul" the stress is on the U, so its first a is bare.
TEST_F(PhonemeListTest, FinalRAndSLinkToAVowel) {
  // Line 3 is the last phoneme of the first word.
  PhonemeList l = BuildPhonemeList({"555|mar", "555|azul"});
  EXPECT_EQ(l[3], "r");
  l = BuildPhonemeList({"555|mas", "555|azul"});
  EXPECT_EQ(l[3], "z");
  l = BuildPhonemeList({"555|mar", "555|,", "555|azul"});
  // The pause of the comma stands between the two words, so the r2 stays although a vowel follows
  // it.
  EXPECT_EQ(l[3], "r2");
  // A stressed first phoneme (">a") stops the linking, as a consonant does.
  l = BuildPhonemeList({"555|mar", "555|asa"});
  EXPECT_EQ(l[3], "r2");
  l = BuildPhonemeList({"555|mar", "555|casa"});
  EXPECT_EQ(l[3], "r2");
}

// The list is built by hand to put the A8 byte in front of the e. The search goes from r2 over the
// empty line and the word line to the next phoneme, and must look past that byte to see a vowel.
// The literal is split because "e" would be read as part of the escape.
TEST(LinkWords, EndMarkerBeforeTheVowelDoesNotStopIt) {
  PhonemeList l{";555|", "__", "", ";555|mar", "m", ">a", "r2", "", ";555|e", "\xA8" "e", "", "__"};
  LinkWords(l);
  EXPECT_EQ(l[6], "r");
}

}  // namespace
}  // namespace mbrola

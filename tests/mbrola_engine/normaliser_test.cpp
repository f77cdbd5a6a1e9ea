// Text normalisation: numbers, ordinals, abbreviations, spelled words, symbols.
#include "mbrola_engine/normaliser.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "host/cp1252.h"
#include "mbrola_engine/abbreviations.h"
#include "mbrola_engine/character_names.h"
#include "mbrola_engine/number_words.h"

namespace mbrola {
namespace {

using namespace host::literals;

// The abbreviation table is shared state reached through free functions, so SetUp loads it again
// before each test. A test that swaps in a bigger table, or empties it with a load that fails,
// therefore leaves nothing behind for the next one.
class NormaliserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The text mixes a comment, blanks around a key and its value, both kinds of line end, an
    // empty line and a line without "=". An assertion that fails here also keeps the test body
    // from running on an empty table.
    ASSERT_TRUE(LoadAbbreviations(folder_.Write("t.abr",
        "; comentário\n  SR = senhor  \nsra=senhora\r\n\nDR=doutor\nsem sinal de igual\n"_w)));
  }
  testing::DataFolder folder_;
};

// Both texts are Windows-1252, one byte a character.
struct Case {
  std::string_view in, out;
};

// Most inputs start with a word such as "em", because a text of one character is read by its name
// instead: "7" alone gives the same word as a number would, but "e" gives "é".
TEST_F(NormaliserTest, RewritesTexts) {
  // A number puts a blank after its words, and words that end in a scale word already end in one,
  // so "em 1000" gives two blanks. A leading zero makes the digits be read singly: "007" is "zero
  // zero sete", and the "05" of "2,05" is "zero cinco". A dot groups thousands only before three
  // digits: "1.000" is one number, "1.2345" is 1, "ponto", 2345.
  const Case cases[] = {
      // Lone characters are read by their names.
      {"", ""}, {" ", "espaço"_w}, {"7", "séte"_w}, {"e", "é"_w}, {"?", "interrogação"_w},
      {"a  e", "a  e"}, {"a  b", "a  bê"_w},
      // Cardinals.
      {"em 0", "em zero "}, {"em 007", "em zero zero sete "}, {"em 00", "em zero zero "},
      {"em 100", "em cem "}, {"em 101", "em cento e um "}, {"em 1000", "em mil  "},
      {"em 1001", "em mil e um "}, {"em 1.000.000", "em um milhão  "_w},
      {"em 21", "em vinte e um "}, {"em 1120", "em mil cento e vinte "},
      {"em 1234", "em mil duzentos e trinta e quatro "}, {"em 1200", "em mil e duzentos "},
      {"em 2.500.000", "em dois milhões e quinhentos mil  "_w},
      // Decimal parts, minus, hyphenated digit strings.
      {"em 2,5", "em dois vírgula cinco "_w}, {"em 2,05", "em dois vírgula zero cinco "_w},
      {"em 3.14", "em três ponto quatorze "_w}, {"em 1.000", "em mil  "},
      {"em 1.2345", "em um ponto dois mil trezentos e quarenta e cinco "},
      {"em -3", "em menos três "_w}, {"em 10-20", "em  um zero traço dois zero "_w},
      {"em 5-a", "em  cinco traço a"_w},
      // Ordinals.
      {"o 1º"_w, "o primeiro "_w}, {"a 2ª"_w, "a segunda "_w}, {"o 3o. lugar", "o terceiro  lugar"},
      {"as 4as. vezes", "as quartas  vezes"}, {"o 2000º"_w, "o dois mil  "_w},
      {"os 21os.", "os vigésimo primeiros "_w}, {"a 121ª"_w, "a centésima vigésima primeira "_w},
      {"o 1a", "o um a"},
      // Abbreviations need the period and a blank after it.
      {"Sr. Silva", "senhor Silva"}, {"Sra. Lima", "senhora Lima"}, {"o Sr.", "o Sr."},
      {"Sr Silva", "ésseérre Silva"_w}, {"Dr.Silva", "Dr ponto Silva"},
      // Consonant-only words are spelled as one word.
      {"www", "dábliudábliudábliu"_w}, {"BRT", "bêérretê"_w}, {"x.y", "xis ponto ípsilon"_w},
      // Marks and symbols.
      {"a - o", "a , o"}, {"e...", "e... "}, {"site.com", "site ponto com"},
      {"a@o", "a arrôba o"_w}, {"a\tu\r\n", "au"}, {"a\x01o", "a  o"}, {"(ok)!", "(ok)!"},
      {"guarda-chuva", "guarda-chuva"}, {"é já"_w, "é já"_w},
  };
  for (const Case& c : cases) {
    // The comparison is on the raw bytes; only the failure message is turned into UTF-8, so that a
    // terminal can show it.
    EXPECT_EQ(NormaliseText(c.in), c.out) << host::Cp1252ToUtf8(c.in);
  }
}

// The sixteen digits split after the fifteenth: 123 456 789 012 345 is read as one number, from
// "trilhões" down, and the 6 left over starts a number of its own, "seis".
TEST_F(NormaliserTest, ReadsAtMostFifteenDigitsAsOneNumber) {
  const std::string out = NormaliseText("em 1234567890123456");
  EXPECT_TRUE(out.starts_with("em cento e vinte e três trilhões quatrocentos"_w)) << out;
  EXPECT_TRUE(out.ends_with(" mil trezentos e quarenta e cinco seis ")) << out;
}

// Letter case is ignored on both sides: the file has "SR" and "sra", the lookups "sR" and "SRA".
// "S" begins two of the keys and still finds nothing, so a prefix is no match.
TEST_F(NormaliserTest, AbbreviationsMatchWholeKeysInFileOrder) {
  EXPECT_EQ(FindAbbreviation("sR"), "senhor");
  EXPECT_EQ(FindAbbreviation("SRA"), "senhora");
  EXPECT_EQ(FindAbbreviation("S"), "");
  // The line without "=" is kept as an entry that never matches.
  EXPECT_EQ(AbbreviationCount(), 4);
  EXPECT_EQ(FindAbbreviation(""), "");
  // A load that fails leaves an empty table, not the old one: the count falls from 4 to 0.
  EXPECT_FALSE(LoadAbbreviations(folder_.PathOf("absent.abr")));
  EXPECT_EQ(AbbreviationCount(), 0);
}

// The keys run from K0 to K2099, so K1999 is the last one kept and K2000 the first one dropped.
// Too many lines do not fail the load.
TEST_F(NormaliserTest, AbbreviationTableKeepsItsFirst2000Lines) {
  std::string file;
  for (int i = 0; i < 2100; ++i) file += "K" + std::to_string(i) + "=v" + std::to_string(i) + "\n";
  ASSERT_TRUE(LoadAbbreviations(folder_.Write("big.abr", file)));
  EXPECT_EQ(AbbreviationCount(), kMaxAbbreviations);
  EXPECT_EQ(FindAbbreviation("K1999"), "v1999");
  EXPECT_EQ(FindAbbreviation("K2000"), "");
}

// A number whose last group is zero ends in a blank, as in "um milhão ". The "e" between groups
// depends on the last group that is not zero: 1100 takes it ("mil e cem"), 1234000 does not, and
// 1001500 has it only before "quinhentos".
TEST(NumberWords, Cardinals) {
  const std::pair<std::int64_t, std::string_view> cases[] = {
      {0, "zero"}, {19, "dezenove"}, {55, "cinqüenta e cinco"_w}, {110, "cento e dez"},
      {200, "duzentos"}, {1100, "mil e cem"}, {1000000, "um milhão "_w},
      {2000000000, "dois bilhões "_w}, {1000000000000, "um trilhão "_w},
      {1001000, "um milhão e mil "_w}, {2001000, "dois milhões e mil "_w},
      {1001500, "um milhão mil e quinhentos"_w}, {1234000, "um milhão duzentos e trinta e quatro mil "_w},
      {999999, "novecentos e noventa e nove mil novecentos e noventa e nove"},
  };
  for (const auto& [n, words] : cases) EXPECT_EQ(CardinalWords(n), words) << n;
  EXPECT_EQ(GroupWords('0', '2', '1'), "vinte e um");
  // A group of zeros gives no words at all, whereas the whole number 0 is "zero".
  EXPECT_EQ(GroupWords('0', '0', '0'), "");
}

// Each decimal part gets its own ordinal: 1999 is 1000, 900, 90 and 9 in turn. 2000 falls back to
// the cardinal, with its closing blank and no gender, and 0 is plain "zero".
TEST(NumberWords, Ordinals) {
  EXPECT_EQ(OrdinalWords(1, Gender::kMasculine), "primeiro");
  EXPECT_EQ(OrdinalWords(10, Gender::kFeminine), "décima"_w);
  EXPECT_EQ(OrdinalWords(0, Gender::kMasculine), "zero");
  EXPECT_EQ(OrdinalWords(1999, Gender::kMasculine),
            "milésimo nongentésimo nonagésimo nono"_w);
  EXPECT_EQ(OrdinalWords(2000, Gender::kFeminine), "dois mil ");
}

// The names belong to bytes and not to letters, so the two cases of a letter can differ, as "jóta"
// and "jota" do, and a name may carry a leading blank of its own, as that of C does.
TEST(CharacterNames, NamesByByte) {
  EXPECT_EQ(CharacterName('C'), " sê"_w);
  EXPECT_EQ(CharacterName('J'), "jóta"_w);
  EXPECT_EQ(CharacterName('j'), "jota");
  EXPECT_EQ(CharacterName('~'), "til");
  EXPECT_EQ(CharacterName(0xE7), "Cê cedilha"_w);  // ç named like Ç
  EXPECT_EQ(CharacterName(0xD7), "vezes");         // ×
  EXPECT_EQ(CharacterName(0xF7), "dividido por");  // ÷, not named like ×
  // Bytes without a name give an empty text. The loop variable is unsigned so that 128 and above
  // stay positive, and it is printed as a number because some of these bytes are not printable.
  for (unsigned char c : {0, 31, 127, 160, 221, 223, 253, 255}) EXPECT_EQ(CharacterName(c), "") << int(c);
}

}  // namespace
}  // namespace mbrola

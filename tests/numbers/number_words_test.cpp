// Numbers written out in words: one row per case that shapes the rules.
#include <gtest/gtest.h>

#include <string>

#include "host/cp1252.h"
#include "numbers/number_speech.h"

namespace {

using namespace host::literals;

struct Case {
  int value;
  std::string_view words;  // "_" stands for the trailing blank of a scale word
};

std::string Shown(std::string s) {
  for (char& c : s)
    if (c == ' ' && &c == &s.back()) c = '_';
  return s;
}

TEST(NumberToWords, WritesPortugueseWords) {
  const Case cases[] = {
      // units and teens
      {0, "zero"}, {1, "um"}, {2, "dois"}, {3, "tres"}, {9, "nove"},
      {10, "dez"}, {11, "onze"}, {14, "quatorze"}, {16, "dezesseis"}, {17, "dezessete"},
      {19, "dezenove"},
      // tens, with and without units
      {20, "vinte"}, {21, "vinte e um"}, {55, "cinquenta e cinco"}, {90, "noventa"},
      {99, "noventa e nove"},
      // hundreds: "cem" only for exactly one hundred
      {100, "cem"}, {101, "cento e um"}, {110, "cento e dez"}, {115, "cento e quinze"},
      {120, "cento e vinte"}, {200, "duzentos"}, {305, "trezentos e cinco"},
      {999, "novecentos e noventa e nove"},
      // thousands: "mil" without "um", and the joiners between groups
      {1000, "mil_"}, {1001, "mil e um"}, {1005, "mil e cinco"}, {1100, "mil e cem"},
      {1234, "mil duzentos e trinta e quatro"}, {1999, "mil novecentos e noventa e nove"},
      {1120, "mil cento e vinte"}, {1200, "mil e duzentos"}, {1099, "mil e noventa e nove"},
      {2000, "dois mil_"}, {2026, "dois mil e vinte e seis"}, {21000, "vinte e um mil_"},
      {100000, "cem mil_"}, {101000, "cento e um mil_"},
      {999999, "novecentos e noventa e nove mil novecentos e noventa e nove"},
      // millions and billions: "um milhão" keeps its "um", plural forms
      {1000000, "um milhão_"}, {1001000, "um milhão e mil_"}, {2001000, "dois milhões e mil_"},
      {1001500, "um milhão mil e quinhentos"}, {1234000, "um milhão duzentos e trinta e quatro mil_"},
      {1000001, "um milhão e um"}, {2000002, "dois milhões e dois"},
      {2500000, "dois milhões e quinhentos mil_"},
      {1000000000, "um bilhão_"}, {1001001001, "um bilhão um milhão mil e um"},
      {2147483647,
       "dois bilhões cento e quarenta e sete milhões quatrocentos e oitenta e tres mil "
       "seiscentos e quarenta e sete"},
  };
  for (const Case& c : cases) {
    // The table is UTF-8; the words are Windows-1252.
    EXPECT_EQ(Shown(host::Cp1252ToUtf8(numbers::NumberToWords(c.value))), c.words)
        << "value " << c.value;
  }
}

TEST(GroupToWords, OneGroupOfThreeDigits) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"000", ""}, {"001", "um"}, {"010", "dez"}, {"019", "dezenove"}, {"020", "vinte"},
      {"100", "cem"}, {"101", "cento e um"}, {"110", "cento e dez"}, {"900", "novecentos"},
      {"907", "novecentos e sete"},
      // not three digits: nothing, rather than reading past the text
      {"", ""}, {"12", ""}, {"1a2", ""}};
  for (const auto& [digits, words] : cases)
    EXPECT_EQ(numbers::GroupToWords(digits), words) << "group '" << digits << "'";
}

TEST(NumberToWords, ScaleWordsAreWindows1252) {
  EXPECT_EQ(numbers::NumberToWords(3000000), "tres milhões "_w);
  EXPECT_EQ(numbers::NumberToWords(1000000), "um milhão "_w);
}

}  // namespace

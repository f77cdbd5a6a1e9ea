// Letter classes and case of Windows-1252 bytes.
#include "host/cp1252_letters.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "host/cp1252.h"

namespace {

using namespace host::literals;

// Checks letter classes and case mapping for single Windows-1252 bytes, then for whole texts.
// Literals with _w hold code-page bytes and B takes the first byte of one, so it needs a text that
// is not empty. Picked pairs fix the expected mapping, and a sweep over the 256 byte values checks
// that both directions agree. The Latin-1, byte-rule and ASCII functions follow narrower or cruder
// rules and are held against the same characters.
unsigned char B(std::string_view oneCharacter) { return static_cast<unsigned char>(oneCharacter[0]); }

TEST(Cp1252Letters, CaseFollowsTheCodePage) {
  struct Case {
    std::string_view small, capital;
    bool latin1;  // Latin-1 folds it too
  };
  for (const Case& c : {Case{"a", "A", true}, Case{"z", "Z", true}, Case{"à"_w, "À"_w, true},
                        Case{"ç"_w, "Ç"_w, true}, Case{"õ"_w, "Õ"_w, true}, Case{"þ"_w, "Þ"_w, true},
                        Case{"š"_w, "Š"_w, false}, Case{"œ"_w, "Œ"_w, false}, Case{"ž"_w, "Ž"_w, false},
                        Case{"ÿ"_w, "Ÿ"_w, false}}) {
    const unsigned char small = B(c.small), capital = B(c.capital);
    EXPECT_EQ(host::Cp1252Upper(small), capital) << int{small};
    EXPECT_EQ(host::Cp1252Lower(capital), small) << int{capital};
    EXPECT_TRUE(host::IsCp1252Upper(capital)) << int{capital};
    EXPECT_TRUE(host::IsCp1252Lower(small)) << int{small};
    // š is 0x9A and Š 0x8A, which are control codes in Latin-1, so the Latin-1 functions return
    // such bytes unchanged. ÿ (0xFF) stays too, because Ÿ exists only in the code page.
    EXPECT_EQ(host::Latin1Upper(small), c.latin1 ? capital : small) << int{small};
    EXPECT_EQ(host::Latin1Lower(capital), c.latin1 ? small : capital) << int{capital};
  }
}

TEST(Cp1252Letters, SignsAndLettersWithoutAnotherCaseStay) {
  // × (0xD7) and ÷ (0xF7) lie 0x20 apart inside the letter ranges, so a plain range test would
  // fold them.
  for (std::string_view c : {"×"_w, "÷"_w, "ß"_w, "ª"_w, "º"_w, "µ"_w, "1"_w, "@"_w, "€"_w, std::string_view("\x81")}) {
    const unsigned char b = B(c);
    EXPECT_EQ(host::Cp1252Upper(b), b) << int{b};
    EXPECT_EQ(host::Cp1252Lower(b), b) << int{b};
    EXPECT_FALSE(host::IsCp1252Upper(b) || host::IsCp1252Lower(b)) << int{b};
  }
}

TEST(Cp1252Letters, EveryCasedByteComesBackFromTheOtherCase) {
  int capitals = 0;
  // An int counter, because an unsigned char would wrap from 255 to 0 and the loop would not end.
  for (int i = 0; i < 256; ++i) {
    const auto b = static_cast<unsigned char>(i);
    if (host::IsCp1252Upper(b)) {
      ++capitals;
      EXPECT_EQ(host::Cp1252Upper(host::Cp1252Lower(b)), b) << i;
    }
    if (host::IsCp1252Lower(b)) {
      EXPECT_EQ(host::Cp1252Lower(host::Cp1252Upper(b)), b) << i;
    }
    EXPECT_FALSE(host::IsCp1252Upper(b) && host::IsCp1252Lower(b)) << i;
  }
  EXPECT_EQ(capitals, 26 + 30 + 4);  // A..Z, À..Þ without ×, Š Œ Ž Ÿ
}

TEST(Cp1252Letters, TheByteRuleRaisesEverythingFromSmallAGrave) {
  // The byte rule takes 0x20 off anything from 0xE0 up, letter or not: 0xF7 becomes 0xD7, and 0xFF
  // becomes 0xDF (ß) where the code page gives Ÿ. š at 0x9A lies below that and stays.
  EXPECT_EQ(host::ByteRuleUpper(B("à"_w)), B("À"_w));
  EXPECT_EQ(host::ByteRuleUpper(B("÷"_w)), B("×"_w));
  EXPECT_EQ(host::ByteRuleUpper(B("ÿ"_w)), B("ß"_w));
  EXPECT_EQ(host::ByteRuleUpper(B("š"_w)), B("š"_w));
  EXPECT_EQ(host::ByteRuleUpper('q'), 'Q');
}

TEST(Cp1252Letters, AsciiClassesTakeAnyValue) {
  // -1 stands for a position outside a word; a char from 128 up is negative.
  for (int c : {-1, -64, 0, int{'@'}, int{'['}, int{'`'}, int{'{'}, 0xC1, 0xE1, 300}) {
    // The four signs are the direct neighbours of A..Z and a..z. 0xC1 and 0xE1 would pass for A
    // and a if only the low seven bits were looked at.
    EXPECT_FALSE(host::IsAsciiLetter(c)) << c;
    EXPECT_FALSE(host::IsAsciiVowel(c)) << c;
    EXPECT_EQ(host::AsciiUpper(c), c) << c;
    EXPECT_EQ(host::AsciiLower(c), c) << c;
  }
  // Where char is signed, this argument is -31 and has to come back as the same value.
  EXPECT_EQ(host::AsciiUpper(static_cast<char>(0xE1)), static_cast<char>(0xE1));
  std::string vowels, consonants;
  for (int c = 0; c < 128; ++c) {
    if (host::IsAsciiVowel(c)) vowels += static_cast<char>(c);
    if (host::IsAsciiConsonant(c)) consonants += static_cast<char>(c);
  }
  EXPECT_EQ(vowels, "AEIOUaeiou");
  EXPECT_EQ(consonants, "BCDFGHJKLMNPQRSTVWXYZbcdfghjklmnpqrstvwxyz");
}

TEST(Cp1252Letters, TextsChangeCaseByteForByte) {
  EXPECT_EQ(host::Cp1252UpperText("ação çé ÿ 1 ×"_w), "AÇÃO ÇÉ Ÿ 1 ×"_w);
  EXPECT_EQ(host::Cp1252LowerText("AÇÃO ŠŽ ß"_w), "ação šž ß"_w);
}

}  // namespace

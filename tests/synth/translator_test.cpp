// The translator with small rule files and exception lists written by the
// tests: text preparation, words, exceptions, stress and rule matching.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "host/cp1252.h"
#include "synth/exception_list.h"
#include "synth/letter_classes.h"
#include "synth/letter_rules.h"
#include "synth/translator.h"
#include "support/temp_folder.h"

using namespace host::literals;

namespace {

class TranslatorTest : public ::testing::Test {
 protected:
  void Load(std::string_view rules, std::string_view exceptions = "") {
    ASSERT_TRUE(synth::LoadRules(dir_.Write("regras.rgr", rules)));
    ASSERT_TRUE(synth::LoadExceptionList(dir_.Write("portug.exc", exceptions)));
  }
  testing_support::TempFolder dir_{"zeltra-synth"};
};

// One letter, one phoneme: enough to see stress and word structure.
constexpr std::string_view kPlainRules =
    "(C)=k\n(A)=a\n(S)=z\n(L)=l\n(I)=i\n(M)=m\n(R)=r\n(O)=o\n(E)=e\n(U)=u\n(T)=t\n";

TEST(PrepareTextTest, RewritesAccentsAndLetters) {
  struct Case { std::string_view in, out; } cases[] = {
      {"Wagner", "uagner"},
      {"show", "shou"},
      {"Y", "Y"},
      {"W Y", "W Y"},
      {"D'água"_w, "Da'gua"},
      {"açúcar"_w, "assu'car"},
      {"agüento Ü"_w, "agu\"ento u\""},  // the diaeresis stays: the u is said
      {"pão"_w, "pa~o"},
      {"Ângela"_w, "a^ngela"},
      {"\xB0", " \x01 "},     // unknown above 127
      {"a\tb", "a \x01 b"},   // a control character
      {"\x98", "y-"},
      {"\xAB\xBB", "\xAA\xBA"},
  };
  for (const auto& c : cases) EXPECT_EQ(synth::PrepareText(c.in), c.out) << c.in;
}

TEST_F(TranslatorTest, StressFollowsTheWordsEnding) {
  Load(kPlainRules);
  struct Case { std::string_view in, out; } cases[] = {
      {"casa", "[k/A/z/a]"},
      {"ali", "[a/l/I]"},
      {"maria", "[m/a/r/I/a]"},
      {"oi", "[o/i]"},  // ...but not in a word of two letters
      {"ia", "[i/a]"},
      {"ao", "[a/o]"},
      {"mal", "[m/A/l]"},
      {"sol", "[z/O/l]"},
      {"mar", "[m/a/r]"},    // one vowel, not ending in l: no stress
      {"ele", "[E/l/e]"},    // a mark decided on the first letter lands...
      {"giro", "[ /_G/I/r/o]"}, {"aura", "[A/u/r/a]"},
      {"abnegue", "[a/ /_B/ /_N/E/ /_G/u/e]"},  // the u of gu, qu is passed over
      {"apaguei", "[a/ /_P/a/ /_G/u/E/i]"},     // ... and in -guei the e takes the stress
      {"somos", "[z/O/m/o/z]"},
      {"rainha", "[r/a/I/ /_N/ /_H/a]"},
      {"saindo", "[z/a/I/ /_N/ /_D/o]"},
      {"baile", "[ /_B/A/i/l/e]"},
      {"sai'da", "[z/a/i/ /_'/ /_D/a]"},  // a written accent: no automatic stress
  };
  for (const auto& c : cases) EXPECT_EQ(synth::TranslateToPhonemes(c.in), c.out) << c.in;
}

TEST_F(TranslatorTest, SpellsWordsWithoutVowelsAndUnknownCharacters) {
  Load(kPlainRules);
  EXPECT_EQ(synth::TranslateToPhonemes("rs"), "[ /_r][ /_s]");
  EXPECT_EQ(synth::TranslateToPhonemes(","), "[ /_,]");
  EXPECT_EQ(synth::TranslateToPhonemes("Y"), "[ /_y]");
  EXPECT_EQ(synth::TranslateToPhonemes("\xB0"), "[ /_\x01]");
  EXPECT_EQ(synth::TranslateToPhonemes("7"), "[ /_7]");
  EXPECT_EQ(synth::TranslateToPhonemes("d'a"), "[ /_D/a]");
  EXPECT_EQ(synth::TranslateToPhonemes("casa mar"), "[k/A/z/a][m/a/r]");
}

TEST_F(TranslatorTest, ExceptionsReplaceWholeWordsAndKeepTheirSuffix) {
  Load(kPlainRules, "casa=\nmala=lOi\nolho=u\n");
  EXPECT_EQ(synth::TranslateToPhonemes("casa"), "");
  EXPECT_EQ(synth::TranslateToPhonemes("casas"), "[ /_s]");
  EXPECT_EQ(synth::TranslateToPhonemes("malas"), "[l/O/i/z]");
  EXPECT_EQ(synth::TranslateToPhonemes("malasm"), "[l/O/i/z/m]");
  EXPECT_EQ(synth::TranslateToPhonemes("olhos"), "[u/z]");
  EXPECT_EQ(synth::TranslateToPhonemes("ss"), "[ /_s][ /_s]");  // the suffix empties the word
}

TEST_F(TranslatorTest, ExceptionFileLines) {
  std::string many;
  for (int i = 0; i < 20000; ++i) many += "w" + std::to_string(i) + "=x\n\n";
  Load(kPlainRules, many);
  EXPECT_EQ(synth::ExceptionCount(), synth::kMaxExceptions);

  std::string odd = "lado=x|comentario\nsemigual\r\n" + std::string(300, 'b') + "=z\n" +
                    std::string(254, 'c') + "\n";
  Load(kPlainRules, odd);
  ASSERT_EQ(synth::ExceptionCount(), 4);
  EXPECT_EQ(synth::ExceptionAt(0).Word, std::string(255, 'b') + "|");  // cut to 255: no "=" left
  EXPECT_EQ(synth::ExceptionAt(1).Word, std::string(254, 'c') + "|");
  EXPECT_EQ(synth::ExceptionAt(2).Word, "lado");
  EXPECT_EQ(synth::ExceptionAt(2).Alias, "x");
  EXPECT_EQ(synth::ExceptionAt(3).Word, "semigual|");
  EXPECT_EQ(synth::ExceptionAt(3).Alias, "");
  // A 254-character word of the text is not taken for the line without "=".
  EXPECT_EQ(synth::TranslateToPhonemes(std::string(254, 'c')).substr(0, 4), "[ /_");
}

TEST_F(TranslatorTest, LoadingRulesEmptiesTheExceptionList) {
  Load(kPlainRules, "casa=mar\n");
  ASSERT_EQ(synth::ExceptionCount(), 1);
  ASSERT_TRUE(synth::LoadRules(dir_.Write("r2", kPlainRules)));
  EXPECT_EQ(synth::ExceptionCount(), 0);
  EXPECT_FALSE(synth::LoadRules(dir_.path() + "/missing.rgr"));
  EXPECT_FALSE(synth::LoadExceptionList(dir_.path() + "/missing.exc"));
}

TEST(RuleLineTest, CutsAtTheFirstDelimiters) {
  struct Case { std::string_view line, left, centre, right, phonemes; } cases[] = {
      {"AB(CD)EF=gh|x", "AB", "CD", "EF", "gh"},
      {"(C)=k=z|y|", "", "C", "", "k=z"},
      {"LONGLEFT(LONGCENTRE)LONGRIGHT=twelvechars12", "LONGL", "LONGC", "LONGR", "twelvechars"},
      {"NOPAREN", "NOPAR", "", "", ""},
      {"(ABC", "", "ABC", "", ""},
      {"(A)BC", "", "A", "BC", ""},
      {"(A)(B)=)=x", "", "A", "(B)", ")=x"},
  };
  for (const auto& c : cases) {
    const synth::LetterRule r = synth::ParseRuleLine(c.line);
    EXPECT_EQ(r.left, c.left) << c.line;
    EXPECT_EQ(r.centre, c.centre) << c.line;
    EXPECT_EQ(r.right, c.right) << c.line;
    EXPECT_EQ(r.phonemes, c.phonemes) << c.line;
  }
}

TEST_F(TranslatorTest, ContextSymbols) {
  // Each rule outputs a tag when its context holds, else the letter falls
  // through to the plain rule at the end of its chain.
  Load("(X)%=<end>\n(X)=x\n"
       "%(B)=<start>\n(B)=b\n"
       "(C)#=<vowels>\n(C)=c\n"
       "(D)*=<cons>\n(D)=d\n"
       "(F)+=<ei>\n(F)=f\n"
       "(G)&=<lnmrz>\n(G)=g\n"
       "(H)[=<cons/end>\n(H)=h\n"
       "(J)\\%=<s-end>\n(J)=j\n"
       "](K)=<ao>\n(K)=k\n"
       "_(L)=<vowel>\n(L)=l\n"
       "|(M)=<nrs>\n(M)=m\n"
       "(N)#T=<vowels-t>\n(N)=n\n"
       "(P)+T=<ei-t>\n(P)=p\n"
       "(A)=a\n(E)=e\n(I)=i\n(O)=o\n(U)=u\n(R)=r\n(S)=s\n(T)=t\n(')=\n");
  struct Case { std::string_view word, expected; } cases[] = {
      {"ax", "[a/<end>]"},          {"axa", "[A/x/a]"},
      {"ba", "[<start>/a]"},        {"aba", "[A/b/a]"},
      {"caei", "[<vowels>/a/E/i]"}, {"cta", "[c/t/a]"},
      {"adta", "[A/<cons>/t/a]"},   {"adra", "[A/d/r/a]"},
      {"afe", "[A/<ei>/e]"},        {"afa", "[A/f/a]"},
      {"agla", "[A/<lnmrz>/l/a]"},  {"agta", "[A/g/t/a]"},
      {"ah", "[a/<cons/end>]"},     {"ahta", "[A/<cons/end>/t/a]"}, {"ahha", "[A/h/h/a]"},
      {"aj", "[a/<s-end>]"},        {"ajs", "[a/<s-end>/s]"},       {"ajsa", "[A/j/s/a]"},
      {"oka", "[O/<ao>/a]"},        {"o'ka", "[o//<ao>/a]"},        {"eka", "[E/k/a]"},
      {"ala", "[A/<vowel>/a]"},     {"a'la", "[a//<vowel>/a]"},     {"tla", "[t/l/a]"},
      {"nma", "[n/<nrs>/a]"},       {"ama", "[A/m/a]"},
      {"naeta", "[<vowels-t>/a/E/t/a]"}, {"pe'ta", "[<ei-t>/e//t/a]"},
  };
  for (const auto& c : cases) EXPECT_EQ(synth::TranslateToPhonemes(c.word), c.expected) << c.word;
}

TEST_F(TranslatorTest, ChainsFollowTheFileOrder) {
  // The second run of A rules follows the B group, so it is tried after B's.
  Load("(A)L=al\n(A)=a\n(B)=b\n(A)S=as\n(B)A=ba\n(L)=l\n(S)=s\n");
  EXPECT_EQ(synth::TranslateToPhonemes("bal"), "[b/Al/l]");
  EXPECT_EQ(synth::TranslateToPhonemes("as"), "[a/s]");    // (A)S sits in B's chain
  EXPECT_EQ(synth::TranslateToPhonemes("bas"), "[b/a/s]");  // (B)A is never reached either
}

TEST_F(TranslatorTest, StressPassesOnlyFromTheRulesOwnPosition) {
  Load("(QA)=kwa\n(L)=l\n(A)=a\n");
  EXPECT_EQ(synth::TranslateToPhonemes("qAl"), "[kwa/l]");
  EXPECT_EQ(synth::TranslateToPhonemes("lAl"), "[l/A/l]");
}

TEST_F(TranslatorTest, EmptyAndUnreachableRulesAreSkipped) {
  Load("\n()=x\nabc\n(a)=lower\n(A)=a\n(\x80)=high\n");
  EXPECT_EQ(synth::TranslateToPhonemes("aa"), "[a/a]");
}

TEST_F(TranslatorTest, LongWordsGoOnAsTheNextWord) {
  Load(kPlainRules);
  const std::string word(300, 'a');
  const std::string out = synth::TranslateToPhonemes(word);
  // 256 letters in the first block, the remaining 44 in a second one.
  EXPECT_EQ(out.size(), (1 + 256 * 2 - 1 + 1) + (1 + 44 * 2 - 1 + 1));
  EXPECT_EQ(std::count(out.begin(), out.end(), '['), 2);
  // An alias and the suffix kept from the word may outgrow the buffer: cut.
  Load(kPlainRules, "a=" + std::string(250, 'o') + "\n");
  const std::string grown = synth::TranslateToPhonemes("a" + std::string(100, 's'));
  EXPECT_EQ(std::count(grown.begin(), grown.end(), 'o'), 250);
  EXPECT_EQ(std::count(grown.begin(), grown.end(), 'z'), 6);
}

}  // namespace

// Letter-to-phoneme rules, their contexts and the exceptions list.
#include "mbrola_engine/phoneme_rules.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "host/cp1252.h"
#include "mbrola_engine/exceptions.h"

namespace mbrola {
namespace {

using namespace host::literals;

// Puts the lines into one text that is easy to compare. An empty line, which ends a word, is shown
// as "/", so that a missing or doubled word end is seen.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += (out.empty() ? "" : " ") + (l.empty() ? std::string("/") : l);
  return out;
}

// The order of the lines matters, since the first rule that matches is used. A failed assertion
// leaves only this helper, not the test that called it, so the rules after a bad line would be
// missing there.
void AddRules(std::initializer_list<std::string_view> lines) {
  PhonemeRule rule;
  for (std::string_view line : lines) {
    ASSERT_TRUE(ParseRuleLine(line, rule)) << line;
    AddPhonemeRule(rule);
  }
}

// Every letter A..Z read as its small form, after the rules under test.
void AddLetterRules() {
  // Small ASCII letters lie 32 above the capitals, so 'A' (65) gives the rule "(A)=a" (97). These
  // rules must come last: put first, they would win over the rule under test. Accented letters get
  // none.
  for (char c = 'A'; c <= 'Z'; ++c) {
    const std::string line = std::string("(") + c + ")=" + static_cast<char>(c + 32);
    AddRules({line});
  }
}

class PhonemeRules : public ::testing::Test {
 protected:
  // The rules are shared and each AddRules appends to them, so every test starts by emptying the
  // list.
  void SetUp() override { ReleasePhonemeRules(); }
};

// The stress is the position of a letter counted from 1, and 0 means no stress.
std::string Translate(std::string_view word, int stress = 0) {
  std::vector<std::string> lines;
  TranslateWord(word, stress, lines);
  return Joined(lines);
}

// In the second set C has three rules from narrow to wide. "CH" takes the first, C before E the
// second, and the C of CASA falls through to the plain k. The Á of "CHÁ" has no rule, so only x is
// left.
TEST_F(PhonemeRules, FirstMatchingRuleOfTheLetterWins) {
  AddRules({"(A)=a", "(B)=b"});
  EXPECT_EQ(Translate("ABC"), "a b /");  // C has no rule and is silent
  ReleasePhonemeRules();
  AddRules({"(CH)=x", "(C)+=s", "(C)=k", "(A)=a", "(E)=e", "(D)=d", "(O)=o", "(S)=z"});
  EXPECT_EQ(Translate("CHÁ"_w), "x /");
  EXPECT_EQ(Translate("CEDO"), "s e d o /");
  EXPECT_EQ(Translate("CASA"), "k a z a /");
}

// The rule goes in ahead of the plain letter rules, so a word where its context fails shows the
// small letter instead.
struct ContextCase {
  std::string_view rule, word, phonemes;
};

// The codes stand in pairs of words that match and fail. Both contexts are read outwards from the
// match: "(E)&%" wants a consonant such as L and then the word's end, so MEL matches but MES does
// not. The "\" accepts an S or nothing: GATO and GATOS match before "%", OSA does not, as an A
// follows its S. In "#%(X)" the "%" is tried next to the X, and the A there makes it fail.
TEST_F(PhonemeRules, ContextCodes) {
  const ContextCase cases[] = {
      {"#(S)#=z", "CASA", "c a z a /"},       {"#(S)#=z", "SACO", "s a c o /"},
      {"(S)%=s2", "LAS", "l a s2 /"},         {"(S)%=s2", "LASA", "l a s a /"},
      {"%(H)=", "HOJE", "o j e /"},           {"%(H)=", "AHA", "a h a /"},
      {"(E)&%=ee", "MEL", "m ee l /"},        {"(E)&%=ee", "MES", "m e s /"},
      {"(C)*=kk", "ACTA", "a kk t a /"},      {"(C)*=kk", "ACLA", "a c l a /"},
      {"(C)*=kk", "AC", "a c /"},             {"(G)+=j", "GE", "j e /"},
      {"(G)+=j", "GA", "g a /"},              {"(L)[=w", "MAL", "m a w /"},
      {"(L)[=w", "ALTA", "a w t a /"},        {"(L)[=w", "ALHO", "a l h o /"},
      {"(L)[=w", "LA", "l a /"},              {"(O)\\%=w", "GATO", "g a t w /"},
      {"(O)\\%=w", "GATOS", "g a t w s /"},   {"(O)\\%=w", "OSA", "o s a /"},
      {"](L)=lw", "AL", "a lw /"},            {"](L)=lw", "EL", "e l /"},
      {"](L)=lw", "L", "l /"},                {"_(E)=i", "EXA", "i x a /"},
      {"_(E)=i", "AEA", "a i a /"},           {"_(E)=i", "BE", "b e /"},
      {"|(S)=ss", "RS", "r ss /"},            {"|(S)=ss", "AS", "a s /"},
      {"Q(U)=", "QUE", "q e /"},              {"Q(U)=", "UE", "u e /"},
      {"(U)E=w", "UE", "w e /"},              {"(U)E=w", "U", "u /"},
      {"(\xC3)O=@", "\xC3O", "@ o /"},           {"#%(X)=ks", "AX", "a x /"},
  };
  for (const ContextCase& c : cases) {
    // Emptying the list for each row keeps the rule of an earlier row from matching first.
    ReleasePhonemeRules();
    AddRules({c.rule});
    AddLetterRules();
    EXPECT_EQ(Translate(c.word), c.phonemes) << c.rule << " on " << c.word;
  }
}

// "k&s" gives two phoneme lines, while "ks" stays one phoneme with a longer name.
TEST_F(PhonemeRules, OutputsSplitAtAmpersand) {
  AddRules({"(X)=k&s", "(Y)=ks", "(A)=a", "(W)=&u", "(Z)=z&"});
  EXPECT_EQ(Translate("AXA"), "a k s a /");
  EXPECT_EQ(Translate("AYA"), "a ks a /");
  // An empty phoneme around an "&" is no line.
  EXPECT_EQ(Translate("AWZA"), "a u z a /");
}

// CASA with stress 2 marks the first A, the second letter. If the stressed letter is silent, the
// mark waits for the next phoneme, as in HA, and if it gives two, only the first is marked: "a >k
// s a". Zero, a negative position and one past the end all give no mark.
TEST_F(PhonemeRules, StressMarkGoesToTheFirstPhonemeFromTheStressedLetterOn) {
  AddRules({"(C)=k", "(A)=a", "(S)=z", "%(H)=", "(X)=k&s", "(W)=&u", "(O)=\xA8o"});
  EXPECT_EQ(Translate("CASA", 2), "k >a z a /");
  EXPECT_EQ(Translate("CASA", 0), "k a z a /");
  EXPECT_EQ(Translate("CASA", -3), "k a z a /");
  EXPECT_EQ(Translate("HA", 1), ">a /");  // the stressed H is silent
  EXPECT_EQ(Translate("AXA", 2), "a >k s a /");
  // The empty piece before the "&" cannot take the mark, so it goes to u.
  EXPECT_EQ(Translate("AWA", 2), "a >u a /");
  // The A8 byte of an output is passed on as it stands, for the later step that works out the
  // lengths.
  EXPECT_EQ(Translate("AO", 1), ">a \xA8o /");
  EXPECT_EQ(Translate("CASA", 9), "k a z a /");  // past the end: no mark
}

// Parts that are too long are cut, not refused: each context and the match keep their first five
// characters and the output its first twenty. A "|" ends the output and starts a comment.
TEST_F(PhonemeRules, LineFormat) {
  PhonemeRule r;
  EXPECT_TRUE(ParseRuleLine("ABCDEFG(HIJKLMN)OPQRSTU=abcdefghijklmnopqrstuvwxyz|comment", r));
  EXPECT_EQ(r.left, "ABCDE");
  EXPECT_EQ(r.match, "HIJKL");
  EXPECT_EQ(r.right, "OPQRS");
  EXPECT_EQ(r.output, "abcdefghijklmnopqrst");
  EXPECT_TRUE(ParseRuleLine(" (A) =a b", r));  // blanks are characters
  EXPECT_EQ(r.left, " ");
  EXPECT_EQ(r.right, " ");
  EXPECT_EQ(r.output, "a b");
  // These are refused: an empty line, a comment, an empty match, a bracket missing on either side,
  // no "=", and a match that is a control character.
  for (std::string_view bad : {"", ";(A)=a", "()=x", "(A=a", "A)=a", "(A)a", "(\x01)=x"})
    EXPECT_FALSE(ParseRuleLine(bad, r)) << bad;
}

// The parsed rule holds up to twenty characters of output, but only a to k, eleven of them, reach
// the phoneme line.
TEST_F(PhonemeRules, TranslatorReadsElevenCharactersOfAnOutput) {
  AddRules({"(A)=abcdefghijklmnop"});
  EXPECT_EQ(Translate("A"), "abcdefghijk /");
}

// Of the six lines two are rules. The comment, the empty line, the empty match and the plain word
// are passed over without failing the load.
TEST_F(PhonemeRules, LoadsAFileAndSkipsWhatIsNoRule) {
  testing::DataFolder folder;
  const std::string file = folder.Write("t.nrl", "; regras\r\n(A)=a\r\n\r\n()=x\r\nlixo\r\n(B)=b\n");
  ASSERT_TRUE(LoadPhonemeRules(file));
  EXPECT_EQ(PhonemeRuleCount(), 2);
  EXPECT_EQ(Translate("AB"), "a b /");
  // As with a fresh start, a file that cannot be opened leaves no rules, not those loaded before.
  EXPECT_FALSE(LoadPhonemeRules(folder.PathOf("absent.nrl")));
  EXPECT_EQ(PhonemeRuleCount(), 0);
}

class ExceptionsTest : public ::testing::Test {
 protected:
  testing::DataFolder folder_;
};

TEST_F(ExceptionsTest, RespellingsThroughFinalSAndM) {
  // With "=Y" the line has 255 characters, which is too long to be kept.
  std::string longLine(253, 'Z');
  longLine += "=Y";
  // A small-letter key is stored in capitals and a "|" cuts off the rest of the line. Blanks are
  // not trimmed: " CASO" is kept with its blank, so CASO does not find it.
  const std::string file = folder_.Write("t.exc",
      std::string("casa=kaza\nTÁXI=TÁKSI|táxi\n CASO=KAZU\n\nSEMIGUAL\nBOM=BÕ\n"_w) + longLine + "\n");
  ASSERT_TRUE(LoadExceptions(file));
  // The whole word is tried first, so BOM becomes "BÕ" with no M put back. Otherwise final S and M
  // are taken off, the rest is looked up and the endings are put back: CASASS is CASA and "SS", so
  // KAZASS. BONS leaves BON, which is no key, and S and MS leave nothing, so they stay as they
  // are.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"CASA", "KAZA"},   {"CASAS", "KAZAS"}, {"CASAM", "KAZAM"},   {"CASASS", "KAZASS"},
      {"TÁXI"_w, "TÁKSI"_w}, {"TÁXIS"_w, "TÁKSIS"_w}, {"BOM", "BÕ"_w}, {"BONS", "BONS"},
      {"CASO", "CASO"},   {"MESA", "MESA"},   {"S", "S"},           {"MS", "MS"},
      {"", ""},
  };
  for (const auto& [word, respelling] : cases) {
    std::string w(word);
    ApplyExceptions(w);
    EXPECT_EQ(w, respelling) << word;
  }
  EXPECT_EQ(ExceptionCount(), 4);  // the line without "=" and the long line are dropped
}

// Both files have to load; either one missing is enough for false.
TEST_F(ExceptionsTest, RulesAndExceptionsLoadTogether) {
  const std::string rules = folder_.Write("t.nrl", "(A)=a\n");
  const std::string exc = folder_.Write("t.exc", "A=B\n");
  EXPECT_TRUE(LoadRulesAndExceptions(rules, exc));
  EXPECT_EQ(ExceptionCount(), 1);
  EXPECT_FALSE(LoadRulesAndExceptions(folder_.PathOf("absent.nrl"), exc));
  EXPECT_FALSE(LoadRulesAndExceptions(rules, folder_.PathOf("absent.exc")));
}

// Ten lines more than fit are written: the load still succeeds and the surplus is dropped.
TEST_F(ExceptionsTest, StopsAt15000Entries) {
  std::string file;
  for (int i = 0; i < 15010; ++i) file += "W" + std::to_string(i) + "=R\n";
  ASSERT_TRUE(LoadExceptions(folder_.Write("big.exc", file)));
  EXPECT_EQ(ExceptionCount(), kMaxExceptions);
}

}  // namespace
}  // namespace mbrola

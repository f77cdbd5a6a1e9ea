// The prosody file, tagging, intonation codes, durations, pitch and fillers.
#include "mbrola_engine/prosody.h"

#include <gtest/gtest.h>

#include "fixture.h"
#include "host/cp1252.h"
#include "host/load_failure.h"
#include "mbrola_engine/diphones.h"
#include "mbrola_engine/mbrola_lines.h"
#include "mbrola_engine/tagger.h"

namespace mbrola {
namespace {

using namespace host::literals;

// The blanks around "=" are optional, a name may contain a comma, and "a" and "A" are two entries
// with lengths of their own.
constexpr std::string_view kDurations = "[DURAÇÃO]\na = 80\nk=60\n_,=300\nA=90\n"_w;
// The words and classes are written in small letters here and come back in capitals: "qu" is
// looked up as "QU".
constexpr std::string_view kKeys = "[CHAVES]\n  que = qu\nE=cj\n";
// A pattern is previous|current|next=code, and an empty field matches anything. Each digit of a
// code picks an entry of TABHERTZ, a percentage of HERTZ: level 5 is 100 % of 200, so 200 Hz, and
// level 9 is 90 %, so 180 Hz. A "?" stands for the last level of the code before.
constexpr std::string_view kPatterns =
    "[PROSÓDIA]\nHERTZ=200\nTABHERTZ=0,10,20,30,40,100,60,70,80,90\n|--|=512\nxx|,,|=444\n|XX|=?37\n"_w;

// Loading fills one shared configuration, read back through Prosody(), while load_ keeps the
// outcome of the latest load only.
class ProsodyTest : public ::testing::Test {
 protected:
  // Loads the text as a prosody file; the faults met go to `messages_`, in
  // UTF-8, a line each.
  bool Load(std::string_view text) {
    load_ = LoadProsody(folder_.Write("t.pro", text));
    // The texts are gathered afresh on each load, so a test that loads several files sees the
    // faults of the last one alone.
    messages_.clear();
    for (const host::LoadFailure& f : load_.faults) messages_ += host::Cp1252ToUtf8(f.why) + "\n";
    // Success comes from the result and not from the list of faults, since a file can have faults
    // and still load.
    return static_cast<bool>(load_.result);
  }
  bool LoadUsual() {
    return Load(std::string(kDurations.data(), kDurations.size()) + std::string(kKeys) +
                std::string(kPatterns));
  }
  testing::DataFolder folder_;
  ProsodyLoad load_;
  std::string messages_;
};

std::string Utf8(std::string_view s) { return host::Cp1252ToUtf8(s); }

TEST_F(ProsodyTest, LoadsTheThreeSectionsInAnyOrder) {
  ASSERT_TRUE(Load(std::string(kPatterns) + "; nota\n" + std::string(kKeys) + std::string(kDurations)));
  EXPECT_EQ(messages_, "");
  const ProsodyConfig& p = Prosody();
  EXPECT_EQ(p.durations.size(), 4u);
  EXPECT_EQ(PhonemeDuration("a"), 80);
  EXPECT_EQ(PhonemeDuration("A"), 90);  // names compare with their case
  EXPECT_EQ(PhonemeDuration("_,"), 300);
  // A phoneme the file does not list gets 100.
  EXPECT_EQ(PhonemeDuration("ee"), 100);
  EXPECT_EQ(KeyWordClass("Que"), "QU");
  EXPECT_EQ(KeyWordClass("e"), "CJ");
  EXPECT_EQ(KeyWordClass("casa"), "");
  EXPECT_EQ(p.basePitch, 200);
  EXPECT_EQ(p.pitchLevels[5], 100);
  ASSERT_EQ(p.patterns.size(), 3u);
  EXPECT_EQ(p.patterns[1].previous, "XX");  // the section is read in capitals
  EXPECT_EQ(p.patterns[1].current, ",,");
  EXPECT_EQ(p.patterns[1].next, "");
  EXPECT_EQ(p.patterns[2].code, "?37");
}

// The first load sets HERTZ to 200 and fills TABHERTZ; the second file has neither. The base pitch
// goes back to its default and the patterns are emptied, but the levels stay, so level 9 is still
// 90. What a code means can thus depend on a file loaded earlier.
TEST_F(ProsodyTest, KeepsPitchLevelsAndResetsBasePitchWhenAFileLacksThem) {
  ASSERT_TRUE(LoadUsual());
  ASSERT_TRUE(Load(std::string(kDurations) + std::string(kKeys) + "[PROSÓDIA]\n"_w));
  EXPECT_EQ(Prosody().basePitch, kDefaultBasePitch);
  EXPECT_EQ(Prosody().pitchLevels[9], 90);
  EXPECT_TRUE(Prosody().patterns.empty());
}

// A negative length counts as no number, just as "x" does. Both entries are kept with 100 and
// reported, and k after them is still read.
TEST_F(ProsodyTest, ADurationThatIsNoNumberGets100AndLoadingGoesOn) {
  ASSERT_TRUE(Load("[DURAÇÃO]\na = x\nb = -5\nk = 70\n"_w + std::string(kKeys) + std::string(kPatterns)));
  EXPECT_EQ(PhonemeDuration("a"), 100);
  EXPECT_EQ(PhonemeDuration("b"), 100);
  EXPECT_EQ(PhonemeDuration("k"), 70);
  EXPECT_NE(messages_.find("Configuração da prosódia: fonema errado: a = x"), std::string::npos) << messages_;
}

// Each row is a file and a part of the message it must give. The section names compare with their
// case. TABHERTZ takes exactly ten whole numbers, so nine, eleven and a 1.5 are all refused. A
// code has three characters, and "?" is refused at its end although "?37" is good. A blank line
// inside [CHAVES] is a fault too.
TEST_F(ProsodyTest, FaultsAreShownAndFailTheLoad) {
  // The views are copied into strings so that the rows can join them with "+".
  const std::string d(kDurations), k(kKeys), p(kPatterns);
  // The files in Windows-1252; the messages as standard error shows them.
  const std::string cases[][2] = {
      {k + p, "Duração dos difones errada ou ausente"},
      {"[duração]\na=1\n"_w + k + p, "Duração dos difones errada ou ausente"},
      {d + p, "Prosódia: palavras chaves ausentes"},
      {d + k, "Prosódia: especificações ausentes"},
      {"[DURAÇÃO]\nsem igual\n"_w + k + p, "Configuração da prosódia: fonema errado: sem igual"},
      {d + "[CHAVES]\nque\n" + p, "Configuração da prosódia: chave errada: que"},
      {d + "[CHAVES]\nque=Q\n" + p, "Configuração da prosódia: chave errada: que=Q"},
      {d + "[CHAVES]\n  \n" + p, "Configuração da prosódia: chave errada:   "},
      {d + k + "[PROSÓDIA]\nXX|YY\n"_w, "Configuração da prosódia: chave errada: XX|YY"},
      {d + k + "[PROSÓDIA]\nHERTZ=2x0\n"_w, "chave errada: HERTZ=2x0"},
      {d + k + "[PROSÓDIA]\nHERTZ=\n"_w, "chave errada: HERTZ="},
      {d + k + "[PROSÓDIA]\nTABHERTZ=1,2,3,4,5,6,7,8,9\n"_w, "chave errada: TABHERTZ=1,2,3"},
      {d + k + "[PROSÓDIA]\nTABHERTZ=1,2,3,4,5,6,7,8,9,10,11\n"_w, "chave errada: TABHERTZ="},
      {d + k + "[PROSÓDIA]\nTABHERTZ=1,2,3,4,5,6,7,8,9,1.5\n"_w, "chave errada: TABHERTZ="},
      {d + k + "[PROSÓDIA]\n||=55\n"_w, "chave errada: ||=55"},
      {d + k + "[PROSÓDIA]\n||=5a5\n"_w, "chave errada: ||=5a5"},
      {d + k + "[PROSÓDIA]\n||=55?\n"_w, "chave errada: ||=55?"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Load(c[0])) << Utf8(c[0]);
    EXPECT_NE(messages_.find(c[1]), std::string::npos) << messages_;
  }
  const ProsodyLoad absent = LoadProsody(folder_.PathOf("absent.pro"));
  ASSERT_FALSE(absent.result);
  ASSERT_EQ(absent.faults.size(), 1u);
  EXPECT_EQ(Utf8(absent.faults[0].why), "Configuração da prosódia não foi achada");
  // A missing file has two texts: the fault says in general that the configuration was not found,
  // the failure in the result says why.
  EXPECT_EQ(Utf8(absent.result.failure->why), "não existe");
}

TEST_F(ProsodyTest, EachFaultNamesTheFileAndItsLine) {
  // Line 3 is a duration that is no number (loading goes on), line 7 a key
  // word without a class (loading stops there).
  ASSERT_FALSE(Load("[DURAÇÃO]\n; nota\na = x\nk=60\n\n[CHAVES]\nque\n"_w + std::string(kPatterns)));
  ASSERT_EQ(load_.faults.size(), 2u) << messages_;
  const std::string file = host::Utf8ToCp1252(folder_.PathOf("t.pro"));
  EXPECT_EQ(host::Describe(load_.faults[0]), file + ", linha 3: " + "Configuração da prosódia: fonema errado: a = x"_w);
  EXPECT_EQ(host::Describe(load_.faults[1]), file + ", linha 7: " + "Configuração da prosódia: chave errada: que"_w);
  EXPECT_EQ(load_.result.failure->line, 7);
  // A missing section is the file's as a whole.
  ASSERT_FALSE(Load(std::string(kDurations) + std::string(kPatterns)));
  // With no line to point to, the place is the file's path alone.
  EXPECT_EQ(host::WhereOf(*load_.result.failure), file);
}

TEST_F(ProsodyTest, TablesKeepTheirFirstEntries) {
  std::string file("[DURAÇÃO]\n"_w);
  // The digit and the letter together make 120 different names, from p0a to p9l; i = 25 gives
  // "p5c=25". The size therefore shows the limit and not the merging of equal names.
  for (int i = 0; i < 120; ++i) file += "p" + std::to_string(i % 10) + std::string(1, 'a' + i / 10) + "=" + std::to_string(i) + "\n";
  file += "[CHAVES]\n[PROSÓDIA]\n"_w;
  // The same pattern over and over is enough here, because repeated patterns each take a place in
  // the table.
  for (int i = 0; i < 310; ++i) file += "||=555\n";
  // A [CHAVES] heading with nothing under it counts as a section, and overfull tables are no
  // failure.
  ASSERT_TRUE(Load(file));
  EXPECT_EQ(Prosody().durations.size(), static_cast<std::size_t>(kMaxDurations));
  EXPECT_EQ(Prosody().patterns.size(), static_cast<std::size_t>(kMaxPatterns));
}

using Items = std::vector<std::string>;

// A word gets the class of its key word, or XX without one. A mark gets its own character twice,
// but "..." becomes one token of class ".-". The boundary "--" opens every text, even an empty
// one, and follows a mark that ends a sentence; a hyphen between words is itself a token of that
// class.
TEST_F(ProsodyTest, TagsTokensAndPhraseBoundaries) {
  ASSERT_TRUE(LoadUsual());
  EXPECT_EQ(TagText("Olá, mundo."_w), (Items{"[--]", std::string("[XX]Olá"_w), "[,,],", "[XX]mundo", "[..].", "[--]"}));
  EXPECT_EQ(TagText("Um... dois"), (Items{"[--]", "[XX]Um", "[.-].", "[--]", "[XX]dois"}));
  EXPECT_EQ(TagText("guarda-chuva"), (Items{"[--]", "[XX]guarda", "[--]-", "[XX]chuva"}));
  EXPECT_EQ(TagText("que e? sim!"), (Items{"[--]", "[QU]que", "[CJ]e", "[??]?", "[--]", "[XX]sim", "[!!]!", "[--]"}));
  EXPECT_EQ(TagText("   "), (Items{"[--]"}));
  EXPECT_EQ(TagText(""), (Items{"[--]"}));
}

// Each item goes in as "[class]text" and comes out as "code|text". The word "que" has class QU,
// which none of the three patterns accepts, so it gets 555.
TEST_F(ProsodyTest, ChoosesCodesByTheNeighboursClasses) {
  ASSERT_TRUE(LoadUsual());
  // [--] takes 512; ?37 after it starts at its last level 2; the comma after
  // a word takes 444; the next word starts at 4.
  EXPECT_EQ(ChooseIntonation({"[--]", "[XX]casa", "[,,],", "[XX]rua", "[QU]que"}),
            (Items{"512|", "237|casa", "444|,", "437|rua", "555|que"}));
  EXPECT_EQ(ChooseIntonation({}), Items{});
}

// A class has two characters, so "XXX" loads without a fault but cannot equal one. The word passes
// over 111 and takes the 222 of the next pattern.
TEST_F(ProsodyTest, FieldsOfThreeCharactersNeverMatch) {
  ASSERT_TRUE(Load(std::string(kDurations) + std::string(kKeys) + "[PROSÓDIA]\n|XXX|=111\n|XX|=222\n"_w));
  EXPECT_EQ(ChooseIntonation({"[XX]casa"}), Items{"222|casa"});
}

class LinesTest : public ProsodyTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadUsual());
    // The last phoneme is remembered from one call to the next, so without this the fillers could
    // depend on the test that ran before.
    ResetCurrentPhoneme();
    // All 36 pairs of these six names are known, which keeps fillers out of the tests that look at
    // lengths and pitch.
    for (const char* a : {"_", "k", "a", "s2", "r2", "y"})
      for (const char* b : {"_", "k", "a", "s2", "r2", "y"}) AddDiphone(a, b);
  }
};

// The first factor is for pitch, the second for length. With 0.6, k is 60 x 0.6 = 36 and a is 48.
// From the stressed phoneme to the end of the word each is 1.45 times longer and cut to a whole
// number: a is 69.6, so 69, and k is 52.2, so 52. Before the stress of the longer words, 48
// becomes 43 at 90 % and 38 at 80 %.
TEST_F(LinesTest, DurationsFollowStressWordLengthAndSpeed) {
  SetProsodyFactors(1.0, 0.6);
  EXPECT_EQ(BuildMbrolaLines({";555|kaka", "k", ">a", "k", "a", ""}),
            (Items{";kaka", "k 36 50 200", "a 69 80 200", "k 52", "a 69 50 200", ""}));
  // Before the stress of a word of 10 letters: 90 %; of 14 letters: 80 %.
  EXPECT_EQ(BuildMbrolaLines({";555|kakakakaka", "a", ">a", ""}),
            (Items{";kakakakaka", "a 43 50 200", "a 69 80 200", ""}));
  EXPECT_EQ(BuildMbrolaLines({";555|kakakakakakaka", "a", ">a", ""}),
            (Items{";kakakakakakaka", "a 38 50 200", "a 69 80 200", ""}));
}

// The byte A8 before a phoneme ends the lengthening from that phoneme on: k stays at 60 instead of
// 87. The mark itself is not written out.
TEST_F(LinesTest, EndMarkerStopsTheLengthening) {
  SetProsodyFactors(1.0, 1.0);
  EXPECT_EQ(BuildMbrolaLines({";555|kaka", "k", ">a", "\xA8k", "a", ""}),
            (Items{";kaka", "k 60 50 200", "a 116 80 200", "k 60", "a 80 50 200", ""}));
  // On the stressed phoneme the marker has no such effect: a is still 116 and the k after it 87.
  // The literal is in two pieces because "a" is a hexadecimal digit and would be taken into the
  // escape.
  EXPECT_EQ(BuildMbrolaLines({";555|aka", ">\xA8" "a", "k", ""}),
            (Items{";aka", "a 116 80 200", "k 87 50 200", ""}));
}

// The levels go to the first phoneme (at 50 % of its length), the stressed one (at 80 %) and the
// last one (at 50 %). In 951, k gets level 9, 180 Hz, and the stressed a level 5, 200 Hz; that a
// is also the last phoneme, so the 1 is not used.
TEST_F(LinesTest, PitchTargetsFromCodeLevelsAndFactor) {
  SetProsodyFactors(1.0, 1.0);
  EXPECT_EQ(BuildMbrolaLines({";951|ka", "k", ">a", ""}),
            (Items{";ka", "k 60 50 180", "a 116 80 200", ""}));
  SetProsodyFactors(2.0, 1.0);
  // The pitch factor multiplies the result: 200 Hz becomes 400.
  EXPECT_EQ(BuildMbrolaLines({";555|a", "a", ""}), (Items{";a", "a 80 50 400", ""}));
  // Level 0 is 0 %: no target, but the step moves on. A pitch factor below
  // zero gives no target either.
  SetProsodyFactors(1.0, 1.0);
  EXPECT_EQ(BuildMbrolaLines({";055|ka", "k", "a", ""}), (Items{";ka", "k 60", "a 80", ""}));
  SetProsodyFactors(-0.5, 1.0);
  EXPECT_EQ(BuildMbrolaLines({";555|ka", "k", ""}), (Items{";ka", "k 60", ""}));
}

// "_," takes its 300 from the file and "_" the usual 100, having no entry. A pause with a number
// of its own keeps it, as "_ 250" does, and one whose number cannot be read gets 100. The target
// goes to the first pause after each word line only.
TEST_F(LinesTest, PausesTakeTheirLengths) {
  SetProsodyFactors(1.0, 1.0);
  EXPECT_EQ(BuildMbrolaLines({";555|,", "_,", ";555|", "_", "_ 250", "_ x", ""}),
            (Items{";,", "_ 300 50 200", ";", "_ 100 50 200", "_ 250", "_ 100", ""}));
}

// A ">" with no phoneme behind it passes the stress on: the following a gets both the longer 116
// and the target at 80 %.
TEST_F(LinesTest, LoneStressMarkGivesNoLine) {
  SetProsodyFactors(1.0, 1.0);
  EXPECT_EQ(BuildMbrolaLines({";555|ka", "k", ">", "a", ""}),
            (Items{";ka", "k 60 50 200", "a 116 80 200", ""}));
}

TEST_F(LinesTest, FillersWhereTheVoiceLacksADiphone) {
  SetProsodyFactors(1.0, 1.0);
  // The list from SetUp has to go first, since it joins every pair used below.
  ReleaseDiphoneList();
  // With no diphones: "_ 50" before each phoneme and before a word line that
  // follows a pause.
  EXPECT_EQ(BuildMbrolaLines({";555|ka", "k", "a", "", ";555|,", "_,", ";555|a", "a", ""}),
            (Items{";ka", "_ 50", "k 60 50 200", "_ 50", "a 80", "", ";,", "_ 50", "_ 300 50 200",
                   "_ 50", ";a", "_ 50", "a 80 50 200", ""}));
  // r2 goes to a pause when it can; else y when the voice has it.
  AddDiphone("_", "r2");
  AddDiphone("r2", "_");
  AddDiphone("k", "y");
  EXPECT_EQ(BuildMbrolaLines({";555|rka", "r2", "k", "a", ""}),
            (Items{";rka", "r2 100 50 200", "_ 50", "k 60", "y 50", "a 80", ""}));
  // A filler the voice joins on both sides comes first: after ee, y is
  // there but y-m2 is not, so the pause goes between ee and m2.
  ReleaseDiphoneList();
  for (auto [a, b] : {std::pair{"_", "ee"}, {"ee", "y"}, {"ee", "_"}, {"_", "m2"}, {"m2", "_"}})
    AddDiphone(a, b);
  EXPECT_EQ(BuildMbrolaLines({";555|em", "ee", "m2", ""}),
            (Items{";em", "ee 100 50 200", "_ 50", "m2 100", ""}));
}

TEST_F(LinesTest, TheLastPhonemeCarriesOverToTheNextText) {
  SetProsodyFactors(1.0, 1.0);
  ReleaseDiphoneList();
  // With this one pair, k can follow the pause directly, so the only filler expected in the second
  // text is the one in front of its word line.
  AddDiphone("_", "k");
  EXPECT_EQ(BuildMbrolaLines({";555|", "__"}).size(), 3u);  // "_-_" missing: one filler
  // The next text's first word line follows the pause of the last text.
  EXPECT_EQ(BuildMbrolaLines({";555|k", "k", ""}), (Items{"_ 50", ";k", "k 60 50 200", ""}));
}

}  // namespace
}  // namespace mbrola

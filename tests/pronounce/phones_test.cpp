// The coarse alphabet and the alignment of the measuring tool, on fixed
// strings: espeak-ng's IPA and br4 names as they come, our notations as the
// front ends write them.
#include <gtest/gtest.h>

#include "compare.h"
#include "phones.h"

namespace pronounce {
namespace {

std::string Words(const std::vector<Phones>& words) {
  std::string s;
  for (const Phones& w : words) s += (s.empty() ? "" : " | ") + Joined(w);
  return s;
}

TEST(FromIpa, MapsEspeakNotationToTheCoarseAlphabet) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"kˈazæ", "k a' z a"},               // final a written æ
      {"kˈɐ̃ŋtʊ", "k a~' t u"},            // nasal vowel written vowel + ŋ
      {"kˈɐ̃mpʊ", "k a~' p u"},            // ... or vowel + m
      {"kˈɐ̃mæ", "k a~' m a"},             // m before a vowel stays
      {"pˈeɪŋtʃy", "p e~' tS i"},          // eɪŋ inside a word is e~
      {"ˈomeɪŋ", "o' m e~ i"},             // ... and e~ i at its end
      {"pˈɐ̃ʊ̃", "p a~' u"},                // the glide after a nasal vowel
      {"sˈɔl", "s O' u"},                  // the l that closes a syllable
      {"fˈiljʊ", "f i' L u"},              // lj is lh
      {"pˈɔɾətæ", "p O' r t a"},           // the ə of a cluster is dropped
      {"xˈatʊ", "R a' t u"},               // strong r
      {"ʒˈɔveɪŋ", "Z O' v e~ i"},
      {"bˈɐ̃ɲʊ", "b a~' N u"},
      {"dʒˈiæ", "dZ i' a"},
  };
  for (const auto& [ipa, coarse] : cases) EXPECT_EQ(Words(FromIpa(ipa)), coarse) << ipa;
  EXPECT_EQ(Words(FromIpa("ˈaɡwæ  ɡwˈaɾədæ")), "a' g u a | g u a' r d a");
}

TEST(FromBuiltin, ReadsTheTranslatorsPhonemeText) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"[ k/A/ z/a]", "k a' z a"},
      {"[ p/O/ dj/i]", "p O' dZ i"},          // plain e and o are open
      {"[ b/O^/ l/u]", "b o' l u"},           // ... with ^ closed
      {"[ p/ r/o^/ g/ r/A~/ m/a]", "p r o g r a~' m a"},
      {"[a/ dji/ v/o^/ g/A/ d/u]", "a d v o g a' d u"},  // the i between consonants
      {"[ rr/I/ tchi/ m/u]", "R i' t m u"},
      {"[ p/a/ y/ x/u]", "p a i S u"},        // glides
      {"[ f/i/ lh/u][ /_,][ b/O/ m/u]", "f i L u | b O' m u"},  // punctuation left out
      {"[ p/A~w]", "p a~' u"},
  };
  for (const auto& [text, coarse] : cases) EXPECT_EQ(Words(FromBuiltin(text)), coarse) << text;
}

TEST(Merges, MakeOneWhatASpeakerSaysEitherWay) {
  Phones w{"i", "s", "t", "a'", "d", "u", "z"};
  MergeVariants(w);
  EXPECT_EQ(Joined(w), "e s t a' d u s");

  Phones lone{"m", "a'", "r"}, two{"k", "a'", "z", "a"}, diphthong{"p", "a'", "i"};
  DropLoneStress(lone);
  DropLoneStress(two);
  DropLoneStress(diphthong);
  EXPECT_EQ(Joined(lone), "m a r");
  EXPECT_EQ(Joined(two), "k a' z a");
  EXPECT_EQ(Joined(diphthong), "p a i");

  const std::pair<Phones, std::string_view> mbrola[] = {
      {{"p", "@", "w"}, "p @"},
      {{"m", "@", "y"}, "m an y"},
      {{"b", "en", "i"}, "b en"},
      {{"m", "a", "r2"}, "m a r"},
      {{"m", "e", "z", "m", "w"}, "m e s2 m w"},  // the voice has no z-m
      {{"b", "an", "nh", "w"}, "b a nh w"},       // nor an-nh
  };
  for (auto [phones, merged] : mbrola) {
    MergeMbrolaSpellings(phones);
    EXPECT_EQ(Joined(phones), merged);
  }
}

TEST(FromMbrolaList, TakesTheWordsOfAPhonemeList) {
  const std::vector<std::string> list = {";555|", "__", "", ";555|casa", "k", ">a", "z",
                                         "\xA8" "a", "", ";357|,", "_,", ";555|mar", "m", "a",
                                         "r2", "", "__"};
  EXPECT_EQ(Words(FromMbrolaList(list)), "k a z a | m a r2");
}

TEST(Compare, FindsTheWordOfEachDifference) {
  int edits = 0;
  const std::vector<Phones> ours = {{"p", "o'", "d", "i"}, {"s", "e", "r"}};
  const Phones theirs = {"p", "O'", "d", "i", "s", "e", "r"};
  const std::vector<WordResult> r = Compare(ours, theirs, edits);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_FALSE(r[0].agrees);
  EXPECT_TRUE(r[1].agrees);
  ASSERT_EQ(r[0].differences.size(), 1u);
  EXPECT_EQ(PatternName(r[0].differences[0]), "o' → O'");
  EXPECT_EQ(edits, 1);

  // Neighbouring edits are one difference; a phone ours lacks counts too.
  edits = 0;
  const std::vector<WordResult> x = Compare({{"t", "a'", "S", "i"}}, {"t", "a'", "k", "s", "i"}, edits);
  ASSERT_EQ(x[0].differences.size(), 1u);
  EXPECT_EQ(PatternName(x[0].differences[0]), "S → k s");
  EXPECT_EQ(edits, 2);

  edits = 0;
  const std::vector<WordResult> none = Compare({}, {"a"}, edits);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_FALSE(none[0].agrees);
}

TEST(Tally, CountsWordsAndKeepsAFewExamplesPerPattern) {
  Tally t;
  WordResult miss;
  miss.agrees = false;
  miss.differences.push_back({"e'", "E'"});
  for (const char* w : {"pele", "pele", "cega", "regra", "aberta", "caverna"}) t.Add(w, miss);
  t.Add("casa", WordResult{});
  EXPECT_EQ(t.words, 7);
  EXPECT_EQ(t.agreeing, 1);
  const Tally::Pattern& p = t.patterns.at("e' → E'");
  EXPECT_EQ(p.count, 6);
  EXPECT_EQ(p.examples, (std::vector<std::string>{"pele", "cega", "regra", "aberta"}));
}

}  // namespace
}  // namespace pronounce

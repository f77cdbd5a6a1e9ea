// The shipped rule file and exception list over a table of Portuguese words,
// each with the phoneme text it must give (words.tsv: word, tab, phonemes).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/cp1252.h"
#include "synth/translator.h"

namespace {

TEST(WordTableTest, ShippedRulesGiveTheExpectedPhonemes) {
  const std::string data = std::string(ZELTRA_SOURCE_DIR) + "/data/difones/";
  ASSERT_TRUE(synth::LoadRules(data + "regras.rgr"));
  ASSERT_TRUE(synth::LoadExceptionList(data + "portug.exc"));
  std::ifstream table(std::string(ZELTRA_SOURCE_DIR) + "/tests/synth/words.tsv");
  ASSERT_TRUE(table);
  std::string line;
  int rows = 0;
  while (std::getline(table, line)) {
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string word = line.substr(0, tab);
    const std::string expected = line.substr(tab + 1);
    EXPECT_EQ(host::Cp1252ToUtf8(synth::TranslateToPhonemes(host::Utf8ToCp1252(word))), expected) << word;
    ++rows;
  }
  EXPECT_GT(rows, 0);
}

}  // namespace

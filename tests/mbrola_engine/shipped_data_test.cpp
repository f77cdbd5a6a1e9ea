// The shipped data of the engine, as built into the data root.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fixture.h"
#include "host/cp1252.h"
#include "mbrola_engine/front_end.h"
#include "mbrola_engine/mbrola_lines.h"

namespace mbrola {
namespace {

using namespace host::literals;

class ShippedDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = std::string(ZELTRA_TEST_DATA_ROOT) + "/kopavi/zavorodu/";
    ASSERT_TRUE(std::filesystem::exists(dir + "portug.pro")) << dir;
    settings_.folder = dir;
    SetDataFileNames(settings_);
    // Without the voice installed there is no built diphone list: a small
    // one of the test's own holds the pairs used here.
    if (!std::filesystem::exists(settings_.diphoneFile))
      settings_.diphoneFile = folder_.Write("small.dfn", "_-_\n_-k\nk-a\na-z\nz-a\na-_\n");
    ResetCurrentPhoneme();
    ::testing::internal::CaptureStderr();
    loaded_ = LoadFrontEnd(settings_);
    messages_ = ::testing::internal::GetCapturedStderr();
  }
  // The phoneme names of the lines, a "|" before each word line; the fillers
  // for missing diphones (exactly "_ 50" or "y 50", no phoneme of this data
  // is that short) are left out, so the small list gives the same.
  std::string Phonemes(std::string_view text) {
    std::string out;
    for (const std::string& line : MbrolaLinesFor(text)) {
      if (line == "_ 50" || line == "y 50") continue;
      if (line.starts_with(';')) out += "|";
      else out += line.substr(0, line.find(' ')) + " ";
    }
    return out;
  }
  testing::DataFolder folder_;
  EngineSettings settings_;
  bool loaded_ = false;
  std::string messages_;
};

TEST_F(ShippedDataTest, LoadsWithoutComplaint) {
  EXPECT_TRUE(loaded_) << host::Cp1252ToUtf8(FrontEndError());
  EXPECT_EQ(messages_, "");
}

TEST_F(ShippedDataTest, WordsBecomeTheVoicesPhonemes) {
  ASSERT_TRUE(loaded_);
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"casa", "|_ |k a z a _ "},
      {"falam", "|_ |f a l @ w _ "},
      {"mar azul", "|_ |m a r |a z u w _ "},
      {"casas", "|_ |k a z a s2 _ "},
      {"chave", "|_ |x a v y _ "},
      {"filho", "|_ |f i lh w _ "},
      {"carro", "|_ |k a rr w _ "},
      {"rato", "|_ |rr a t w _ "},
      {"porta", "|_ |p oo r2 t a _ "},
      {"ação"_w, "|_ |a s @ w _ "},
      {"canto", "|_ |k an t w _ "},
      {"pente", "|_ |p en t y _ "},
      {"café"_w, "|_ |k a f ee _ "},
      {"guerra", "|_ |g ee rr a _ "},
      {"quando", "|_ |k w an d w _ "},
      {"hoje", "|_ |o j y _ "},
      {"Dr. Silva", "|_ |d o w t o r2 |s i w v a _ "},
  };
  for (const auto& [text, phonemes] : cases)
    EXPECT_EQ(Phonemes(text), phonemes) << host::Cp1252ToUtf8(text);
}

// words.tsv: one row per pattern the rules know (nasal a before m and n,
// open e and o before their endings, glides, the i between two consonants,
// x as ks), written as the br4 names between the opening and closing pause.
TEST_F(ShippedDataTest, TheWordTableGivesItsPhonemes) {
  ASSERT_TRUE(loaded_);
  std::ifstream table(std::string(ZELTRA_SOURCE_DIR) + "/tests/mbrola_engine/words.tsv");
  ASSERT_TRUE(table);
  std::string line;
  while (std::getline(table, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::size_t tab = line.find('\t');
    ASSERT_NE(tab, std::string::npos) << line;
    const std::string text = host::Utf8ToCp1252(line.substr(0, tab));
    std::string names;
    for (char c : Phonemes(text))
      if (c != '|') names += c;
    EXPECT_EQ(names, "_ " + line.substr(tab + 1) + " _ ") << line.substr(0, tab);
  }
}

TEST_F(ShippedDataTest, EveryLineIsANameADurationAndAtMostOneTarget) {
  ASSERT_TRUE(loaded_);
  const std::vector<std::string> lines = MbrolaLinesFor("Onde fica a casa?");
  ASSERT_FALSE(lines.empty());
  // Every phoneme line has a duration; every target is a position and Hz.
  for (const std::string& line : lines) {
    if (line.starts_with(';')) continue;
    const auto blanks = std::count(line.begin(), line.end(), ' ');
    EXPECT_TRUE(blanks == 1 || blanks == 3) << line;
  }
}

}  // namespace
}  // namespace mbrola

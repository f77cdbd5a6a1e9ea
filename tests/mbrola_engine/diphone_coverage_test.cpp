// Every pair of consecutive phonemes the front end sends for a few hundred
// sentences is a diphone of the br4 voice: counted against the diphone list
// built from the voice, and heard by mbrola itself without -e, which stops
// at the first missing diphone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "host/cp1252.h"
#include "mbrola_engine/control/mbrola_binding.h"
#include "mbrola_engine/diphones.h"
#include "mbrola_engine/front_end.h"
#include "mbrola_engine/mbrola_lines.h"

namespace mbrola {
namespace {

// Runs a few hundred sentences through the real front end twice, with the data files in the
// zavorodu test folder. SetUp loads the rules and the diphone list and reads the sentences. One
// test walks the lines made for a sentence and looks up each neighbouring pair in the list. The
// other feeds the same lines to the real library and counts the samples that come back. Both
// depend on the state LoadFrontEnd leaves behind, so they cannot run without that setup.
std::vector<std::string> Sentences() {
  std::ifstream in(std::string(ZELTRA_SOURCE_DIR) + "/tests/mbrola_engine/sentences.txt");
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(host::Utf8ToCp1252(line));
  return out;
}

std::string PhonemeOf(const std::string& line) { return line.substr(0, line.find(' ')); }

class DiphoneCoverage : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string dir = std::string(ZELTRA_TEST_DATA_ROOT) + "/kopavi/zavorodu/";
    settings_.folder = dir;
    SetDataFileNames(settings_);
    ASSERT_TRUE(std::filesystem::exists(settings_.diphoneFile)) << settings_.diphoneFile;
    ResetCurrentPhoneme();
    ASSERT_TRUE(LoadFrontEnd(settings_)) << host::Cp1252ToUtf8(FrontEndError());
    sentences_ = Sentences();
    // Sentences() gives an empty list when its file cannot be opened, and both tests would then
    // pass without checking a thing.
    ASSERT_GE(sentences_.size(), 300u);
  }
  EngineSettings settings_;
  std::vector<std::string> sentences_;
};

TEST_F(DiphoneCoverage, NoPairIsMissingFromTheVoice) {
  std::map<std::string, std::string> missing;  // pair -> first sentence
  for (const std::string& sentence : sentences_) {
    std::string previous;
    for (const std::string& line : MbrolaLinesFor(sentence)) {
      // Skipped lines leave previous alone, so the phonemes on either side of a comment line are
      // still checked as a pair.
      if (line.empty() || line[0] == ';') continue;
      const std::string phoneme = PhonemeOf(line);
      // The first phoneme of a sentence has no left neighbour; pairs are not formed across
      // sentences.
      if (!previous.empty() && !HasDiphone(previous, phoneme))
        missing.emplace(previous + "-" + phoneme, host::Cp1252ToUtf8(sentence));
      previous = phoneme;
    }
  }
  std::ostringstream report;
  for (const auto& [pair, sentence] : missing) report << pair << " in \"" << sentence << "\"\n";
  EXPECT_EQ(missing.size(), 0u) << report.str();
}

TEST_F(DiphoneCoverage, MbrolaSpeaksEverySentenceWithoutGoingOverAGap) {
  ASSERT_TRUE(LoadMbrolaLibrary()) << LibraryFailure();
  const MbrolaLibrary& m = Mbrola();
  ASSERT_EQ(m.init_MBR("/usr/share/mbrola/br4/br4"), 0) << MbrolaErrorText();
  // Zero keeps -e off, so a missing diphone ends in an error rather than being passed over.
  m.setNoError_MBR(0);
  std::vector<short> samples(16000);
  for (const std::string& sentence : sentences_) {
    m.reset_MBR();
    for (const std::string& line : MbrolaLinesFor(sentence)) m.write_MBR((line + "\r\n").c_str());
    m.flush_MBR();
    long total = 0;
    int n = 0;
    while ((n = m.read_MBR(samples.data(), 16000)) > 0) total += n;
    // The loop ends on 0 at the end of the text and on a negative number at an error; only n tells
    // them apart.
    EXPECT_EQ(n, 0) << host::Cp1252ToUtf8(sentence) << ": " << MbrolaErrorText();
    EXPECT_GT(total, 1600) << host::Cp1252ToUtf8(sentence);
  }
  m.close_MBR();
  UnloadMbrolaLibrary();
}

}  // namespace
}  // namespace mbrola

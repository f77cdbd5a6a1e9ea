// The MBROLA library stand-in through the engine's binding, over a fake
// mbrola program: every entry point required, the samples of each text and
// no other, a dying or missing program reported and replaced, slow output.
#include "mbrola_engine/control/mbrola_binding.h"

#include <gtest/gtest.h>

#include "fake_mbrola.h"
#include "host/host.h"

namespace mbrola {
namespace {

using testing::FakeMbrola;

class Binding : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    ASSERT_TRUE(LoadMbrolaLibrary()) << LibraryFailure();
  }
  void TearDown() override {
    if (MbrolaLoaded()) Mbrola().close_MBR();
    UnloadMbrolaLibrary();
  }
  // Writes the lines, flushes, and reads until 0: the samples of the text,
  // or nothing with `error` set when read_MBR failed.
  std::vector<short> Speak(const std::vector<std::string>& lines, bool* error = nullptr) {
    const MbrolaLibrary& m = Mbrola();
    m.reset_MBR();
    std::vector<short> all, buffer(16000);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      m.write_MBR((lines[i] + "\r\n").c_str());
      if (i + 1 == lines.size()) m.flush_MBR();
      for (int n; (n = m.read_MBR(buffer.data(), 16000)) != 0;) {
        if (n < 0) {
          if (error) *error = true;
          return all;
        }
        all.insert(all.end(), buffer.begin(), buffer.begin() + n);
      }
    }
    return all;
  }
  FakeMbrola fake;
};

std::vector<short> Samples(std::initializer_list<std::pair<char, int>> runs) {
  std::vector<short> out;
  for (auto [value, ms] : runs) out.insert(out.end(), static_cast<std::size_t>(ms) * 16, value);
  return out;
}

TEST_F(Binding, EveryEntryPointIsRequired) {
  EXPECT_NE(Mbrola().appendf0_Phone, nullptr);
  EXPECT_NE(Mbrola().init_MBR, nullptr);
  EXPECT_FALSE(LoadMbrolaLibrary("mbrola_partial.so"));
  EXPECT_FALSE(MbrolaLoaded());
  EXPECT_EQ(Mbrola().init_MBR, nullptr);
  EXPECT_NE(LibraryFailure().find("lacks"), std::string::npos) << LibraryFailure();
  EXPECT_FALSE(LoadMbrolaLibrary("no_such_library.dll"));
  EXPECT_FALSE(MbrolaLoaded());
}

TEST_F(Binding, EachTextGivesItsOwnSamplesAndNoOther) {
  ASSERT_EQ(Mbrola().init_MBR("good"), 0);
  Mbrola().setNoError_MBR(1);
  EXPECT_EQ(Speak({";casa", "k 10 50 200", "a 20", ""}), Samples({{'k', 10}, {'a', 20}}));
  // A text dropped half-way (a key silenced it): the next one is whole and
  // alone.
  Mbrola().reset_MBR();
  Mbrola().write_MBR("z 30\r\n");
  EXPECT_EQ(Speak({"b 5", "o 5"}), Samples({{'b', 5}, {'o', 5}}));
  EXPECT_EQ(Speak({"_ 7"}), Samples({{'_', 7}}));
  // The first run was the voice's check at init; the texts ran with -e, as
  // setNoError_MBR asked.
  EXPECT_EQ(fake.FirstRun(), "start good - -.raw");
  EXPECT_TRUE(fake.HasRun("start -e good - -.raw"));
}

TEST_F(Binding, SlowOutputIsReadToTheLastSampleAfterTheFlush) {
  ASSERT_EQ(Mbrola().init_MBR("slow"), 0);
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back(i % 2 ? "a 25" : "e 25");
  const std::vector<short> got = Speak(lines);
  ASSERT_EQ(got.size(), 40u * 25 * 16);
  EXPECT_EQ(got.front(), 'e');
  EXPECT_EQ(got.back(), 'a');
}

TEST_F(Binding, ADyingProgramIsAnErrorAndTheNextTextStartsAFreshOne) {
  ASSERT_EQ(Mbrola().init_MBR("dies"), 0);  // the check at init sends one phoneme only
  bool error = false;
  std::vector<std::string> lines(200, "a 50");
  Speak(lines, &error);
  EXPECT_TRUE(error || Mbrola().lastError_MBR() != 0);
  EXPECT_NE(Mbrola().lastError_MBR(), 0);
  EXPECT_NE(MbrolaErrorText().find("died"), std::string::npos) << MbrolaErrorText();
  // reset_MBR clears the error; a text of one phoneme does not reach the
  // point where the program dies.
  EXPECT_EQ(Speak({"o 10"}), Samples({{'o', 10}}));
  EXPECT_EQ(Mbrola().lastError_MBR(), 0);
}

TEST_F(Binding, AMissingProgramOrVoiceFailsTheInit) {
  EXPECT_LT(Mbrola().init_MBR("bad"), 0);
  EXPECT_NE(MbrolaErrorText().find("cannot open the database"), std::string::npos) << MbrolaErrorText();
  fake.Remove();
  EXPECT_LT(Mbrola().init_MBR("good"), 0);
  EXPECT_NE(Mbrola().lastError_MBR(), 0);
  EXPECT_FALSE(MbrolaErrorText().empty());
  // Without an init nothing runs, and the error says so.
  Mbrola().write_MBR("a 10\r\n");
  EXPECT_NE(Mbrola().lastError_MBR(), 0);
}

TEST_F(Binding, AVoicePathThatLooksLikeAnOptionStaysAPath) {
  EXPECT_EQ(Mbrola().init_MBR("-good"), 0);
  EXPECT_EQ(fake.FirstRun(), "start ./-good - -.raw");
}

}  // namespace
}  // namespace mbrola

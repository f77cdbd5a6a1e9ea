// Characters, spelling, prompts, the click and the beep, heard through the
// instant device.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "audio/wave_player.h"
#include "console/console.h"
#include "host/clock.h"
#include "host/key_script.h"
#include "host/sound_log.h"
#include "host/wave_header.h"
#include "speech_core/speech_core.h"
#include "support/test_support.h"

namespace {

using namespace testing_support;

// The letters folder used when no config file names one. These tests write none, so the logged
// paths begin with it.
const char kLetters[] = "c:\\kopavi\\som\\letras\\";

// Sounds are told apart by block length, since the instant device keeps a record of each block
// instead of making it audible. The sound log adds the path or the image format that was asked
// for.
class SoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    SetEnv("ZELTRA_WINDIR", windows_.path());
    SetEnv("ZELTRA_ROOT", root_.path());
    // Each recording is as long as its character code, so blocks tell
    // which one was heard.
    for (int code : {0, 65, 97, 98, 99, 231})
      root_.Write("kopavi/som/letras/_" + std::to_string(code) + ".wav", Wav(Samples(300 + code)));
    // Lengths 700 and 800 lie above 555, the longest a recording of 300 + code could be, so a
    // prompt is not mistaken for a character.
    root_.Write("kopavi/som/letras/_zero.wav", Wav(Samples(700)));
    root_.Write("kopavi/som/quiled/MEOK.wav", Wav(Samples(800)));
    speech::SetSoundFolders("c:\\kopavi\\som\\quiled");
    host::OpenSoundLog(root_.path() + "/sound.log");
    host::ClearInstantPlayedBlocks();
  }
  void TearDown() override { host::OpenSoundLog(""); }
  // Block lengths in the order played. The list grows until it is cleared, so a test that plays
  // twice sees both results together.
  static std::vector<std::uint32_t> Heard() {
    std::vector<std::uint32_t> out;
    for (const auto& b : host::InstantPlayedBlocks()) out.push_back(b.length);
    return out;
  }
  std::string Log() {
    std::ifstream in(root_.path() + "/sound.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static void Type(const char* keys) {
    for (const char* k = keys; *k; ++k) {
      const auto b = static_cast<std::uint8_t>(*k);
      console::QueueKeyBytes(&b, 1);
    }
  }
  TempFolder windows_, root_;
};

// The code is taken as an unsigned byte: 0xE7 plays _231.wav, whose length is 300 + 231 = 531.
TEST_F(SoundsTest, ACharacterPlaysItsRecordingFromTheLettersFolder) {
  speech::SpeakCharacter('A');
  speech::SpeakCharacter('a');
  speech::SpeakCharacter(0xE7);
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{365, 397, 531}));
  EXPECT_EQ(Log(), std::string("play ") + kLetters + "_65.wav 0\nplay " + kLetters + "_97.wav 0\nplay " +
                       kLetters + "_231.wav 0\n");
}

// A leading underscore selects the letters folder, and other names go to the program folder. That
// is why "_MEOK" and "zero" do not exist although MEOK and _zero do: each is looked up in the
// folder that lacks it.
TEST_F(SoundsTest, PromptsLiveInTheLettersOrTheProgramFolder) {
  speech::PlayPrompt("_zero");
  speech::PlayPrompt("MEOK");
  speech::PlayPrompt("MESEMMEM");  // missing: nothing heard
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{700, 800}));
  EXPECT_TRUE(speech::PromptExists("_zero"));
  EXPECT_TRUE(speech::PromptExists("MEOK"));
  EXPECT_FALSE(speech::PromptExists("_MEOK"));
  EXPECT_FALSE(speech::PromptExists("zero"));
  EXPECT_FALSE(speech::PromptExists(""));
  EXPECT_EQ(speech::PromptPath("_x"), std::string(kLetters) + "_x.wav");
  EXPECT_EQ(speech::PromptPath("MEOK"), "c:\\kopavi\\som\\quiled\\MEOK.wav");
}

TEST_F(SoundsTest, SpellingPlaysEachCharacterInTurn) {
  speech::SpellText("abc");
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{397, 398, 399}));
}

// The key check comes before the first character, not just between characters, and leaves the key
// in the queue for whoever reads next.
TEST_F(SoundsTest, SpellingWithAKeyPendingPlaysNothing) {
  Type("x");
  speech::SpellText("abc");
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(console::QueuedKeyCount(), 1);
}

// The character being heard is finished and the next one is never submitted, so one block is
// written out of three.
TEST_F(SoundsTest, AKeyDuringSpellingEndsItAfterTheCurrentCharacter) {
  KeyDuringSoundAudio* audio = UseKeyDuringSoundAudio(1, 'x', false);
  speech::SpellText("abc");
  EXPECT_EQ(audio->written, 1);
  EXPECT_EQ(console::ReadKeyCode(), 'x');
}

TEST_F(SoundsTest, ReadKeyWithEchoSpeaksTheKeyAndReturnsIt) {
  host::AppendScriptKeys("a");
  EXPECT_EQ(speech::ReadKeyWithEcho(), 'a');
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{397}));
}

// An arrow arrives as two codes, 0 and then the scan code. A recording for code 0 exists in the
// fixture, so the silence shows that 0 is not spoken, rather than that its file was not found. The
// caller must read once more to get the 72.
TEST_F(SoundsTest, ReadKeyWithEchoOfAnArrowIsSilentAndLeavesTheScanCode) {
  host::AppendScriptKeys("<Up>");
  EXPECT_EQ(speech::ReadKeyWithEcho(), 0);
  EXPECT_TRUE(Heard().empty());
  ASSERT_EQ(console::QueuedKeyCount(), 1);
  EXPECT_EQ(console::ReadKeyCode(), 72);
}

TEST_F(SoundsTest, ErrorBeepDropsTypedAheadKeysThenSounds) {
  Type("abc");
  speech::ErrorBeep();
  EXPECT_EQ(console::QueuedKeyCount(), 0);
  ASSERT_EQ(Heard(), (std::vector<std::uint32_t>{512}));
  std::string beep;
  // One cycle falls from the midpoint 128 to 64 and climbs back in eight samples, which at 11025
  // Hz is a tone of about 1378 Hz.
  const unsigned char cycle[8] = {128, 112, 96, 80, 64, 80, 96, 112};
  for (int i = 0; i < 512; ++i) beep += static_cast<char>(cycle[i % 8]);
  // Sample 511 would be cycle[7], 112. The image ends on the midpoint instead, and the checksum
  // covers that last byte as well.
  beep.back() = static_cast<char>(128);
  EXPECT_EQ(host::InstantPlayedBlocks()[0].checksum, Fnv(beep));
  EXPECT_EQ(Log(), "image 512 11025 8 1\n");
}

// Compression is on for the call, yet all 256 bytes arrive and the setting is still on afterwards.
// The noise starts at or above the midpoint 128, and the block ends on it, which is silence in
// 8-bit sound.
TEST_F(SoundsTest, TheClickIsNoiseThenSilenceAndIgnoresCompression) {
  audio::SetCompressMono(true);
  speech::Click();
  EXPECT_TRUE(audio::CompressMono());
  ASSERT_EQ(Heard(), (std::vector<std::uint32_t>{256}));
  const host::PlayedBlock block = host::InstantPlayedBlocks()[0];
  EXPECT_GE(block.first, 128);
  EXPECT_LE(block.first, 187);
  EXPECT_EQ(block.last, 128);
  // The same click every time.
  speech::Click();
  // Equal checksums mean the noise must be repeatable from call to call, not drawn afresh.
  EXPECT_EQ(host::InstantPlayedBlocks()[1].checksum, block.checksum);
}

TEST_F(SoundsTest, PlayImageAndWaitPlaysAnImageBuiltWithTheHeader) {
  std::vector<std::uint8_t> image(host::kWaveHeaderBytes + 1000, 100);
  host::WriteWaveHeader(image.data(), 11025, 8, 1, 1000);
  speech::PlayImageAndWait(image.data());
  // The bound counts the whole image, header included: 44 + 600 leaves 600 bytes of sound although
  // the header announces 1000.
  speech::PlayImageAndWait(image.data(), 44 + 600);  // the caller's bound wins
  EXPECT_EQ(Heard(), (std::vector<std::uint32_t>{1000, 600}));
  EXPECT_FALSE(speech::SpeechBusy());
}

// The pause is made of whole 50 ms steps and the remainder is dropped: 149 gives two steps, 100
// ms, and 49 gives none. A negative length does not pause.
TEST_F(SoundsTest, PauseUnlessKeyPausesInSteadySteps) {
  struct Case { int ms; std::uint64_t paused; };
  for (const Case& c : {Case{49, 0}, Case{50, 50}, Case{149, 100}, Case{1000, 1000}, Case{-100, 0}}) {
    const std::uint64_t before = host::TickMs();
    speech::PauseUnlessKey(c.ms);
    EXPECT_EQ(host::TickMs() - before, c.paused) << c.ms;
  }
  // A key already waiting ends the pause before its first step, so no time passes at all.
  Type("k");
  const std::uint64_t before = host::TickMs();
  speech::PauseUnlessKey(1000);
  EXPECT_EQ(host::TickMs() - before, 0u);
}

}  // namespace

// Busy, waiting and stopping, with and without an external engine; the
// header of in-memory images; upper case.
#include <gtest/gtest.h>

#include "console/console.h"
#include "host/host.h"
#include "host/messages.h"
#include "speech_core/speech_core.h"

namespace {

// Plain globals, because the engine hooks are captureless functions. They outlive a test, so SetUp
// must zero them.
int gBusyPolls = 0;
int gSilenced = 0;
// Busy on the first two polls and idle from the third on, so a loop that waits for the engine ends
// after exactly three.
bool EngineBusyTwice() { return ++gBusyPolls <= 2; }
void EngineSilence() { ++gSilenced; }

class SpeechCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    console::EnsureConsoleWindow();
    gBusyPolls = gSilenced = 0;
  }
  // The attached engine is state shared by the whole process. Left in place, it would break the
  // next test that expects none.
  void TearDown() override { speech::DetachExternalVoice(); }
};

TEST_F(SpeechCoreTest, StartsWithSpeechPendingAndNoEngine) {
  EXPECT_TRUE(speech::SpeechPending());
  EXPECT_FALSE(speech::ExternalEngineActive());
  EXPECT_FALSE(speech::StopRequested());
  EXPECT_FALSE(speech::StartupFolder().empty());
}

// The counter shows who was reached: the stop before attaching leaves it at 0, the one while
// attached makes it 1, and the one after detaching adds nothing.
TEST_F(SpeechCoreTest, StopSpeechPostsTheWakeUpAndSilencesAnAttachedEngine) {
  speech::StopSpeech();
  EXPECT_EQ(gSilenced, 0);
  EXPECT_TRUE(speech::StopRequested());
  host::Message msg;
  ASSERT_TRUE(host::PeekMessage(msg, console::ConsoleWindow(), true));
  EXPECT_EQ(msg.message, 1123u);
  EXPECT_EQ(msg.wparam, 0u);
  EXPECT_EQ(msg.lparam, 0);
  speech::AttachExternalVoice({EngineBusyTwice, EngineSilence});
  speech::StopSpeech();
  EXPECT_EQ(gSilenced, 1);
  speech::DetachExternalVoice();
  speech::StopSpeech();
  EXPECT_EQ(gSilenced, 1);
  EXPECT_FALSE(speech::ExternalEngineActive());
}

// The first wait polls busy, busy, idle, then clears the pending flag. The second sees the flag
// down and returns without asking the engine, so the count stays at 3.
TEST_F(SpeechCoreTest, WaitPendingSpeechWaitsForTheEngineOnce) {
  speech::AttachExternalVoice({EngineBusyTwice, EngineSilence});
  speech::WaitPendingSpeech();
  EXPECT_EQ(gBusyPolls, 3);
  EXPECT_FALSE(speech::SpeechPending());
  speech::WaitPendingSpeech();
  EXPECT_EQ(gBusyPolls, 3);
}

// The key is looked at before the engine: SpeechBusy silences it and answers false with no poll
// made. The key is only peeked at, so the caller can still read it.
TEST_F(SpeechCoreTest, APendingKeyStopsEverythingAndStaysQueued) {
  speech::AttachExternalVoice({EngineBusyTwice, EngineSilence});
  const std::uint8_t key = 'k';
  console::QueueKeyBytes(&key, 1);
  EXPECT_FALSE(speech::SpeechBusy());
  EXPECT_EQ(gSilenced, 1);
  EXPECT_EQ(gBusyPolls, 0);
  EXPECT_EQ(console::ReadKeyCode(), 'k');
}

TEST(MakeWaveHeader, FillsTheCanonicalHeader) {
  std::uint8_t h[speech::kWaveHeaderSize];
  speech::MakeWaveHeader(h, 256, 11025, 8, 1);
  // Numbers are little-endian. The RIFF size is 256 + 36 = 292, stored as 36, 1, and the rate
  // 11025 is 0x2B11, stored as 0x11, 0x2B.
  const std::uint8_t want[speech::kWaveHeaderSize] = {
      'R', 'I', 'F', 'F', 36, 1, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
      16, 0, 0, 0, 1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0,
      1, 0, 8, 0, 'd', 'a', 't', 'a', 0, 1, 0, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(h, h + 44), std::vector<std::uint8_t>(want, want + 44));
  // Sizes above 65535 check that the third byte is filled too. The byte rate is 22050 * 2 channels
  // * 2 bytes = 88200.
  speech::MakeWaveHeader(h, 70000, 22050, 16, 2);
  EXPECT_EQ(h[22], 2);
  EXPECT_EQ(h[34], 16);
  EXPECT_EQ(h[24] | h[25] << 8, 22050);
  EXPECT_EQ(h[28] | h[29] << 8 | h[30] << 16, 88200);
  EXPECT_EQ(h[40] | h[41] << 8 | h[42] << 16, 70000);
  EXPECT_EQ(h[4] | h[5] << 8 | h[6] << 16, 70036);
  EXPECT_EQ(h[32], 1);  // block align stays as the template has it
}

// Bytes from 0xE0 to 0xFF drop by 0x20 without exception, so even the sign 0xF7 becomes 0xD7. The
// neighbours of a to z, the backquote and the brace, must stay as they are.
TEST(UpperCaseText, RaisesLettersAndTheHighRange) {
  EXPECT_EQ(speech::UpperCaseText("abc xyz 09"), "ABC XYZ 09");
  EXPECT_EQ(speech::UpperCaseText("\xE0\xE7\xE3\xFF\xF7"), "\xC0\xC7\xC3\xDF\xD7");
  EXPECT_EQ(speech::UpperCaseText("\xC0\xDF{}`"), "\xC0\xDF{}`");
}

}  // namespace

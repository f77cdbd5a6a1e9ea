// Busy, waiting and stopping, with and without an external engine; upper
// case.
#include <gtest/gtest.h>

#include "console/console.h"
#include "host/host.h"
#include "host/messages.h"
#include "speech_core/speech_core.h"

namespace {

int gBusyPolls = 0;
int gSilenced = 0;
bool EngineBusyTwice() { return ++gBusyPolls <= 2; }
void EngineSilence() { ++gSilenced; }

class SpeechCoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    console::EnsureConsoleWindow();
    gBusyPolls = gSilenced = 0;
  }
  void TearDown() override { speech::DetachExternalVoice(); }
};

TEST_F(SpeechCoreTest, StartsWithSpeechPendingAndNoEngine) {
  EXPECT_TRUE(speech::SpeechPending());
  EXPECT_FALSE(speech::ExternalEngineActive());
  EXPECT_FALSE(speech::StopRequested());
  EXPECT_FALSE(speech::StartupFolder().empty());
}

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

TEST_F(SpeechCoreTest, WaitPendingSpeechWaitsForTheEngineOnce) {
  speech::AttachExternalVoice({EngineBusyTwice, EngineSilence});
  speech::WaitPendingSpeech();
  EXPECT_EQ(gBusyPolls, 3);
  EXPECT_FALSE(speech::SpeechPending());
  speech::WaitPendingSpeech();
  EXPECT_EQ(gBusyPolls, 3);
}

TEST_F(SpeechCoreTest, APendingKeyStopsEverythingAndStaysQueued) {
  speech::AttachExternalVoice({EngineBusyTwice, EngineSilence});
  const std::uint8_t key = 'k';
  console::QueueKeyBytes(&key, 1);
  EXPECT_FALSE(speech::SpeechBusy());
  EXPECT_EQ(gSilenced, 1);
  EXPECT_EQ(gBusyPolls, 0);
  EXPECT_EQ(console::ReadKeyCode(), 'k');
}

TEST(UpperCaseText, RaisesLettersAndTheHighRange) {
  EXPECT_EQ(speech::UpperCaseText("abc xyz 09"), "ABC XYZ 09");
  EXPECT_EQ(speech::UpperCaseText("\xE0\xE7\xE3\xFF\xF7"), "\xC0\xC7\xC3\xDF\xD7");
  EXPECT_EQ(speech::UpperCaseText("\xC0\xDF{}`"), "\xC0\xDF{}`");
}

}  // namespace

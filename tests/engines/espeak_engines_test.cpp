// The SAPI 4 and SAPI 5 engines through the dispatcher over the real
// libespeak-ng, writing WAV files: which voice and rate a voice number
// gives, the wait of stop, busy and its wake-up message.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "console/console.h"
#include "engines/dispatcher.h"
#include "engines/engine.h"
#include "host/backend.h"
#include "host/host.h"
#include "host/messages.h"
#include "support/test_support.h"
#include "zeltra_say/wave_file.h"

namespace {

class EspeakEngines : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    console::EnsureConsoleWindow();
  }
  void TearDown() override { host::internal::SetAudioBackend(host::internal::MakeInstantAudio()); }

  // What the engine of `type` writes for `text` with the voice and speed.
  std::string Written(int type, int voice, int speed, const std::string& text) {
    const std::string path = folder.path() + "/out" + std::to_string(files++) + ".wav";
    EXPECT_TRUE(engines::EngineStart(voice, speed, 0, type, path)) << type;
    engines::EngineSpeak(text);
    while (engines::EngineBusy(0)) console::PauseMs(10);
    engines::EngineStop();
    const auto w = say_test::ReadWave(path);
    EXPECT_TRUE(w.ok);
    EXPECT_EQ(w.rate, 22050u);
    return w.samples;
  }

  testing_support::TempFolder folder;
  int files = 0;
};

// espeak-ng's sound for a text varies a little with what it said before in
// the same process, so lengths are compared here; zeltra-say's tests
// compare whole files.
TEST_F(EspeakEngines, Sapi4SpeedIsWordsPerMinute) {
  EXPECT_GT(Written(4, 1, 90, "Bom dia a todos").size(), 2 * Written(4, 1, 400, "Bom dia a todos").size());
}

TEST_F(EspeakEngines, Sapi5RateAppliesOnlyToAVoiceInRange) {
  const double normal = static_cast<double>(Written(5, 1, 0, "Bom dia a todos").size());
  EXPECT_GT(Written(5, 1, -8, "Bom dia a todos").size(), 2 * Written(5, 1, 8, "Bom dia a todos").size());
  for (int voice : {0, -1, 1000}) {
    const double out = static_cast<double>(Written(5, voice, 8, "Bom dia a todos").size());
    EXPECT_NEAR(out / normal, 1.0, 0.05) << voice;  // the first voice at its normal rate
  }
}

TEST_F(EspeakEngines, Sapi5SpeaksAnEmptyTextAsABlankAndStopWaitsForTheWholeText) {
  const std::string path = folder.path() + "/stop.wav";
  ASSERT_TRUE(engines::EngineStart(1, 0, 0, 5, path));
  engines::EngineSpeak("");
  engines::EngineSpeak("Bom dia a todos, como vai?");
  engines::EngineStop();  // without waiting first: stop waits
  const auto w = say_test::ReadWave(path);
  EXPECT_GT(w.Seconds(), 1.0);
}

// Until silenced, the engines stay busy while their sound plays.
TEST_F(EspeakEngines, SilenceEndsSoundThatWouldNeverEnd) {
  for (int type : {4, 5}) {
    host::internal::SetAudioBackend(std::make_unique<testing_support::UntilResetAudio>());
    ASSERT_TRUE(engines::EngineStart(1, 0, 0, type, "")) << type;
    console::PumpMessages();
    EXPECT_FALSE(engines::EngineBusy(0));
    host::Message m;
    EXPECT_FALSE(host::PeekMessage(m, 0, false)) << type;  // idle: nothing posted
    engines::EngineSpeak("Bom dia");
    ASSERT_TRUE(engines::EngineBusy(0)) << type;
    if (type == 4) {
      // The text is done as soon as it is made; its sound plays on.
      while (engines::EngineBusy(1)) console::PauseMs(10);
      EXPECT_TRUE(engines::EngineBusy(0));
    } else {
      bool woken = false;
      while (host::PeekMessage(m, 0, true)) woken = woken || m.message == engines::kEngineWakeMessage;
      EXPECT_TRUE(woken);  // the wait for a message comes back to poll
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(engines::EngineBusy(0)) << type;
    engines::EngineSilence();
    EXPECT_FALSE(engines::EngineBusy(0)) << type;
    engines::EngineSpeak("Olá");  // and it speaks again
    engines::EngineStop();
  }
}

// A key in the moment between the hand-over and the engine's first sound:
// the audio already counts as active, so the silence resets the engine.
TEST_F(EspeakEngines, Sapi4SilenceRightAfterTheHandOverStopsTheText) {
  host::internal::SetAudioBackend(std::make_unique<testing_support::UntilResetAudio>());
  ASSERT_TRUE(engines::EngineStart(1, 0, 0, 4, ""));
  engines::EngineSpeak("Bom dia a todos");
  ASSERT_TRUE(engines::EngineBusy(0));
  engines::EngineSilence();
  EXPECT_FALSE(engines::EngineBusy(0));
  // The text does not go on: its sound would hold the device for ever.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(engines::EngineBusy(0));
  engines::EngineStop();
}

}  // namespace

// The external route with an engine plugged into the dispatcher: what
// starts it, speech handed over whole, the pending wait before the next
// recording, silence on a stop, and the stop at shut-down.
#include "speaking/external_route.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../engines/fake_engine.h"
#include "../numbers/recordings_fixture.h"
#include "console/console.h"
#include "host/cp1252.h"
#include "engines/dispatcher.h"
#include "engines/engine.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace {

using testing_support::FakeEngine;
using testing_support::gFake;
using testing_support::TakeFakeCalls;
using namespace host::literals;
using Calls = std::vector<std::string>;

class ExternalRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each engine type the tests configure is answered by the fake, whose calls pile up in one log
    // until TakeFakeCalls empties it.
    for (int type : {3, 4, 5, 54}) engines::PlugEngine(type, FakeEngine());
    data.AddRecordings({"_FON", "_um"});
    console::EnsureConsoleWindow();
  }
  void Start(std::string_view servfala, std::string_view sapi = "Sim", int voice = 0) {
    // The file has to be written before StartExternalEngine, which takes the SAPI switch and the
    // SERVFALA values from it. Voice 0 means that no voice was chosen.
    data.WriteIni("[TRADUTOR]\nDIRLETRAS=c:\\letras\\\nSAPI=" + std::string(sapi) +
                  "\n[SERVFALA]\n" + std::string(servfala));
    speech::SetSoundFolders("");
    speech::StartExternalEngine(voice);
  }
  testing_support::RecordingsFixture data;
};

TEST_F(ExternalRoute, TheConfigFileDecidesWhetherAndHowTheEngineStarts) {
  // The whole call list is compared, so an empty one proves that a switched-off engine is not even
  // touched. Speed 12 reaches type 4 but turns into 0, not the nearest limit, for types 5 and 0.
  // Values that are not whole numbers also become 0: "3x" does not pass as voice 3.
  struct Case {
    std::string sapi, servfala;
    bool active;
    Calls calls;
  } const cases[] = {
      {"S", "VOZ=2\nVELOCIDADE=7\nTOM=-4\nTIPOSAPI=5\n", true, {"start 2 7 -4 ''", "busy 1"}},
      {"S", "VELOCIDADE=12\nTIPOSAPI=5\n", true, {"start 0 0 0 ''", "busy 1"}},
      {"S", "VELOCIDADE=12\nTIPOSAPI=4\n", true, {"start 0 12 0 ''", "busy 1"}},
      {"S", "VELOCIDADE=12\n", true, {"start 0 0 0 ''", "busy 1"}},  // type 0 is SAPI 4's
      {"S", "VOZ=3x\nVELOCIDADE=fast\nTIPOSAPI=54\n", true, {"start 0 0 0 ''", "busy 1"}},
      {"Nao", "TIPOSAPI=5\n", false, {}},
      {"n", "TIPOSAPI=5\n", false, {}},
      {"", "TIPOSAPI=5\n", false, {}},
  };
  for (const Case& c : cases) {
    // Drops what stopping the previous round's engine may have logged, which would otherwise be
    // counted as part of this start.
    TakeFakeCalls();
    Start(c.servfala, c.sapi);
    EXPECT_EQ(speech::ExternalEngineActive(), c.active) << c.sapi << " " << c.servfala;
    EXPECT_EQ(TakeFakeCalls(), c.calls) << c.sapi << " " << c.servfala;
    speech::StopExternalEngine();
  }
}

// Ctrl+F4 and a voice number: the engine speaks about as fast as that
// built-in voice, whatever SERVFALA/VELOCIDADE says.
TEST_F(ExternalRoute, AChosenVoiceSetsTheEngineSpeedOnTheBuiltInScale) {
  // Each type has its own speed scale: voice 5 is 7 for type 3, 10 for type 54 and 450 for type 4.
  // The INI asks for 9 in every row, and 9 is expected only where the voice is 0, so a chosen
  // voice that failed to override it would show.
  struct Case {
    int type, voice;
    std::string start;
  } const cases[] = {
      {3, 1, "start 0 -2 0 ''"}, {3, 5, "start 0 7 0 ''"},   {4, 1, "start 0 150 0 ''"},
      {4, 5, "start 0 450 0 ''"}, {5, 3, "start 0 6 0 ''"},  {54, 1, "start 0 -2 0 ''"},
      {54, 5, "start 0 10 0 ''"}, {5, 0, "start 0 9 0 ''"},  // no voice chosen: the ConfigFile's speed
  };
  for (const Case& c : cases) {
    TakeFakeCalls();
    Start("VELOCIDADE=9\nTIPOSAPI=" + std::to_string(c.type) + "\n", "Sim", c.voice);
    const Calls calls = TakeFakeCalls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), c.start) << c.type << " voice " << c.voice;
    speech::StopExternalEngine();
  }
}

TEST_F(ExternalRoute, AFailedStartKeepsTheBuiltInRoute) {
  // Has to be set before Start, since the engine is asked to start in there.
  gFake.startAnswer = false;
  Start("TIPOSAPI=3\n");
  EXPECT_FALSE(speech::ExternalEngineActive());
  // The configured type is kept although nothing runs, so EngineType alone does not tell whether
  // the external route is in use; ExternalEngineActive does.
  EXPECT_EQ(speech::EngineType(), 3);
  TakeFakeCalls();
  speech::SpeakText("123");  // built in: the engine hears nothing
  EXPECT_EQ(TakeFakeCalls(), Calls{});
}

TEST_F(ExternalRoute, TextIsHandedOverWholeAndTheNextPromptWaitsForIt) {
  Start("TIPOSAPI=5\n");
  ASSERT_TRUE(speech::ExternalEngineActive());
  // The fake stays busy for this many polls after each text, which stands in for speaking time
  // without any real waiting.
  gFake.pollsPerText = 2;
  TakeFakeCalls();
  data.ClearLog();
  const std::string text("Dia 12-3, às 0042."_w);
  speech::SpeakText(text);
  EXPECT_TRUE(speech::SpeechPending());
  const Calls handed = TakeFakeCalls();  // returned at once, the engine still speaking
  ASSERT_FALSE(handed.empty());
  EXPECT_EQ(handed.back(), "speak " + text);
  // Still the full two: neither SpeakText nor SpeechPending used up a poll, so pending speech is
  // known without asking the engine.
  EXPECT_EQ(gFake.pollsLeft, 2);

  // The prompt must poll the engine until it is idle before its recording starts; otherwise the
  // two would sound together. The order in Heard shows the text first, with its digits and hyphen
  // unexpanded.
  speech::PlayPrompt("_FON");
  const Calls calls = TakeFakeCalls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[calls.size() - 1], "busy 0");  // the engine answered idle last
  EXPECT_FALSE(speech::SpeechPending());
  EXPECT_EQ(data.Heard(), (std::vector<std::string>{"engine Dia 12-3, às 0042.", "_FON"}));
}

TEST_F(ExternalRoute, AWaitingKeyKeepsTheTextFromTheEngine) {
  Start("TIPOSAPI=5\n");
  const std::uint8_t key = 'k';
  // The key is queued before the text, so SpeakText finds it waiting and gives up. It may only
  // look at the key, because the reader below must still receive it.
  console::QueueKeyBytes(&key, 1);
  TakeFakeCalls();
  speech::SpeakText("nada");
  for (const std::string& call : TakeFakeCalls()) EXPECT_FALSE(call.starts_with("speak")) << call;
  EXPECT_EQ(console::ReadKeyCode(), 'k');
}

TEST_F(ExternalRoute, StopSilencesAnEngineThatSpeaks) {
  Start("TIPOSAPI=5\n");
  // Far more polls than the test makes, so the engine can only fall idle by being silenced.
  gFake.pollsPerText = 1000;
  speech::SpeakText("um texto longo");
  TakeFakeCalls();
  speech::StopSpeech();
  const Calls calls = TakeFakeCalls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), "silence"), calls.end());
  EXPECT_FALSE(speech::SpeechBusy());
}

TEST_F(ExternalRoute, StopSilencesTheMbrolaEngineEvenWhenIdle) {
  // Nothing is spoken in either round. Type 5 is silenced only while it speaks, as the test above
  // shows, but type 3 gets the call regardless.
  for (const auto& [type, silenced] : {std::pair{3, true}, std::pair{5, false}}) {
    Start("TIPOSAPI=" + std::to_string(type) + "\n");
    TakeFakeCalls();
    speech::StopSpeech();
    const Calls calls = TakeFakeCalls();
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "silence") != calls.end(), silenced) << type;
    speech::StopExternalEngine();
  }
}

TEST_F(ExternalRoute, ShutdownWaitsThenStopsTheEngine) {
  Start("TIPOSAPI=54\n");
  gFake.pollsPerText = 3;
  speech::SpeakText("adeus");
  TakeFakeCalls();
  // The three busy polls have to be used up before the engine is stopped, or the last words would
  // be cut off.
  speech::SpeechShutdown();
  const Calls calls = TakeFakeCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back(), "stop");  // not "stop while speaking"
  EXPECT_FALSE(speech::ExternalEngineActive());
}

}  // namespace

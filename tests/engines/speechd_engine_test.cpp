// The SAPI 5.4 engine over a real speech-dispatcher that the test starts
// for itself: the server's voices, Brazilian Portuguese first, the voice
// and rate chosen, busy until the server reports the end, silence by
// cancel, stop's wait, and the starts that must fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "console/console.h"
#include "engines/dispatcher.h"
#include "host/com.h"
#include "host/host.h"
#include "host/sapi5.h"
#include "support/private_speech_dispatcher.h"
#include "support/test_support.h"

namespace {

using namespace host::com;
using namespace host::sapi5;

class SpeechDispatcherEngine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::PrivateSpeechDispatcher::Installed()) << "speech-dispatcher is not installed";
    host::InitHostForTests();
    console::EnsureConsoleWindow();
    // A second over each text: a test thread held up for a while still sees it busy.
    server = std::make_unique<testing_support::PrivateSpeechDispatcher>(folder.path(), 1.0);
    ASSERT_TRUE(server->Running()) << "the private speech-dispatcher did not start";
    ::setenv("SPEECHD_ADDRESS", server->Address().c_str(), 1);
  }
  void TearDown() override { server.reset(); }

  void WaitIdle() {
    while (engines::EngineBusy(0)) console::PauseMs(10);
  }

  testing_support::TempFolder folder;
  std::unique_ptr<testing_support::PrivateSpeechDispatcher> server;
};

TEST_F(SpeechDispatcherEngine, TheServersVoicesAreTheTokensBrazilianPortugueseFirst) {
  void* out = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_SpVoice54, nullptr, CLSCTX_ALL, ISpeechVoice::kIid, &out), S_OK);
  auto* voice = static_cast<ISpeechVoice*>(out);
  ISpeechObjectTokens* tokens = nullptr;
  ASSERT_EQ(voice->GetVoices(u"", u"", &tokens), S_OK);
  std::int32_t count = 0;
  tokens->get_Count(&count);
  ASSERT_EQ(count, 3);
  const std::u16string expected[] = {u"speech-dispatcher/test-br", u"speech-dispatcher/test-br2",
                                     u"speech-dispatcher/test-en"};
  for (int i = 0; i < count; ++i) {
    ISpeechObjectToken* token = nullptr;
    ASSERT_EQ(tokens->Item(i, &token), S_OK);
    std::u16string id;
    token->get_Id(&id);
    EXPECT_EQ(id, expected[i]) << i;
    token->Release();
  }
  tokens->Release();
  EXPECT_EQ(voice->putref_AudioOutputStream(nullptr), S_OK);
  voice->Release();
}

TEST_F(SpeechDispatcherEngine, SpeaksInTheVoiceAndRateChosenUntilTheServerReportsTheEnd) {
  struct Case {
    int voice, speed;
    std::string line;  // what the output module was asked to say
  } const cases[] = {
      {2, 5, "test-br2|50|Bom dia"},  // the second voice, rate 5 of 10 as 50 of 100
      {0, 7, "test-br|0|Bom dia"},    // out of range: the first voice at rate 0
      {4, -3, "test-br|0|Bom dia"},
      {3, -10, "test-en|-100|Bom dia"},
  };
  std::string said;
  for (const Case& c : cases) {
    ASSERT_TRUE(engines::EngineStart(c.voice, c.speed, 0, 54, "")) << c.voice;
    engines::EngineSpeak("Bom dia");
    EXPECT_TRUE(engines::EngineBusy(0));  // the module takes its time over each text
    WaitIdle();
    engines::EngineStop();
    said += c.line + "\n";
    EXPECT_EQ(server->Said(), said) << c.voice << " " << c.speed;
  }
}

TEST_F(SpeechDispatcherEngine, SilenceCancelsAndStopWaitsForTheText) {
  ASSERT_TRUE(engines::EngineStart(1, 0, 0, 54, ""));
  engines::EngineSpeak("primeira");
  engines::EngineSpeak("segunda");
  ASSERT_TRUE(engines::EngineBusy(0));
  engines::EngineSilence();
  EXPECT_FALSE(engines::EngineBusy(0));
  engines::EngineSpeak("terceira");
  engines::EngineStop();  // waits until the server has said it
  const std::string said = server->Said();
  EXPECT_EQ(said.find("segunda"), std::string::npos) << said;
  EXPECT_NE(said.find("test-br|0|terceira\n"), std::string::npos) << said;
}

TEST_F(SpeechDispatcherEngine, NoFilesAndNoServerMeanNoStart) {
  EXPECT_FALSE(engines::EngineStart(1, 0, 0, 54, folder.path() + "/f.wav"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/f.wav"));
  server->Stop();
  EXPECT_FALSE(engines::EngineStart(1, 0, 0, 54, ""));
}

}  // namespace

// Starting speech when the synthesizer cannot start: the two lines on the
// console, the wait for Enter, the end of the program. The voice chosen
// shows in the database name of the message.
#include "speaking/text_speaking.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../numbers/recordings_fixture.h"
#include "host/host.h"
#include "host/key_script.h"

namespace {

class StartupFailure : public ::testing::Test {
 protected:
  // Runs SpeechStartup in a child process that must end; answers the screen
  // it left.
  std::string ScreenAfterFailedStartup(int voice, std::string_view keys) {
    const std::string screen = (data.Root() / "screen.log").string();
    EXPECT_EXIT(
        {
          host::HostOptions o;
          o.window = host::WindowBackend::kHeadless;
          o.audio = host::AudioBackend::kInstant;
          o.screenLog = screen;
          host::InitHost(o);
          host::AppendScriptKeys(keys);
          speech::SpeechStartup(voice, "");
          std::exit(99);  // not reached: the program ends in SpeechStartup
        },
        ::testing::ExitedWithCode(1), "");
    std::ifstream in(screen);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  testing_support::RecordingsFixture data{false};
};

TEST_F(StartupFailure, SaysWhyWaitsForEnterAndEnds) {
  data.WriteIni("[SINTETIZADOR]\nDIFONES3=SEMBANCO\n");
  const std::string screen = ScreenAfterFailedStartup(0, "ok<Enter>");
  EXPECT_NE(screen.find("Erro de inicialização: 1\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Banco de dados de voz: SEMBANCO\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("\nok"), std::string::npos) << screen;  // the line typed at the wait
}

TEST_F(StartupFailure, VoiceComesFromTheCallerOrTheConfigFile) {
  struct Case {
    int voice;
    std::string velocidade;  // TRADUTOR/VELOCIDADE, or "missing"
    std::string database;    // whose DIFONES the message names
  } const cases[] = {
      {0, "2", "VOZ2"},   {0, "9", "VOZ3"},      {0, "missing", "VOZ3"}, {0, "-1", "VOZ3"},
      {0, "5", "VOZ5"},   {0, "4abc", "VOZ3"},   {0, "+1", "VOZ1"},      {-7, "4", "VOZ4"},
      {1, "5", "VOZ1"},   {6, "2", "VOZ3"},      {0, std::string(200, '4'), "VOZ3"},
  };
  for (const Case& c : cases) {
    std::string ini = "[SINTETIZADOR]\n";
    for (int v = 1; v <= 5; ++v) ini += "DIFONES" + std::to_string(v) + "=VOZ" + std::to_string(v) + "\n";
    if (c.velocidade != "missing") ini += "[TRADUTOR]\nVELOCIDADE=" + c.velocidade + "\n";
    data.WriteIni(ini);
    const std::string screen = ScreenAfterFailedStartup(c.voice, "<Enter>");
    EXPECT_NE(screen.find("Banco de dados de voz: " + c.database + "\n"), std::string::npos)
        << "voice " << c.voice << " VELOCIDADE " << c.velocidade << "\n" << screen;
  }
}

TEST_F(StartupFailure, WithoutAConfigFileTheDatabaseNameIsEmpty) {
  data.RemoveIni();
  const std::string screen = ScreenAfterFailedStartup(0, "<Enter>");
  EXPECT_NE(screen.find("Erro de inicialização: 1\nBanco de dados de voz:\n"), std::string::npos)
      << screen;
}

}  // namespace

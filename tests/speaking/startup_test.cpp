// Starting speech when the synthesizer cannot start: the failure goes to
// the program's handler, and shown it is three lines on the console (the
// code, the database, the file that failed) and a wait for Enter. The voice
// chosen shows in the database name of the message.
#include "speaking/text_speaking.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../numbers/recordings_fixture.h"
#include "host/host.h"
#include "host/key_script.h"

namespace {

int gHandled = 0;

class StartupFailure : public ::testing::Test {
 protected:
  // Starts speech in a child process with these keys to come, shows the
  // failure as the editor does, and answers the screen it left. The child
  // ends with 1 only when the start failed and the handler had it once.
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
          speech::SetStartupFailureHandler([](const speech::StartupFailure&) { ++gHandled; });
          const bool started = speech::SpeechStartup(voice, "");
          if (started || gHandled != 1 || speech::LastStartupFailure().code == 0) std::exit(99);
          speech::ShowStartupFailure(speech::LastStartupFailure());
          std::exit(1);
        },
        ::testing::ExitedWithCode(1), "");
    std::ifstream in(screen);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  testing_support::RecordingsFixture data{false};
};

TEST_F(StartupFailure, SaysWhyAndWhichFileAndWaitsForEnter) {
  data.WriteIni("[TRADUTOR]\nDIRLETRAS=c:\\letras\\\nDIRDIFONES=c:\\letras\\\n[SINTETIZADOR]\nDIFONES3=SEMBANCO\n");
  const std::string screen = ScreenAfterFailedStartup(0, "ok<Enter>");
  EXPECT_NE(screen.find("Erro de inicialização: 1\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Banco de dados de voz: SEMBANCO\n"), std::string::npos) << screen;
  EXPECT_NE(screen.find((data.Root() / "letras/SEMBANCO.IND").string() + ": não existe\n"), std::string::npos)
      << screen;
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

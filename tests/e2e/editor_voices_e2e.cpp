// The editor, headless, with TIPOSAPI 4, 5 and 54: its lines and messages
// go to the external voice, as its sound log shows (and, for SAPI 5.4, what
// a speech-dispatcher of the test's own was asked to say), and its keys
// still echo from their recordings.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "support/private_speech_dispatcher.h"
#include "support/test_support.h"  // TempFolder

namespace {

using testing_support::ShellQuote;
using testing_support::Slurp;

class EditorVoices : public ::testing::Test {
 protected:
  // Runs the editor on a two-line file: Down, type x, Left, F3 (the line
  // number), Esc and leave without saving. Answers the sound log.
  std::string Run(int type, const std::string& environment = "") {
    const std::string shipped = Slurp(std::string(ZELTRA_TEST_DATA_ROOT) + "/windows/ZELTRA.INI");
    folder.Write("windows/ZELTRA.INI",
                 shipped + "\n[TRADUTOR]\nSAPI=S\n[SERVFALA]\nTIPOSAPI=" + std::to_string(type) + "\n");
    folder.Write("t.txt", "primeira linha\nsegunda linha de texto\n");
    folder.Write("keys", "<Down>x<Left><F3><Esc>sn");
    const std::string log = folder.path() + "/sound.log";
    const std::string cmd = "cd " + ShellQuote(folder.path()) + " && " + environment + " ZELTRA_WINDIR=" +
                            ShellQuote(folder.path() + "/windows") + " timeout 60 " + QUILED +
                            " --headless --keys keys --sound-log " + ShellQuote(log) + " t.txt >out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(folder.path() + "/out.txt");
    return Slurp(log);
  }

  testing_support::TempFolder folder;
};

// What every run shows, in this order: the lines and the line number through
// the engine, the typed x from its recording.
void ExpectSpokenThroughTheEngine(const std::string& log) {
  std::size_t at = 0;
  for (const char* line : {"engine primeira linha\n", "engine segunda linha de texto\n", "letras\\_120.wav",
                           "engine 2\n", "engine xsegunda linha de texto\n"}) {
    const std::size_t found = log.find(line, at);
    ASSERT_NE(found, std::string::npos) << line << " in\n" << log;
    at = found;
  }
  EXPECT_EQ(log.find("image "), std::string::npos) << log;  // the built-in synthesizer said nothing
}

TEST_F(EditorVoices, EspeakVoicesSpeakThroughTheirOwnStream) {
  for (int type : {4, 5}) {
    const std::string log = Run(type);
    ExpectSpokenThroughTheEngine(log);
    EXPECT_NE(log.find("stream 22050 16 1\n"), std::string::npos) << type << "\n" << log;
  }
}

TEST_F(EditorVoices, SpeechDispatcherSpeaksForTheEditor) {
  if (!testing_support::PrivateSpeechDispatcher::Installed()) GTEST_SKIP() << "speech-dispatcher is not installed";
  testing_support::TempFolder serverFolder;
  testing_support::PrivateSpeechDispatcher server(serverFolder.path());
  ASSERT_TRUE(server.Running());
  const std::string log = Run(54, "SPEECHD_ADDRESS=" + ShellQuote(server.Address()));
  ExpectSpokenThroughTheEngine(log);
  server.Stop();  // the editor has gone: what it asked for is all said or cancelled
  const std::string said = server.Said();
  EXPECT_NE(said.find("test-br|0|"), std::string::npos) << said;
}

}  // namespace

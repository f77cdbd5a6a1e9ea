// zeltra-say as a program, on the shipped data root: speech through the
// text speaking (numbers, symbols, word groups), the route and its
// fallback, the MBROLA engine's input lines, the WAV it writes, and the
// five voices' speaking rates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/shipped_data.h"
#include "support/test_support.h"
#include "wave_file.h"

namespace {

using testing_support::ShellQuote;
using testing_support::Slurp;

struct Result {
  int exit = -1;
  std::string out, err;
};

class SayProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ZELTRA_REQUIRE_BUILT_DATA(root + "/kopavi/som/difones/DIFONES.IND");
    shippedIni = Slurp(root + "/windows/ZELTRA.INI");
  }

  // Runs zeltra-say with the shipped configuration, or with `ini` as ZELTRA.INI.
  Result Run(const std::vector<std::string>& args, const std::string& ini = "") {
    std::string windir = root + "/windows";
    if (!ini.empty()) windir = std::filesystem::path(folder.Write("windows/ZELTRA.INI", ini)).parent_path();
    std::string cmd = "ZELTRA_ROOT=" + ShellQuote(root) + " ZELTRA_WINDIR=" + ShellQuote(windir) + " " + ZELTRA_SAY;
    for (const auto& a : args) cmd += " " + ShellQuote(a);
    const std::string out = folder.path() + "/out.txt", err = folder.path() + "/err.txt";
    cmd += " >" + ShellQuote(out) + " 2>" + ShellQuote(err);
    Result r;
    const int status = std::system(cmd.c_str());
    r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(out);
    r.err = Slurp(err);
    return r;
  }

  // The shipped configuration with one line replaced.
  std::string ShippedWith(const std::string& line, const std::string& replacement) const {
    std::string ini = shippedIni;
    const std::size_t at = ini.find(line);
    EXPECT_NE(at, std::string::npos) << line;
    if (at != std::string::npos) ini.replace(at, line.size(), replacement);
    return ini;
  }

  say_test::WaveFile Wave(const std::vector<std::string>& args, const std::string& ini = "") {
    std::vector<std::string> all = {"-w", folder.path() + "/say.wav"};
    all.insert(all.end(), args.begin(), args.end());
    const Result r = Run(all, ini);
    EXPECT_EQ(r.exit, 0) << r.err;
    return say_test::ReadWave(folder.path() + "/say.wav");
  }

  const std::string root = ZELTRA_TEST_DATA_ROOT;
  std::string shippedIni;
  testing_support::TempFolder folder;
};

TEST_F(SayProgram, SpeaksNumbersSymbolsAndWordsAsTheEditorDoes) {
  const std::string log = folder.path() + "/sound.log";
  const Result r = Run({"--sound-log", log, "--trace", "0042 casa!"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const std::string sound = Slurp(log);
  // Two zeros, the number forty-two from its words, the word, the "!".
  const std::size_t zero = sound.find("_zero.wav 0\nplay c:\\kopavi\\som\\letras\\_zero.wav 0\n");
  const std::size_t forty = sound.find("read c:\\kopavi\\som\\letras\\_quarent.wav\n");
  const std::size_t bang = sound.find("_33.wav 0\n");
  EXPECT_NE(zero, std::string::npos) << sound;
  EXPECT_NE(forty, std::string::npos) << sound;
  EXPECT_NE(bang, std::string::npos) << sound;
  EXPECT_LT(zero, forty);
  EXPECT_LT(forty, bang);
  // The trace shows the word group's phonemes and its units, and nothing of the number.
  EXPECT_NE(r.out.find("phonemes [ k/A/ z/a]\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("unit $kA found\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("quarent"), std::string::npos) << r.out;
}

TEST_F(SayProgram, ExternalEnginesThatCannotStartLeaveTheBuiltInRouteAndSaySoOnce) {
  // No speech-dispatcher answers there.
  setenv("SPEECHD_ADDRESS", ("unix_socket:" + folder.path() + "/nobody.sock").c_str(), 1);
  struct Case {
    std::vector<std::string> args;
    bool fromConfig;  // the ConfigFile asks for the MBROLA engine
    bool told;
  } const cases[] = {
      {{"--engine", "sapi54"}, false, true},
      {{"--engine", "mbrola"}, false, true}, {{}, true, true},
      {{"--engine", "builtin"}, true, false}, {{}, false, false},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = c.args;
    const std::string log = folder.path() + "/route.log";
    args.insert(args.end(), {"--sound-log", log, "casa"});
    const std::string ini =
        // A voice MBROLA cannot find.
        ShippedWith(";MBROLA_DB=br4", "MBROLA_DB=nada") +
        (c.fromConfig ? "\n[TRADUTOR]\nSAPI=sim\n[SERVFALA]\nTIPOSAPI=3\n" : "");
    const Result r = Run(args, ini);
    const std::string what = (c.args.empty() ? std::string("config") : c.args[1]);
    EXPECT_EQ(r.exit, 0) << what << r.err;
    const std::size_t first = r.err.find("did not start");
    EXPECT_EQ(first != std::string::npos, c.told) << what << ": " << r.err;
    if (first != std::string::npos) {
      EXPECT_EQ(r.err.find("did not start", first + 1), std::string::npos) << r.err;
    }
    EXPECT_NE(Slurp(log).find("image "), std::string::npos) << what;  // the built-in synthesizer spoke
  }
}

// espeak-ng's voices write the file themselves: its rate and sample width,
// and no word of a fallback. SAPI 5.4 writes no files, so the built-in
// voice writes that one.
TEST_F(SayProgram, TheEspeakEnginesWriteTheFileThemselves) {
  setenv("SPEECHD_ADDRESS", ("unix_socket:" + folder.path() + "/nobody.sock").c_str(), 1);
  struct Case {
    const char* engine;
    std::uint32_t rate;
    std::uint16_t bits;
    bool fallback;
  } const cases[] = {{"sapi4", 22050, 16, false}, {"sapi5", 22050, 16, false}, {"sapi54", 11025, 8, true}};
  for (const auto& c : cases) {
    const std::string wav = folder.path() + "/" + c.engine + ".wav";
    const Result r = Run({"--engine", c.engine, "-w", wav, "Bom dia"});
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err.find("did not start") != std::string::npos, c.fallback) << c.engine << ": " << r.err;
    const say_test::WaveFile w = say_test::ReadWave(wav);
    ASSERT_TRUE(w.ok) << c.engine;
    EXPECT_EQ(w.rate, c.rate) << c.engine;
    EXPECT_EQ(w.bits, c.bits) << c.engine;
    EXPECT_EQ(w.dataBytes, w.samples.size()) << c.engine;
    EXPECT_GT(w.Seconds(), 0.25) << c.engine;  // "Bom dia" takes about half a second
    EXPECT_LT(w.Seconds(), 2.0) << c.engine;
  }
}

TEST_F(SayProgram, ExitsWithAReasonWhenItCannotSpeak) {
  const Result voice = Run({"--voice", "6", "casa"});
  EXPECT_EQ(voice.exit, 2);
  EXPECT_NE(voice.err.find("--voice takes a number from 1 to 5"), std::string::npos) << voice.err;

  const Result database = Run({"casa"}, ShippedWith("DIFONES3=DIFONES", "DIFONES3=NADA"));
  EXPECT_EQ(database.exit, 1);
  EXPECT_NE(database.err.find("Banco de dados de voz: NADA"), std::string::npos) << database.err;

  const Result file = Run({"-f", folder.path() + "/missing.txt"});
  EXPECT_EQ(file.exit, 1);
  EXPECT_NE(file.err.find("cannot read"), std::string::npos) << file.err;
}

TEST_F(SayProgram, SpeaksThroughMbrolaWithTheBr4Voice) {
  const std::string wav = folder.path() + "/mbrola.wav";
  const Result r = Run({"--engine", "mbrola", "-w", wav, "Bom dia, tudo bem?"});
  EXPECT_EQ(r.exit, 0);
  EXPECT_EQ(r.err, "");  // no fall-back to the built-in voice
  const say_test::WaveFile w = say_test::ReadWave(wav);
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(w.rate, 16000u);
  EXPECT_EQ(w.bits, 16);
  EXPECT_EQ(w.channels, 1);
  EXPECT_GT(w.dataBytes, 32000u);  // more than a second of speech
  // The sound log shows the engine's images, and only them.
  const std::string log = folder.path() + "/mbrola.log";
  EXPECT_EQ(Run({"--engine", "mbrola", "--sound-log", log, "Bom dia, tudo bem?"}).exit, 0);
  const std::string heard = Slurp(log);
  EXPECT_NE(heard.find("16000 16 1\n"), std::string::npos) << heard;
  EXPECT_EQ(heard.find("11025"), std::string::npos) << heard;
}

TEST_F(SayProgram, PrintsTheMbrolaInputLinesWithoutMbrola) {
  const Result r = Run({"--engine", "mbrola", "--lines", "A casa."});
  ASSERT_EQ(r.exit, 0) << r.err;
  // A comment line per word, then one line per phoneme: its name and duration first.
  const std::size_t word = r.out.find("\n;casa\nk ");
  ASSERT_NE(word, std::string::npos) << r.out;
  std::istringstream rest(r.out.substr(word + 7));
  std::string line;
  std::vector<std::string> names;
  for (int i = 0; i < 4 && std::getline(rest, line); ++i) names.push_back(line.substr(0, line.find(' ')));
  EXPECT_EQ(names, (std::vector<std::string>{"k", "a", "z", "a"})) << r.out;
  EXPECT_NE(r.out.find("\n;.\n_ "), std::string::npos) << r.out;  // the full stop's pause

  const Result missing = Run({"--lines", "casa"}, ShippedWith("DIR=c:\\kopavi\\zavorodu\\", "DIR=c:\\nada\\"));
  EXPECT_EQ(missing.exit, 1);
  EXPECT_TRUE(missing.out.empty()) << missing.out;
  EXPECT_FALSE(missing.err.empty());
}

TEST_F(SayProgram, WritesOneWaveInTheSynthesizersFormatWithThePausesHeard) {
  const say_test::WaveFile plain = Wave({"--voice", "1", "casa, casa"}, ShippedWith("PAUSAVIRG1=200", "PAUSAVIRG1=0"));
  const say_test::WaveFile paused = Wave({"--voice", "1", "casa, casa"});
  ASSERT_TRUE(plain.ok && paused.ok);
  EXPECT_EQ(paused.rate, 11025u);
  EXPECT_EQ(paused.bits, 8);
  EXPECT_EQ(paused.channels, 1);
  EXPECT_EQ(paused.dataBytes, paused.samples.size());
  // The comma's 200 ms are silence in the file: 2205 samples at 11025 Hz.
  EXPECT_EQ(paused.dataBytes - plain.dataBytes, 2205u);
}

// The five voices speak a text in even steps of words a minute, from
// about 150 to about 450, and none plays faster than recorded to get
// there (that would raise the pitch). Marks are not named, so that the
// time is the voice's own.
TEST_F(SayProgram, VoicesOneToFiveSpeedUpInEvenStepsAtTheVoicesPitch) {
  const std::string text =
      "O editor fala cada tecla que a pessoa digita, e lê a linha inteira quando ela muda de linha. "
      "As regras transformam as letras em fonemas e marcam a sílaba mais forte de cada palavra.";
  constexpr double kWords = 33;
  const std::string ini = ShippedWith(";PONTUACAO=toda", "PONTUACAO=alguma");
  double wpm[6] = {};
  for (int voice = 1; voice <= 5; ++voice) {
    const say_test::WaveFile w = Wave({"--voice", std::to_string(voice), text}, ini);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.rate, 11025u) << "voice " << voice;
    wpm[voice] = kWords * 60 / w.Seconds();
  }
  EXPECT_GT(wpm[1], 120) << wpm[1];
  EXPECT_LT(wpm[1], 180) << wpm[1];
  EXPECT_GT(wpm[5], 390) << wpm[5];
  EXPECT_LT(wpm[5], 510) << wpm[5];
  const double step = (wpm[5] - wpm[1]) / 4;
  for (int voice = 2; voice <= 5; ++voice) {
    const double d = wpm[voice] - wpm[voice - 1];
    EXPECT_GT(d, step * 0.6) << "voice " << voice << ": " << wpm[voice] << " after " << wpm[voice - 1];
    EXPECT_LT(d, step * 1.4) << "voice " << voice << ": " << wpm[voice] << " after " << wpm[voice - 1];
  }
}

}  // namespace

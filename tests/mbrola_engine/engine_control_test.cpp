// The MBROLA engine in the dispatcher's slot 3, over a fake mbrola program
// and the shipped front-end data: start and its failures, images handed to
// the wave player, file mode, keys, the settings and the registry.
#include "mbrola_engine/control/engine_control.h"

#include <gtest/gtest.h>

#include "../numbers/recordings_fixture.h"
#include "audio/wave_player.h"
#include "console/console.h"
#include "engines/dispatcher.h"
#include "fake_mbrola.h"
#include "host/cp1252.h"
#include "host/messages.h"
#include "mbrola_engine/control/synthesis.h"
#include "mbrola_engine/prosody.h"

namespace mbrola {
namespace {

using namespace host::literals;

// Drives the engine from start to stop, with real front-end data but a fake mbrola whose behaviour
// follows from the voice name in MBROLA_DB. A test writes its settings with Configure, starts the
// engine through the dispatcher's slot 3 or directly, speaks, and then reads what reached the
// player from the fixture's log. The last two tests start no engine: they check how settings and
// registry paths lead to a voice folder. Settings, environment and audio flags outlive a call, so
// tests put back what they change.
const std::string kShippedData = std::string(ZELTRA_TEST_DATA_ROOT) + "/kopavi/zavorodu/";
constexpr const char* kLongText =
    "O menino comprou três livros usados na feira, e a professora pediu a conta de luz "
    "depois do almoço, porque ninguém sabia onde estavam as chaves do carro.";

class EngineControl : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::exists(kShippedData + "portug.pro")) << kShippedData;
    console::EnsureConsoleWindow();
    Configure("MBROLA_DB=good\n");
  }
  void TearDown() override {
    // Stopping comes first, while the fixture's log and the fake program are still there; the fast
    // rate is global and would carry over into the next test.
    engines::EngineStop();
    audio::SetFastRate(false);
  }
  // ZAVORODU's keys; DIR is the shipped data unless given.
  void Configure(const std::string& zavorodu) {
    std::string ini = "[TRADUTOR]\nDIRLETRAS=c:\\letras\\\n[ZAVORODU]\n" + zavorodu;
    // ZAVORODU is the last section of the text, so a DIR added at the end still belongs to it.
    if (zavorodu.find("DIR=") == std::string::npos) ini += "DIR=" + kShippedData + "\n";
    data.WriteIni(ini);
    // Settings already read are dropped, so that the next start sees the new file.
    ForgetMbrolaSettings();
  }
  // Gives the byte size of each image in the log, in playing order. A line reads "image SIZE 16000
  // 16 1", and stoul stops at the blank after the size.
  std::vector<std::size_t> Images() const {
    std::vector<std::size_t> sizes;
    std::ifstream log(data.LogPath());
    for (std::string line; std::getline(log, line);) {
      if (!line.starts_with("image ")) continue;
      EXPECT_TRUE(line.ends_with(" 16000 16 1")) << line;
      sizes.push_back(std::stoul(line.substr(6)));
    }
    return sizes;
  }
  testing_support::RecordingsFixture data;
  testing::FakeMbrola fake;
};

TEST_F(EngineControl, SpeechReachesThePlayerInImagesOfHalfASecondOrMore) {
  audio::SetFastRate(true);
  audio::SetCompressMono(true);
  ASSERT_TRUE(engines::EngineStart(0, 0, 0, 3, "")) << MbrolaStartFailure();
  engines::EngineSpeak(kLongText);
  const std::vector<std::size_t> images = Images();
  ASSERT_GE(images.size(), 3u);
  // The last image is left out, since it holds whatever remains and may be short. The upper limit
  // is one full read: kReadSamples samples of two bytes each.
  for (std::size_t i = 0; i + 1 < images.size(); ++i) {
    EXPECT_GE(images[i], kImageBytes) << i;
    EXPECT_LE(images[i], 2 * kReadSamples) << i;
  }
  // Speaking must leave both flags as the caller set them.
  EXPECT_TRUE(audio::FastRate());
  EXPECT_TRUE(audio::CompressMono());
  // TearDown resets only the fast rate, so this flag is put back here.
  audio::SetCompressMono(false);
}

// The tiny voice answers 50 samples, which are 100 bytes, yet the player is expected to get an
// image of 256.
TEST_F(EngineControl, AShortTextIsOneImageOf256Bytes) {
  Configure("MBROLA_DB=tiny\n");
  ASSERT_TRUE(engines::EngineStart(0, 0, 0, 3, ""));
  engines::EngineSpeak("a");
  EXPECT_EQ(Images(), (std::vector<std::size_t>{256}));
  // A text of blanks asks nothing of MBROLA, which would answer 50 samples.
  EXPECT_TRUE(SpeakWithMbrola(" \t "));
  EXPECT_EQ(Images(), (std::vector<std::size_t>{256}));
}

TEST_F(EngineControl, FileModeWritesTheWaveAndItsTrueLengthsAtTheStop) {
  const std::string out = data.Root().string() + "/fala.wav";
  ASSERT_TRUE(engines::EngineStart(0, 0, 0, 3, out));
  engines::EngineSpeak("casa");
  engines::EngineSpeak("bom dia");
  EXPECT_FALSE(engines::EngineBusy(0));
  EXPECT_TRUE(Images().empty());
  // The file is read only after the stop, because the lengths in its header are not final until
  // then.
  engines::EngineStop();
  std::ifstream in(out, std::ios::binary);
  const std::string wav((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 44 bytes of header, and 3200 bytes are a tenth of a second at 16000 samples of two bytes.
  ASSERT_GT(wav.size(), 44u + 3200);
  // Joins four bytes, lowest first. Each goes through uint8_t because a plain char of 0x80 or more
  // could be negative and would spread its sign over the higher bytes.
  const auto le32 = [&wav](std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(wav[at]) |
                                      static_cast<std::uint8_t>(wav[at + 1]) << 8 |
                                      static_cast<std::uint8_t>(wav[at + 2]) << 16 |
                                      static_cast<std::uint8_t>(wav[at + 3]) << 24);
  };
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // The RIFF length leaves out its own first 8 bytes; the data length at 40 leaves out the whole
  // 44-byte header.
  EXPECT_EQ(le32(4), wav.size() - 8);
  EXPECT_EQ(le32(24), 16000u);
  EXPECT_EQ(le32(40), wav.size() - 44);
}

TEST_F(EngineControl, AFailedStartLeavesTheReason) {
  struct Case {
    std::string zavorodu;
    std::string lastError;  // the engine's last-error text, when it sets one
    std::string failure;    // part of what zeltra-say tells
  } const cases[] = {
      {"MBROLA_DB=bad\n", "", "cannot open the database"},
      {"MBROLA_DB=good\nDIR=/nada/\n", std::string("Erro na base de dados de português"_w),
       "Erro na base de dados de português: /nada/portug.nrl: não existe"},
  };
  for (const Case& c : cases) {
    Configure(c.zavorodu);
    // Clears the text of the previous case, which would otherwise pass for this one's.
    SetLastErrorText("");
    EXPECT_FALSE(MbrolaEngineStart(0, 0, 0, "")) << c.zavorodu;
    // The engine's own text names the file as well.
    EXPECT_EQ(LastErrorText().substr(0, c.lastError.size()), c.lastError) << c.zavorodu;
    // An empty lastError matches any text in the prefix check above, so this line is what proves
    // that no text was set.
    EXPECT_EQ(LastErrorText().empty(), c.lastError.empty()) << c.zavorodu;
    EXPECT_NE(MbrolaStartFailure().find(c.failure), std::string::npos) << MbrolaStartFailure();
  }
  // An output file that cannot be created.
  Configure("MBROLA_DB=good\n");
  EXPECT_FALSE(MbrolaEngineStart(0, 0, 0, "/nada/fala.wav"));
  EXPECT_NE(MbrolaStartFailure().find("/nada/fala.wav"), std::string::npos) << MbrolaStartFailure();
  fake.Remove();
  EXPECT_FALSE(MbrolaEngineStart(0, 0, 0, ""));
}

TEST_F(EngineControl, SpeedAndPitchBecomeTheVoiceFactors) {
  // The duration factor is 0.8 - speed / 15 and the pitch factor 1 + pitch / 11. Speed 3 gives 0.8
  // - 0.2 = 0.6, pitch 11 gives 2.0, and pitch -5 gives 6 / 11.
  const struct { int speed, pitch; double duration, pitchFactor; } cases[] = {
      {0, 0, 0.8, 1.0}, {3, 11, 0.6, 2.0}, {10, -5, 0.8 - 10 / 15.0, 6 / 11.0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(MbrolaEngineStart(0, c.speed, c.pitch, ""));
    EXPECT_DOUBLE_EQ(Prosody().durationFactor, c.duration) << c.speed;
    EXPECT_DOUBLE_EQ(Prosody().pitchFactor, c.pitchFactor) << c.pitch;
    MbrolaEngineStop();
  }
}

TEST_F(EngineControl, AKeyStopsSpeechAtOnceAndStaysForTheCaller) {
  ASSERT_TRUE(engines::EngineStart(0, 0, 0, 3, ""));
  testing_support::UseKeyDuringSoundAudio(1, 'x', true);
  engines::EngineSpeak(kLongText);
  EXPECT_EQ(Images().size(), 1u);  // the key came with the first block
  EXPECT_FALSE(MbrolaEngineBusy(0));
  // The engine notices the key but does not take it, so the caller can still read which one it
  // was.
  EXPECT_TRUE(console::KeyPressed());
  EXPECT_EQ(console::ReadKeyCode(), 'x');
  // The next text is whole: nothing of the dropped one comes with it.
  testing_support::UseKeyDuringSoundAudio(0, 'x', false);
  engines::EngineSpeak("a");
  // One image from the text that was cut off and one from the short text.
  EXPECT_EQ(Images().size(), 2u);
}

TEST_F(EngineControl, SettingsComeFromZavoroduAndTheRegisteredBr4Voice) {
  const std::string voices = data.Root().string() + "/vozes";
  std::filesystem::create_directories(voices + "/br4");
  std::ofstream(voices + "/br4/br4") << "voz";
  testing_support::SetEnv("MBROLA_DATABASE_DIR", voices);
  struct Case {
    std::string zavorodu;
    std::string database, folder, ruleFile, diphoneFile;
  } const cases[] = {
      {"", "br4", voices + "/br4/", voices + "/br4/portug.nrl", voices + "/br4/portug.dfn"},
      {"DIR=c:\\dados\nBASE=teste\n", "br4", "c:\\dados\\", "c:\\dados\\teste.nrl", "c:\\dados\\teste.dfn"},
      {"DIR=c:\\dados\\\nMBROLA_DB=c:\\vozes\\br3\n", "c:\\vozes\\br3", "c:\\dados\\", "c:\\dados\\portug.nrl",
       "c:\\dados\\portug.dfn"},
  };
  // Without DIR the folder is that of the registered voice. A DIR lacking its final backslash gets
  // one, BASE replaces portug in the file names, and MBROLA_DB is used as written.
  for (const Case& c : cases) {
    // Written directly, because Configure would add a DIR and hide the case without one.
    data.WriteIni("[ZAVORODU]\n" + c.zavorodu);
    const EngineSettings s = ReadMbrolaSettings();
    EXPECT_EQ(s.database, c.database) << c.zavorodu;
    EXPECT_EQ(s.folder, c.folder) << c.zavorodu;
    EXPECT_EQ(s.ruleFile, c.ruleFile) << c.zavorodu;
    EXPECT_EQ(s.diphoneFile, c.diphoneFile) << c.zavorodu;
  }
  ::unsetenv("MBROLA_DATABASE_DIR");
  data.WriteIni("");
  // On a machine with br4 installed the folder would be the voice's own, so the built-in default
  // can be checked only when no voice is found.
  if (host::FindMbrolaVoice("br4").empty()) {
    EXPECT_EQ(ReadMbrolaSettings().folder, "\\kopavi\\zavorodu\\");
  }
}

TEST_F(EngineControl, TheRegistryAnswersOnlyTheVoiceDatabases) {
  const std::string voices = data.Root().string() + "/vozes";
  std::filesystem::create_directories(voices + "/br4");
  std::ofstream(voices + "/br4/br4") << "voz";
  std::ofstream(voices + "/solta") << "voz";  // a voice file straight in the folder
  testing_support::SetEnv("MBROLA_DATABASE_DIR", voices);
  // A path ending in a backslash asks for a key's default value. Letter case in the path does not
  // matter, and names with ".." or a slash are refused, so a lookup cannot leave the voices
  // folder.
  const struct { std::string path; bool found; std::string value; } cases[] = {
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\BR4\\", true, voices + "/br4/br4"},
      {"software\\tcts\\mbrola\\databases\\br4\\", true, voices + "/br4/br4"},
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\solta\\", true, voices + "/solta"},
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\br4\\Path", false, ""},  // only the default value
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\nada\\", false, ""},
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\..\\", false, ""},
      {"SOFTWARE\\TCTS\\Mbrola\\databases\\br4/..\\", false, ""},
      {"SOFTWARE\\Outro\\br4\\", false, ""},
      {"sem barra", false, ""},
  };
  for (const auto& c : cases) {
    // A lookup that finds nothing must leave the caller's value untouched, which "antes" makes
    // visible.
    std::string value = "antes";
    EXPECT_EQ(ReadRegistryString(host::RegistryRoot::kLocalMachine, c.path, value), c.found) << c.path;
    EXPECT_EQ(value, c.found ? c.value : "antes") << c.path;
  }
  std::string value;
  // The same path is found under kLocalMachine, so here the root alone makes the difference.
  EXPECT_FALSE(ReadRegistryString(host::RegistryRoot::kCurrentUser,
                                  "SOFTWARE\\TCTS\\Mbrola\\databases\\br4\\", value));
  ::unsetenv("MBROLA_DATABASE_DIR");
}

}  // namespace
}  // namespace mbrola

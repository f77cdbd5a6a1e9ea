// The whole front end: settings, loading, and the lines MBROLA is given.
#include "mbrola_engine/front_end.h"

#include <gtest/gtest.h>

#include <map>

#include "fixture.h"
#include "host/cp1252.h"
#include "host/ini.h"
#include "mbrola_engine/diphones.h"
#include "mbrola_engine/mbrola_lines.h"
#include "mbrola_engine/phoneme_rules.h"
#include "mbrola_engine/prosody.h"

namespace mbrola {
namespace {

using namespace host::literals;
using Lines = std::vector<std::string>;

// The data of the worked example: casa with three rules and four durations.
class CasaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The current phoneme is kept between calls, so one left by an earlier test could change the
    // first lines of this one.
    ResetCurrentPhoneme();
    folder_.Write("portug.nrl", "(C)=k\n(A)=a\n(S)=z\n");
    folder_.Write("portug.exc", "");
    folder_.Write("portug.abr", "");
    folder_.Write("portug.pro",
                  "[DURAÇÃO]\nk = 80\na = 100\nz = 90\n__ = 200\n[CHAVES]\n[PROSÓDIA]\n||=357\n"
                  "HERTZ=200\nTABHERTZ=0,0,0,80,0,100,0,120,0,0\n"_w);
    std::string dfn;
    // Lists all 16 pairs of the four phonemes, so no line in these tests meets a missing diphone.
    for (const char* a : {"_", "k", "a", "z"})
      for (const char* b : {"_", "k", "a", "z"}) dfn += std::string(a) + "-" + b + "\n";
    folder_.Write("portug.dfn", dfn);
    settings_.folder = folder_.PathOf("") ;
    SetDataFileNames(settings_);
  }
  testing::DataFolder folder_;
  EngineSettings settings_;
};

TEST_F(CasaTest, GivesTheLinesOfTheWorkedExample) {
  // InputLinesFor loads the data files itself, so no LoadFrontEnd comes first. At the default
  // speed the durations are scaled by 0.8: k is 80 x 0.8 = 64 and the silence 200 x 0.8 = 160. The
  // pitches 160, 200 and 240 are 80, 100 and 120 percent of HERTZ=200, the percentages in
  // TABHERTZ.
  EXPECT_EQ(InputLinesFor("casa", settings_),
            (Lines{";", "_ 160 50 160", ";casa", "k 64 50 160", "a 116 80 200", "z 104",
                   "a 116 50 240", "_ 160 50 240"}));
  EXPECT_EQ(FrontEndError(), "");
}

TEST_F(CasaTest, SpeedAndPitchScaleTheLines) {
  settings_.speed = 3;   // 60 % of the durations
  settings_.pitch = 11;  // twice the pitch
  const Lines lines = InputLinesFor("casa", settings_);
  ASSERT_EQ(lines.size(), 8u);
  // 80 x 0.6 = 48, and the pitch of 160 doubles to 320. The a goes from 116 to 87, the same ratio
  // of 0.6 to 0.8.
  EXPECT_EQ(lines[3], "k 48 50 320");
  EXPECT_EQ(lines[4], "a 87 80 400");
}

TEST_F(CasaTest, BlankTextGivesNoLines) {
  // Not even the silences around a text are made, so a caller can take an empty result as nothing
  // to say.
  EXPECT_EQ(InputLinesFor(" \t ", settings_), Lines{});
}

TEST_F(CasaTest, ADataFileThatCannotBeReadIsReportedByName) {
  // Rules and exceptions share one message, as do prosody and diphones, so only the path in the
  // error tells which file failed.
  const std::pair<std::string, std::string_view> cases[] = {
      {"portug.nrl", "Erro na base de dados de português"_w},
      {"portug.exc", "Erro na base de dados de português"_w},
      {"portug.abr", "Erro no arquivo de abreviaturas"},
      {"portug.pro", "Erro no arquivo de prosódia"_w},
      {"portug.dfn", "Erro no arquivo de prosódia"_w},
  };
  for (const auto& [file, error] : cases) {
    // Each case spoils one name in a fresh copy; the other four files stay good, so the error can
    // come only from the one under test.
    EngineSettings s = settings_;
    SetDataFileNames(s);
    if (file.ends_with("nrl")) s.ruleFile += ".x";
    if (file.ends_with("exc")) s.exceptionsFile += ".x";
    if (file.ends_with("abr")) s.abbreviationsFile += ".x";
    if (file.ends_with("pro")) s.prosodyFile += ".x";
    if (file.ends_with("dfn")) s.diphoneFile += ".x";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(LoadFrontEnd(s)) << file;
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(FrontEndError(), std::string(error) + ": " + folder_.PathOf(file + ".x") + ": " + "não existe"_w)
        << file;
    // A failed load gives no lines, even when an earlier load had succeeded.
    EXPECT_EQ(InputLinesFor("casa", s), Lines{}) << file;
  }
  EXPECT_FALSE(InputLinesFor("casa", settings_).empty());  // loads the good data again
}

TEST_F(CasaTest, AProsodyFaultIsShownWithItsFileAndLine) {
  folder_.Write("portug.pro", "[DURAÇÃO]\nk = 80\nz = zz\n[CHAVES]\nque\n[PROSÓDIA]\n||=357\n"_w);
  const std::string file = folder_.PathOf("portug.pro");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(LoadFrontEnd(settings_));
  const std::string shown = ::testing::internal::GetCapturedStderr();
  // Every fault in its message box, the one loading went on past as well.
  EXPECT_NE(shown.find("Configuração da prosódia: fonema errado: z = zz (" + file + ", linha 3)"), std::string::npos)
      << shown;
  EXPECT_NE(shown.find("Configuração da prosódia: chave errada: que (" + file + ", linha 5)"), std::string::npos)
      << shown;
  // Only the fault that ended the load is kept as the error, with the general message put before
  // its file and line.
  EXPECT_EQ(host::Cp1252ToUtf8(FrontEndError()),
            "Erro no arquivo de prosódia: " + file + ", linha 5: Configuração da prosódia: chave errada: que");
}

TEST_F(CasaTest, AResetForgetsWhatWasLoaded) {
  const Lines loaded = InputLinesFor("casa", settings_);
  ASSERT_FALSE(loaded.empty());
  ResetLoadedLists();
  // The rules, diphones and durations live in separate modules, and the reset has to empty all of
  // them.
  EXPECT_EQ(PhonemeRuleCount(), 0);
  EXPECT_EQ(DiphoneCount(), 0);
  EXPECT_TRUE(Prosody().durations.empty());
  // The same settings load again rather than use what is gone.
  EXPECT_EQ(InputLinesFor("casa", settings_), loaded);
}

TEST(EngineSettings, ReadFromTheConfigFile) {
  const std::string ini =
      "[ZAVORODU]\nMBROLA_DB=br3\nDIR=c:\\dados\nBASE=teste\n[SERVFALA]\nVELOCIDADE=3\nTOM=-5\n";
  // The settings come through a lookup function, so the test can answer from a text in memory
  // instead of a file.
  const EngineSettings s = ReadEngineSettings([&](std::string_view section, std::string_view key) {
    return host::ProfileStringFromText(ini, section, key, "", 256);
  });
  EXPECT_EQ(s.database, "br3");
  // The final backslash is added to DIR, and the five file names are then built from the folder
  // and BASE.
  EXPECT_EQ(s.folder, "c:\\dados\\");
  EXPECT_EQ(s.ruleFile, "c:\\dados\\teste.nrl");
  EXPECT_EQ(s.exceptionsFile, "c:\\dados\\teste.exc");
  EXPECT_EQ(s.abbreviationsFile, "c:\\dados\\teste.abr");
  EXPECT_EQ(s.prosodyFile, "c:\\dados\\teste.pro");
  EXPECT_EQ(s.diphoneFile, "c:\\dados\\teste.dfn");
  // 0.8 - 3 / 15 = 0.6, and TOM=-5 gives 1 - 5 / 11 = 6 / 11.
  EXPECT_DOUBLE_EQ(s.DurationFactor(), 0.6);
  EXPECT_DOUBLE_EQ(s.PitchFactor(), 6.0 / 11.0);
}

TEST(EngineSettings, Defaults) {
  // A speed above 10 and a pitch that is not a number; both must end up as 0.
  std::map<std::string, std::string> values{{"VELOCIDADE", "12"}, {"TOM", "x"}};
  const EngineSettings s = ReadEngineSettings([&](std::string_view, std::string_view key) {
    auto it = values.find(std::string(key));
    // An empty string stands for a missing key, which is what brings in the defaults for the
    // database and the folder.
    return it == values.end() ? std::string() : it->second;
  });
  EXPECT_EQ(s.database, "br4");
  EXPECT_EQ(s.ruleFile, "\\kopavi\\zavorodu\\portug.nrl");
  EXPECT_EQ(s.speed, 0);  // above 10 the speech services start the engine at 0
  EXPECT_EQ(s.pitch, 0);
  EXPECT_DOUBLE_EQ(s.DurationFactor(), 0.8);
  EXPECT_DOUBLE_EQ(s.PitchFactor(), 1.0);
}

}  // namespace
}  // namespace mbrola

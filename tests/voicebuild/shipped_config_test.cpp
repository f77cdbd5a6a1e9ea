// The shipped ZELTRA.INI, found the way the program finds it when the user
// has no configuration of their own: the voice keys of all five voices, the
// default voice, and folder defaults that land on the built recordings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/paths.h"
#include "speech_core/speech_core.h"
#include "support/test_support.h"

namespace {

using testing_support::SetEnv;

class ShippedConfig : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("ZELTRA_WINDIR");
    SetEnv("XDG_CONFIG_HOME", emptyConfig_.path());
    SetEnv("ZELTRA_ROOT", ZELTRA_TEST_DATA_ROOT);
    speech::SetStartupFolder(emptyConfig_.path());
  }
  static std::string Voice(const char* key, int n) {
    return speech::ReadConfigValue("SINTETIZADOR", key + std::to_string(n));
  }
  static bool Yes(const std::string& v) { return !v.empty() && v[0] != 'N' && v[0] != 'n'; }
  testing_support::TempFolder emptyConfig_;
};

TEST_F(ShippedConfig, IsTheOneTheProgramFinds) {
  EXPECT_EQ(host::WindowsFolder(), std::string(ZELTRA_TEST_DATA_ROOT) + "/windows");
  EXPECT_EQ(speech::ReadConfigValue("TRADUTOR", "VELOCIDADE"), "3");
}

TEST_F(ShippedConfig, FolderDefaultsReachTheBuiltRecordings) {
  // The folder keys are left out, so the defaults apply: c: is the data root.
  for (const char* key : {"DIRLETRAS", "dirLetras", "DIRDIFONES"})
    EXPECT_EQ(speech::ReadConfigValue("TRADUTOR", key), "") << key;
  speech::SetSoundFolders("c:\\kopavi\\som\\quiled");
  EXPECT_EQ(speech::LettersFolder(), "c:\\kopavi\\som\\letras\\");
  for (const char* name : {"_zero", "_65", "_FON97", "_Marco", "MEOK", "MEAJU12"})
    EXPECT_TRUE(speech::PromptExists(name)) << name;
  // Touch tones are played from the letters folder by their file name.
  EXPECT_TRUE(host::FileExists(speech::LettersFolder() + "dtmf_#.wav"));
}

TEST_F(ShippedConfig, FiveVoicesOfOneDatabaseFromSlowestToFastest) {
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(Voice("DIFONES", n), "DIFONES") << n;
    for (const char* key : {"CORTEFON", "SOBRAFON", "INTERPAL", "CORTAFALA", "RAPIDINHO", "PAUSAPONTO",
                            "PAUSAVIRG", "PAUSADOISPONTOS"})
      EXPECT_NE(Voice(key, n), "") << key << n;
  }
  // How fast each voice is, zeltra-say's whole-program test measures. Here:
  // no voice plays its sound faster than recorded, which would raise the
  // pitch, and once a voice shortens its speech the faster ones do too.
  for (int n = 1; n <= 5; ++n) EXPECT_FALSE(Yes(Voice("RAPIDINHO", n))) << n;
  for (int n = 1; n < 5; ++n) EXPECT_LE(Yes(Voice("CORTAFALA", n)), Yes(Voice("CORTAFALA", n + 1))) << n;
}

}  // namespace

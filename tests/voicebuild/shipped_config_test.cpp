// The shipped ZELTRA.INI, found the way the program finds it when the user
// has no configuration of their own: the voice keys of all five voices, the
// default voice, and folder defaults that land on the built recordings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host/paths.h"
#include "speech/speech_core.h"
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
  // Each voice is faster than the one before: it cuts more, leaves shorter
  // gaps and pauses, or turns on a faster way of playing, and nothing of it
  // is slower.
  for (int n = 1; n < 5; ++n) {
    const int m = n + 1;
    auto num = [](const std::string& v) { return std::atoi(v.c_str()); };
    bool faster = false;
    for (const char* key : {"CORTEFON"}) {
      EXPECT_LE(num(Voice(key, n)), num(Voice(key, m))) << key << n;
      faster |= num(Voice(key, n)) < num(Voice(key, m));
    }
    for (const char* key : {"INTERPAL", "PAUSAPONTO", "PAUSAVIRG", "PAUSADOISPONTOS"}) {
      EXPECT_GE(num(Voice(key, n)), num(Voice(key, m))) << key << n;
      faster |= num(Voice(key, n)) > num(Voice(key, m));
    }
    for (const char* key : {"CORTAFALA", "RAPIDINHO"}) {
      EXPECT_LE(Yes(Voice(key, n)), Yes(Voice(key, m))) << key << n;
      faster |= Yes(Voice(key, n)) < Yes(Voice(key, m));
    }
    EXPECT_TRUE(faster) << "voice " << m << " is no faster than voice " << n;
  }
}

}  // namespace

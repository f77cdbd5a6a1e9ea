// The ConfigFile lookup, its "@" substitution, and the sound folders.
#include <gtest/gtest.h>

#include "host/host.h"
#include "speech_core/speech_core.h"
#include "support/test_support.h"

namespace {

using testing_support::SetEnv;
using testing_support::TempFolder;

// Gives each test two fresh folders, handed to the host through environment variables: windows_ is
// where ZELTRA.INI is looked for first, root_ backs the paths on drive c. Tests that never call
// Ini run with no config file in the Windows folder.
class ConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    SetEnv("ZELTRA_WINDIR", windows_.path());
    SetEnv("ZELTRA_ROOT", root_.path());
  }
  // Replaces the whole file. Several tests call it more than once and expect the next lookup to
  // see the new text, so values must not be remembered between lookups.
  void Ini(const std::string& text) { windows_.Write("ZELTRA.INI", text); }
  TempFolder windows_, root_;
};

// An "@" is replaced when it starts the value or stands before a backslash, as often as it occurs.
// The folder goes in without a separator of its own, so C=@som gives c:\kopavisom, while the "@"
// in a@b is plain text. Section and key match in either case.
TEST_F(ConfigTest, TheEnvironmentFolderTakesThePlaceOfTheAt) {
  Ini("[ZELTRA]\nPGMZELTRA=c:\\kopavi\n"
      "A=@\\som\\x\nB=d:\\y@\\z\nC=@som\nD=@\\a@\\b\nE=sem arroba\nF=a@b\nG=@\n"
      "[QUILED]\nH=@\\quiled\\\n");
  struct Case { const char* section; const char* key; const char* want; };
  const Case cases[] = {
      {"ZELTRA", "A", "c:\\kopavi\\som\\x"},
      {"", "A", "c:\\kopavi\\som\\x"},  // an empty section is ZELTRA
      {"ZELTRA", "B", "d:\\yc:\\kopavi\\z"},
      {"ZELTRA", "C", "c:\\kopavisom"},
      {"ZELTRA", "D", "c:\\kopavi\\ac:\\kopavi\\b"},
      {"ZELTRA", "E", "sem arroba"},
      {"ZELTRA", "F", "a@b"},
      {"ZELTRA", "G", "c:\\kopavi"},
      {"quiled", "h", "c:\\kopavi\\quiled\\"},
      {"ZELTRA", "missing", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(speech::ReadConfigValue(c.section, c.key), c.want) << c.section << "/" << c.key;
}

TEST_F(ConfigTest, WithoutAUsableEnvironmentFolderTheStartupFolderStandsIn) {
  speech::SetStartupFolder("/opt/zeltra/");
  EXPECT_EQ(speech::StartupFolder(), "/opt/zeltra");
  Ini("[ZELTRA]\nA=@\\som\n");
  EXPECT_EQ(speech::ReadConfigValue("", "A"), "/opt/zeltra\\som");
  // A PGMZELTRA that itself begins with "@" cannot serve as the folder, so the startup folder is
  // used, just as when the key is absent.
  Ini("[ZELTRA]\nPGMZELTRA=@\\kopavi\nA=@\\som\n");
  EXPECT_EQ(speech::ReadConfigValue("", "A"), "/opt/zeltra\\som");
}

// Substitution is a single pass over the original value. Scanning the result again would find the
// "@\" inside c:\k@\x and put the folder in a second time, without end.
TEST_F(ConfigTest, AnEnvironmentFolderHoldingAnAtIsPutInOnce) {
  Ini("[ZELTRA]\nPGMZELTRA=c:\\k@\\x\nA=@\\som\nB=q@\\r\nC=\\n@\n");
  EXPECT_EQ(speech::ReadConfigValue("", "A"), "c:\\k@\\x\\som");
  EXPECT_EQ(speech::ReadConfigValue("", "B"), "qc:\\k@\\x\\r");
  Ini("[ZELTRA]\nPGMZELTRA=c:\\k@\nA=@\\som\n");
  EXPECT_EQ(speech::ReadConfigValue("", "A"), "c:\\k@\\som");
}

TEST_F(ConfigTest, TheStartupFolderHoldsTheFileWhenTheWindowsFolderLacksIt) {
  TempFolder startup;
  startup.Write("zeltra.ini", "[ZELTRA]\nPGMZELTRA=c:\\k\nX=@\\y\n");
  speech::SetStartupFolder(startup.path());
  EXPECT_EQ(speech::ReadConfigValue("ZELTRA", "X"), "c:\\k\\y");
  // The choice is made per file: once the Windows folder has one, X comes from there.
  Ini("[ZELTRA]\nX=from windows\n");
  EXPECT_EQ(speech::ReadConfigValue("ZELTRA", "X"), "from windows");
}

TEST_F(ConfigTest, NoConfigFileReadsEveryKeyAsEmpty) {
  speech::SetStartupFolder(root_.path());
  EXPECT_EQ(speech::ReadConfigValue("TRADUTOR", "VELOCIDADE"), "");
}

// A folder already ending in either slash is kept, otherwise a backslash is added. An empty folder
// stays empty, since a lone backslash would point at the root.
TEST_F(ConfigTest, TheSoundFoldersEndInASeparator) {
  struct Case { const char* ini; const char* program; const char* letters; const char* programWant; };
  const Case cases[] = {
      {"", "c:\\kopavi\\som\\quiled", "c:\\kopavi\\som\\letras\\", "c:\\kopavi\\som\\quiled\\"},
      {"[TRADUTOR]\nDIRLETRAS=d:\\sons\n", "", "d:\\sons\\", ""},
      {"[TRADUTOR]\nDIRLETRAS=/usr/share/sons/\n", "q\\", "/usr/share/sons/", "q\\"},
      {"[TRADUTOR]\nDIRLETRAS=\n", "p", "", "p\\"},
      // Read as it stands: no "@" substitution for this key.
      {"[ZELTRA]\nPGMZELTRA=c:\\k\n[TRADUTOR]\nDIRLETRAS=@\\letras\\\n", "", "@\\letras\\", ""},
  };
  for (const Case& c : cases) {
    Ini(c.ini);
    speech::SetSoundFolders(c.program);
    EXPECT_EQ(speech::LettersFolder(), c.letters) << c.ini;
    EXPECT_EQ(speech::ProgramFolder(), c.programWant) << c.ini;
  }
}

}  // namespace

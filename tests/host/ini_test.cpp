// The profile-string reader, as GetPrivateProfileStringA answers.
#include <gtest/gtest.h>

#include "host/ini.h"
#include "support/test_support.h"

namespace {

// Checks how a profile string is looked up, first in text held in memory and then through files.
// kIni packs the odd cases into one text, and a table runs them through ProfileStringFromText. Two
// later tests call GetPrivateProfileString, which finds the file by its name and by environment
// variables, so these are set before the first read.
const char kIni[] =
    "; comment line\r\n"
    "[ZELTRA]\r\n"
    "PGMZELTRA = c:\\kopavi \r\n"
    "  Quoted = \"  spaced  \"\r\n"
    "single='x'\r\n"
    "mismatched=\"open\r\n"
    "empty=\r\n"
    "dup=first\r\n"
    "dup=second\r\n"
    "noequals\r\n"
    "[tradutor]\n"
    "DIRLETRAS=c:\\kopavi\\som\\letras\\\n"
    "acentuação=sim\n"
    "[ ZELTRA ]\n"
    "late=found\n";

TEST(ProfileString, AnswersAsTheWindowsReaderDoes) {
  // size counts room for a closing zero, so 5 leaves four characters, "c:\k", and 1 or 0 leave
  // none. The fallback is cut the same way: size 4 turns "fallback" into "fal".
  struct Case { const char* section; const char* key; const char* fallback; std::size_t size; const char* want; };
  // Only a matching pair of quotes is taken off, and the blanks inside it stay. An empty value
  // counts as found, so the fallback is not used, while a line without an equals sign counts as no
  // key at all. Of two equal keys the first wins.
  const Case cases[] = {
      {"ZELTRA", "PGMZELTRA", "", 256, "c:\\kopavi"},
      {"zeltra", "pgmzeltra", "", 256, "c:\\kopavi"},
      {"ZELTRA", "Quoted", "", 256, "  spaced  "},
      {"ZELTRA", "single", "", 256, "x"},
      {"ZELTRA", "mismatched", "", 256, "\"open"},
      {"ZELTRA", "empty", "dflt", 256, ""},
      {"ZELTRA", "dup", "", 256, "first"},
      {"ZELTRA", "noequals", "dflt", 256, "dflt"},
      {"ZELTRA", "missing", "dflt", 256, "dflt"},
      {"NOSECTION", "PGMZELTRA", "", 256, ""},
      {"TRADUTOR", "DIRLETRAS", "", 256, "c:\\kopavi\\som\\letras\\"},
      {"TRADUTOR", "DIRLETRAS", "", 5, "c:\\k"},
      {"TRADUTOR", "DIRLETRAS", "", 1, ""},
      {"TRADUTOR", "DIRLETRAS", "", 0, ""},
      {"ZELTRA", "missing", "fallback", 4, "fal"},
      {"ZELTRA", "late", "", 256, "found"},  // a later section of the same name
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::ProfileStringFromText(kIni, c.section, c.key, c.fallback, c.size), c.want)
        << c.section << "/" << c.key << " size " << c.size;
}

TEST(ProfileString, KeepsWindows1252BytesAndMatchesTheirKeys) {
  // 0xE7 and 0xE3 are ç and ã as single bytes; taken as UTF-8 this text would be malformed.
  const std::string ini = "[S]\nchave\xE7=valor \xE3\n";
  EXPECT_EQ(host::ProfileStringFromText(ini, "S", "chave\xE7", "", 256), "valor \xE3");
}

TEST(ProfileString, ReadsBareNamesFromTheWindowsFolderAndPathsThroughTheMapping) {
  host::InitHostForTests();
  testing_support::TempFolder windows, root;
  testing_support::SetEnv("ZELTRA_WINDIR", windows.path());
  testing_support::SetEnv("ZELTRA_ROOT", root.path());
  windows.Write("zeltra.ini", "[VIDEO]\nFONTE=Mono\n");
  root.Write("kopavi/outro.ini", "[A]\nb=c\n");
  // The files on disk are named in small letters and asked for in capitals, so names have to match
  // without regard to case.
  EXPECT_EQ(host::GetPrivateProfileString("VIDEO", "FONTE", "", 80, "ZELTRA.INI"), "Mono");
  EXPECT_EQ(host::GetPrivateProfileString("A", "b", "", 80, "c:\\KOPAVI\\outro.ini"), "c");
  // A file that does not exist answers like a missing key, with the fallback.
  EXPECT_EQ(host::GetPrivateProfileString("A", "b", "none", 80, "c:\\nowhere.ini"), "none");
}

// The user's file (~/.config/zeltra) lacks a key: the shipped file of the
// same name has it. A key the user wrote, even empty, stays the user's; a
// folder named by ZELTRA_WINDIR is taken as it is.
TEST(ProfileString, TheUsersFileFallsBackKeyByKeyToTheShippedOne) {
  host::InitHostForTests();
  testing_support::TempFolder config, root;
  testing_support::SetEnv("ZELTRA_ROOT", root.path());
  testing_support::SetEnv("XDG_CONFIG_HOME", config.path());
  ::unsetenv("ZELTRA_WINDIR");
  // Drops what earlier tests left in the path cache, now that the variables have changed.
  host::ResetPathCache();
  root.Write("windows/ZELTRA.INI", "[TRADUTOR]\nVELOCIDADE=3\nDIRLETRAS=c:\\letras\\\n[VIDEO]\nFONTE=Mono\n");
  config.Write("zeltra/ZELTRA.INI", "[tradutor]\nvelocidade=5\nDIRLETRAS=\n");
  // The fallback "none" tells a missing key from an empty value.
  const auto read = [](const char* section, const char* key) {
    return host::GetPrivateProfileString(section, key, "none", 80, "ZELTRA.INI");
  };
  EXPECT_EQ(read("TRADUTOR", "VELOCIDADE"), "5");
  EXPECT_EQ(read("TRADUTOR", "DIRLETRAS"), "");
  EXPECT_EQ(read("VIDEO", "FONTE"), "Mono");
  EXPECT_EQ(read("VIDEO", "CORES"), "none");
  // With its keys gone the user's file no longer hides the shipped value. This also needs the
  // changed file to be read again.
  config.Write("zeltra/ZELTRA.INI", "");
  EXPECT_EQ(read("TRADUTOR", "VELOCIDADE"), "3");

  testing_support::SetEnv("ZELTRA_WINDIR", config.path() + "/zeltra");
  // The shipped file still says 3, but the named folder holds only the emptied file, so the
  // fallback answers.
  EXPECT_EQ(read("TRADUTOR", "VELOCIDADE"), "none");
  ::unsetenv("ZELTRA_WINDIR");
}

}  // namespace

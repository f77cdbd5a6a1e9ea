// Mapping the Windows-form paths of the system onto host paths.
#include <gtest/gtest.h>

#include "host/files.h"
#include "host/paths.h"
#include "support/test_support.h"

namespace {

using testing_support::SetEnv;
using testing_support::TempFolder;

class PathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetEnv("ZELTRA_ROOT", root_.path());
    // The slash at the end is deliberate: the expected paths have a single slash after the folder,
    // so the mapping must drop this one.
    SetEnv("ZELTRA_DRIVE_D", drive_.path() + "/");
  }
  TempFolder root_, drive_;
};

TEST_F(PathsTest, DriveLettersAndBackslashesBecomeHostFolders) {
  const std::string r = root_.path(), d = drive_.path();
  struct Case { const char* windows; std::string host; };
  // A drive letter counts in either case, and "c:rel" is taken from the root of the drive, as
  // there is no current folder per drive. A leading backslash also means the root of c:, while a
  // leading slash is already a host path and only has its backslashes turned. A relative name
  // stays relative.
  const Case cases[] = {
      {"c:\\kopavi\\som\\x.wav", r + "/kopavi/som/x.wav"},
      {"C:\\kopavi", r + "/kopavi"},
      {"c:", r},
      {"c:rel\\x", r + "/rel/x"},
      {"\\kopavi\\som", r + "/kopavi/som"},
      {"d:\\texto.txt", d + "/texto.txt"},
      {"D:/texto.txt", d + "/texto.txt"},
      {"/usr/share\\x", "/usr/share/x"},
      {"letras\\_65.wav", "letras/_65.wav"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::MapPathLiteral(c.windows), c.host) << c.windows;
  // A drive with no folder set maps to a name that should not exist, so opening it fails instead
  // of reaching some other folder. Here rfind from position 0 tests for a prefix.
  EXPECT_EQ(host::MapPathLiteral("q:\\x").rfind("/nonexistent-drive-q", 0), 0u);
}

TEST_F(PathsTest, AMissingExactNameIsFoundWithoutRegardToCase) {
  const std::string file = root_.Write("Kopavi/Som/Letras/_65.WAV", "x");
  // Unlike MapPathLiteral, MapPath looks at the disk and answers with the names in the case found
  // there.
  EXPECT_EQ(host::MapPath("c:\\kopavi\\som\\letras\\_65.wav"), file);
  EXPECT_TRUE(host::FileExists("C:\\KOPAVI\\SOM\\LETRAS\\_65.wav"));
  EXPECT_TRUE(host::FolderExists("c:\\kopavi\\som"));
  EXPECT_FALSE(host::FileExists("c:\\kopavi\\som"));
  EXPECT_FALSE(host::FileExists("c:\\kopavi\\som\\letras\\_66.wav"));
  EXPECT_FALSE(host::FileExists(""));
  // Parts that match nothing are kept as written.
  EXPECT_EQ(host::MapPath("c:\\kopavi\\nada\\x.wav"), root_.path() + "/Kopavi/nada/x.wav");
  EXPECT_EQ(host::ReadWholeFile("c:\\KOPAVI\\som\\letras\\_65.wav").value_or(""), "x");
}

TEST_F(PathsTest, TheWindowsFolderComesFromTheEnvironmentOrTheDataRoot) {
  TempFolder config;
  ::unsetenv("ZELTRA_WINDIR");
  // The folder is still empty, so the search goes on to the data root.
  SetEnv("XDG_CONFIG_HOME", config.path());
  EXPECT_EQ(host::WindowsFolder(), root_.path() + "/windows");
  // The folder is looked for once: a user's own ZELTRA.INI made while the
  // program runs counts from its next start.
  config.Write("zeltra/ZELTRA.INI", "");
  EXPECT_EQ(host::WindowsFolder(), root_.path() + "/windows");
  // Forgetting the cached answer stands in for the program's next start.
  host::ResetPathCache();
  EXPECT_EQ(host::WindowsFolder(), config.path() + "/zeltra");
  // The variable wins over a user's folder that does hold ZELTRA.INI, and its last slash is
  // dropped.
  SetEnv("ZELTRA_WINDIR", "/tmp/elsewhere/");
  EXPECT_EQ(host::WindowsFolder(), "/tmp/elsewhere");
}

TEST(LastSeparator, CountsBothSlashes) {
  EXPECT_EQ(host::LastSeparator("c:\\a\\b"), 4u);
  EXPECT_EQ(host::LastSeparator("c:\\a/b"), 4u);
  EXPECT_EQ(host::LastSeparator("/x\\y/z"), 4u);
  EXPECT_EQ(host::LastSeparator("nome.txt"), std::string::npos);
}

}  // namespace

// The file chooser driven by keys: typing a name, the list with masks and
// folders, Tab back to typing, giving up, and the screen left as it was.
#include "files/chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "console/console.h"
#include "host/host.h"
#include "host/key_script.h"
#include "host/paths.h"
#include "host/sound_log.h"
#include "line_editor/line_editor.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

class ChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    old_ = fs::current_path();
    fs::create_directories(dir_ / "textos");
    for (const char* n : {"beta.txt", "alfa.txt", "gama.doc", ".oculto.txt"}) std::ofstream(dir_ / n) << "x";
    std::ofstream(dir_ / "textos" / "carta.txt") << "x";
    fs::current_path(dir_);
    log_ = logFolder_.path() + "/sound.log";  // outside the folder listed
    host::OpenSoundLog(log_);
    console::ClearScreen();
  }
  void TearDown() override {
    host::OpenSoundLog("");
    fs::current_path(old_);
  }
  std::string Ask(const char* keys) {
    EXPECT_TRUE(host::AppendScriptKeys(keys));
    return files::AskFileName(15);
  }
  std::string SoundLog() {
    host::OpenSoundLog("");  // flush
    std::ifstream in(log_);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  testing_support::TempFolder folder_{"quiled-chooser"}, logFolder_{"quiled-chooser-log"};
  const fs::path dir_ = folder_.dir();
  fs::path old_;
  std::string log_;
};

TEST_F(ChooserTest, TypedNamesAreReturnedWithoutAList) {
  EXPECT_EQ(Ask("carta.txt<Enter>"), "carta.txt");
  EXPECT_EQ(Ask("textos\\carta.txt<Enter>"), "textos\\carta.txt");
  // A Linux name is used as typed: its blanks are part of it (the line
  // editor drops those at the end of a field).
  EXPECT_EQ(Ask("  nome.txt  <Enter>"), "  nome.txt");
}

TEST_F(ChooserTest, GivingUp) {
  EXPECT_EQ(Ask("abc<Esc>"), "");
  EXPECT_EQ(Ask("<Enter>"), "");
  // A list left with Esc gives the folder part of what was typed.
  EXPECT_EQ(Ask("*.txt<Enter><Esc>"), "");
  EXPECT_EQ(Ask("textos\\*.txt<Enter><Esc>"), "textos\\");
  // A mask that matches nothing lists nothing.
  EXPECT_EQ(Ask("*.pdf<Enter>"), "");
}

TEST_F(ChooserTest, MaskListsSortedFilesAndPicksOne) {
  EXPECT_EQ(Ask("*.txt<Enter><Enter>"), "alfa.txt");
  EXPECT_EQ(Ask("*.txt<Enter><Down><Enter>"), "beta.txt");
  // Past the end: a beep, off the list; Enter there is giving up.
  EXPECT_EQ(Ask("*.txt<Enter><Down><Down><Enter>"), "");
  // Up on the first entry leaves the list; Down comes back to it.
  EXPECT_EQ(Ask("*.txt<Enter><Up><Down><Enter>"), "alfa.txt");
  // F5 finds by first letter; hidden files and folders never show.
  EXPECT_EQ(Ask("<Tab><F5>g<Enter>"), "gama.doc");
  EXPECT_EQ(Ask("<Tab><End><Enter>"), "gama.doc");
}

TEST_F(ChooserTest, AFolderNameAndTabListsThatFolder) {
  const std::string before = host::CurrentFolder();
  const std::string answer = Ask("textos<Tab><Enter>");
  EXPECT_EQ(answer, before + "/textos/carta.txt");
  EXPECT_EQ(host::CurrentFolder(), before);
}

TEST_F(ChooserTest, TabInTheListGoesBackToTyping) {
  EXPECT_EQ(Ask("*.txt<Enter><Tab>outro.txt<Enter>"), "outro.txt");
}

TEST_F(ChooserTest, TheScreenUnderTheListIsRestored) {
  console::GotoCell(1, 20);
  console::SetBackColour(3);
  console::WriteChars("linha de baixo");
  console::SetBackColour(0);
  console::GotoCell(1, 12);
  const std::uint8_t attr = console::CurrentAttribute();
  // 15 rows from row 12 would pass the last row: the list stops at row 25
  // and never writes its last cell.
  console::GotoCell(80, 25);
  const std::uint8_t lastCell = console::ScreenAttrAt(80, 25);
  console::GotoCell(1, 12);
  EXPECT_EQ(Ask("*.*<Enter><Down><Down><Enter>"), "gama.doc");
  EXPECT_EQ(console::ScreenAttrAt(80, 25), lastCell);
  for (int c = 1; c <= 14; ++c) EXPECT_EQ(console::ScreenCharAt(c, 20), static_cast<std::uint8_t>("linha de baixo"[c - 1]));
  EXPECT_EQ(console::ScreenAttrAt(1, 20) >> 4, 3);
  EXPECT_EQ(console::CurrentAttribute(), attr);
}

TEST_F(ChooserTest, RightAndLeftSpellTheLongAndShortName) {
  ASSERT_EQ(Ask("*.doc<Enter><Right><Left><Enter>"), "gama.doc");
  const std::string log = SoundLog();
  // g of the long name, then the short name spelled as it is (already 8.3).
  EXPECT_NE(log.find("_103.wav"), std::string::npos);
}

}  // namespace

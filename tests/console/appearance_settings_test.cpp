// The appearance settings as ZELTRA.INI gives them.
#include "console/appearance_settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/paths.h"
#include "support/temp_folder.h"

namespace {

// Writes a ZELTRA.INI into a temporary folder, points ZELTRA_WINDIR at it and checks the settings
// read back. A missing file, an empty value and a malformed number can each give a different
// result for the same setting, so they have separate tests. The colour table test needs no file
// and calls ApplyColourTable directly.
class AppearanceSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("ZELTRA_WINDIR", dir_.c_str(), 1);
    // Comes after the variable is set, so that a path remembered from an earlier test is not used
    // again.
    host::ResetPathCache();
  }

  console::AppearanceSettings WithIni(const std::string& text,
                                      console::WorkArea area = console::WorkArea{}) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before it is read.
    std::ofstream(dir_ / "ZELTRA.INI") << text;
    return console::ReadAppearanceSettings(area);
  }

  testing_support::TempFolder folder_{"zeltra-look"};
  // Has to stay below folder_: members are initialised in order of declaration, and this one is
  // taken from it.
  const std::filesystem::path dir_ = folder_.dir();
};

TEST_F(AppearanceSettingsTest, NoFileGivesTheDefaults) {
  const auto s = console::ReadAppearanceSettings(console::WorkArea{1024, 734});
  EXPECT_EQ(s.currentAttribute, 0x0F);  // white on black
  EXPECT_FALSE(s.fixedColours);
  EXPECT_FALSE(s.slowScroll);
  EXPECT_EQ(s.brailleMode, 0);
  EXPECT_EQ(s.magnification, 2);
  EXPECT_EQ(s.fontFace, "Lucida Console");
  EXPECT_EQ(s.fontWeight, 700);
  EXPECT_EQ(s.fontWidth, 13);
  EXPECT_EQ(s.fontHeight, 28);
  EXPECT_FALSE(s.startMaximized);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(s.colourMap[i], i);
}

TEST_F(AppearanceSettingsTest, FontSizeFollowsTheWorkArea) {
  const auto s = WithIni("[VIDEO]\nFONTE=DejaVu Sans Mono\n", console::WorkArea{2048, 1100});
  // Twice the 1024 width that gives 13 gives 26.
  EXPECT_EQ(s.fontWidth, 26);
  EXPECT_EQ(s.fontHeight, 41);  // trunc(1100 / 734 * 28)
  EXPECT_EQ(s.fontFace, "DejaVu Sans Mono");
}

TEST_F(AppearanceSettingsTest, EmptyValuesKeepTheStartValues) {
  const auto s = WithIni("[VIDEO]\nCORLETRA=\nCORFUNDO=\nAMPLIF=\nLARGURALETRA=\n");
  // With no file the text colour is 15; a CORLETRA that is present but empty gives 7.
  EXPECT_EQ(s.currentAttribute, 0x07);  // text colour 7 when CORLETRA is empty
  EXPECT_EQ(s.magnification, 2);
  EXPECT_EQ(s.fontWidth, 13);
}

TEST_F(AppearanceSettingsTest, KeysAsWritten) {
  const auto s = WithIni(
      "[VIDEO]\nCORESFIXAS=Sim\nLENTO=s\nCORFUNDO=1\nCORLETRA=14\nAMPLIF=45\n"
      "LARGURALETRA=10\nALTURALETRA=20\nPESOLETRA=400\nCANTOTELA=NAO\n[BRAILLE]\nMODO=2\n");
  EXPECT_TRUE(s.fixedColours);
  EXPECT_TRUE(s.slowScroll);
  // Background 1 goes in the high four bits and text 14 in the low four: 1 * 16 + 14 is 0x1E.
  EXPECT_EQ(s.currentAttribute, 0x1E);
  EXPECT_EQ(s.magnification, 4);  // first character only
  EXPECT_EQ(s.fontWidth, 10);
  EXPECT_EQ(s.fontHeight, 20);
  EXPECT_EQ(s.fontWeight, 400);
  // The sense is reversed: NAO for CANTOTELA turns startMaximized on.
  EXPECT_TRUE(s.startMaximized);
  EXPECT_EQ(s.brailleMode, 2);
}

TEST_F(AppearanceSettingsTest, CharacterCodesAreMasked) {
  // MODO "3" gives 3 (the window turns it into 1); AMPLIF "8" and "0" give 0.
  EXPECT_EQ(WithIni("[BRAILLE]\nMODO=3\n").brailleMode, 3);
  // The character 8 has code 0x38, whose low three bits are 0; the 4 of AMPLIF=45 has code 0x34
  // and gives 4.
  EXPECT_EQ(WithIni("[VIDEO]\nAMPLIF=8\n").magnification, 0);
  // Neither colour is limited to 15 first: 320 | 31 is 0x15F, and the low byte 0x5F remains.
  EXPECT_EQ(WithIni("[VIDEO]\nCORLETRA=31\nCORFUNDO=20\n").currentAttribute, (20 * 16 | 31) & 0xFF);
}

TEST_F(AppearanceSettingsTest, NumbersThatAreNotWholeKeepTheStartValue) {
  const auto s = WithIni("[VIDEO]\nCORLETRA=12abc\nPESOLETRA=heavy\nALTURALETRA=-\n");
  // The leading 12 of "12abc" is not used; the whole value is dropped.
  EXPECT_EQ(s.currentAttribute, 0x07);
  // A bad PESOLETRA gives 0, not the 700 of a missing file.
  EXPECT_EQ(s.fontWeight, 0);
  EXPECT_EQ(s.fontHeight, 28);
}

struct ColourTableCase {
  const char* table;
  std::array<int, 16> expected;
};

TEST(ColourTable, Cases) {
  const ColourTableCase cases[] = {
      {"0,4", {0, 4, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"15,14,13", {15, 14, 13, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"1,x,3", {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},  // stops at x
      {"1,,3", {1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},   // empty entry stops
      {"99,7", {99, 7, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},  // >15 shows black later
      {"0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,3,3", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
  };
  for (const auto& c : cases) {
    // Starts with each colour mapped to itself, so entries the table does not reach show up
    // unchanged. The last case has 18 entries, and the two past the sixteenth change nothing.
    std::array<int, 16> map{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    console::ApplyColourTable(c.table, map);
    EXPECT_EQ(map, c.expected) << c.table;
  }
}

}  // namespace

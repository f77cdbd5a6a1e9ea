// Code page 437 to Windows-1252 and back.
#include "host/oem.h"

#include <gtest/gtest.h>

#include "host/cp1252.h"

using namespace host::literals;

namespace {

TEST(Oem, ConvertsLettersAndApproximatesTheRest) {
  struct Case {
    unsigned char oem;
    std::string_view windows;
  };
  const Case cases[] = {
      {'A', "A"},  {0x80, "Ç"_w}, {0x87, "ç"_w}, {0xA0, "á"_w}, {0x82, "é"_w}, {0xA4, "ñ"_w},
      {0x94, "ö"_w}, {0xE1, "ß"_w}, {0xC4, "-"}, {0xB3, "|"},  {0xDA, "+"},   {0xB0, "#"},
      {0xF8, "°"_w}, {0xFF, "\xA0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::OemToChar(std::string(1, static_cast<char>(c.oem))), c.windows) << int(c.oem);
}

// Every character code page 437 shares with Windows-1252 goes back to its
// own byte; the look-alikes do not stand for the box drawing they replaced.
TEST(Oem, WritesBackWhatCodePage437Has) {
  for (int b = 0; b < 256; ++b) {
    const auto oem = static_cast<unsigned char>(b);
    const unsigned char text = host::OemToCharByte(oem);
    if (text >= 0x80 && oem != 0xA9 && oem != 0xF9) {
      EXPECT_EQ(host::CharToOemByte(text), oem) << b;
    }
  }
  struct Case {
    std::string_view windows;
    unsigned char oem;
  };
  const Case cases[] = {
      {"+", '+'}, {"¬"_w, 0xAA}, {"·"_w, 0xFA}, {"ã"_w, 'a'}, {"Õ"_w, 'O'}, {"Ê"_w, 'E'}, {"€"_w, '?'}, {"þ"_w, '?'},
  };
  for (const Case& c : cases)
    EXPECT_EQ(host::CharToOemByte(static_cast<unsigned char>(c.windows[0])), c.oem) << c.windows;
}

}  // namespace

// Code page 437 to Windows-1252.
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

}  // namespace

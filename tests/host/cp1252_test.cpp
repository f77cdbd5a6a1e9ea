// Windows-1252 text at the host's edges.
#include <gtest/gtest.h>

#include "host/cp1252.h"

namespace {

using namespace host::literals;

// Checks Windows-1252 against UTF-8 in both directions: literals as raw bytes, a round trip,
// replacement of what has no counterpart, and recognition of malformed UTF-8.
TEST(Cp1252, LiteralsAreWindows1252Bytes) {
  EXPECT_EQ("Programa terminado"_w, "Programa terminado");
  EXPECT_EQ("ção"_w, "\xE7\xE3o");
  EXPECT_EQ("€ “x”"_w, "\x80 \x93x\x94");
}

TEST(Cp1252, EveryDefinedByteSurvivesARoundTrip) {
  std::string all;
  // Starts at 1 because a code point of 0 marks an undefined byte here.
  for (int b = 1; b < 256; ++b)
    if (host::CodePointFromCp1252(static_cast<unsigned char>(b)) != 0) all += static_cast<char>(b);
  const std::string utf8 = host::Cp1252ToUtf8(all);
  EXPECT_TRUE(host::IsValidUtf8(utf8));
  EXPECT_TRUE(host::Utf8FitsCp1252(utf8));
  EXPECT_EQ(host::Utf8ToCp1252(utf8), all);
}

TEST(Cp1252, UndefinedBytesAndForeignCharactersAreReplaced) {
  EXPECT_EQ(host::Cp1252ToUtf8("\x81"), "\xEF\xBF\xBD");
  // The literal is split before the b, which would otherwise be read as another hex digit of the
  // escape.
  EXPECT_EQ(host::Utf8ToCp1252("a\xE2\x88\x9E" "b"), "a?b");  // infinity sign
  EXPECT_EQ(host::Utf8ToCp1252("a\xFF" "b", '_'), "a_b");
  EXPECT_FALSE(host::Utf8FitsCp1252("\xE2\x88\x9E"));
}

TEST(Cp1252, MalformedUtf8IsRecognised) {
  // In order: a lead byte alone, an overlong slash, the surrogate U+D800, U+110000 (past the last
  // code point), a lone continuation byte, and a three-byte sequence cut short.
  for (const char* bad : {"\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "a\xE2\x82"})
    EXPECT_FALSE(host::IsValidUtf8(bad)) << bad;
  EXPECT_TRUE(host::IsValidUtf8("ação \xF0\x9F\x98\x80"));
}

}  // namespace

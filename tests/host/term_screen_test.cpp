// The terminal screen writer: the first picture writes every cell, later
// ones only what changed; colours in each kind of terminal; the caret.
#include "host/term_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace host::term {
namespace {

constexpr int kCells = kGridRows * kGridColumns;

struct Grid {
  std::vector<std::uint8_t> chars = std::vector<std::uint8_t>(kCells, ' ');
  std::vector<std::uint8_t> attrs = std::vector<std::uint8_t>(kCells, 0x0F);
  void Put(int column, int row, std::string_view text, std::uint8_t attr = 0x0F) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      chars[static_cast<std::size_t>(row * kGridColumns + column) + i] = static_cast<std::uint8_t>(text[i]);
      attrs[static_cast<std::size_t>(row * kGridColumns + column) + i] = attr;
    }
  }
};

WindowLook ConsoleLook() {
  WindowLook look;
  look.palette[1] = Rgb{0, 0, 255};
  look.palette[15] = Rgb{255, 255, 255};
  return look;
}

std::string Render(ScreenWriter& w, const Grid& g, Caret caret = {}) {
  std::string out;
  w.Render(g.chars.data(), g.attrs.data(), caret, out);
  return out;
}

TEST(TermScreen, FirstPictureWritesEveryCellThenOnlyChanges) {
  ScreenWriter w(Colours::kSixteen, ConsoleLook());
  Grid g;
  const std::string first = Render(w, g);
  EXPECT_EQ(std::count(first.begin(), first.end(), ' '), kCells);
  EXPECT_EQ(Render(w, g), "");  // nothing changed, nothing written
  g.Put(10, 12, "ola");
  // One move, the colours once, the three letters.
  EXPECT_EQ(Render(w, g), "\x1b[13;11Hola");
  // A second run on the same row a few cells on is reached by writing the
  // cells between, beyond that by a move.
  g.Put(15, 12, "x");
  g.Put(40, 12, "y");
  EXPECT_EQ(Render(w, g), "  x\x1b[13;41Hy");
  w.Forget();
  EXPECT_GE(Render(w, g).size(), static_cast<std::size_t>(kCells));
}

TEST(TermScreen, CharactersAreUtf8) {
  ScreenWriter w(Colours::kSixteen, ConsoleLook());
  Grid g;
  Render(w, g);
  g.Put(0, 0, "\xE7\xE3\x80");  // ç ã € in Windows-1252
  g.chars[5] = 0x81;             // undefined in the code page
  g.chars[6] = 7;                // a control code shows as a blank
  g.chars[7] = 'z';
  EXPECT_EQ(Render(w, g), "\x1b[1;1H\xC3\xA7\xC3\xA3\xE2\x82\xAC  ? z");
}

TEST(TermScreen, ColoursInEachKindOfTerminal) {
  struct Case { Colours colours; std::string pen; };
  // Text 15 (white) on 1 (blue): the console's blue is ANSI's 4.
  for (const Case& c : {Case{Colours::kSixteen, "\x1b[0;97;44m"}, Case{Colours::kLinuxConsole, "\x1b[0;1;37;44m"},
                        Case{Colours::kTrueColour, "\x1b[0;38;2;255;255;255;48;2;0;0;255m"}}) {
    ScreenWriter w(c.colours, ConsoleLook());
    Grid g;
    g.Put(0, 0, "a", 0x1F);
    const std::string out = Render(w, g);
    EXPECT_NE(out.find(c.pen + "a"), std::string::npos) << out.substr(0, 60);
  }
  // A colour map entry past the sixteen shows black.
  WindowLook look = ConsoleLook();
  look.paletteEntry[2] = -1;
  ScreenWriter w(Colours::kSixteen, look);
  Grid g;
  g.Put(0, 0, "a", 0x02);
  EXPECT_NE(Render(w, g).find("\x1b[0;30;40ma"), std::string::npos);
  EXPECT_EQ(AnsiColourOfEntry(4), 1);   // red
  EXPECT_EQ(AnsiColourOfEntry(6), 3);   // brown shows as the dark yellow
  EXPECT_EQ(AnsiColourOfEntry(9), 12);  // light blue
}

TEST(TermScreen, CaretIsTheCursorShownOnlyWhenAsked) {
  ScreenWriter w(Colours::kSixteen, ConsoleLook());
  Grid g;
  Render(w, g);
  EXPECT_EQ(Render(w, g, Caret{true, 4, 12}), "\x1b[13;5H\x1b[?25h");
  EXPECT_EQ(Render(w, g, Caret{true, 4, 12}), "");
  // A change elsewhere hides the cursor while it is written, then puts it back.
  g.Put(0, 0, "k");
  EXPECT_EQ(Render(w, g, Caret{true, 4, 12}), "\x1b[?25l\x1b[1;1Hk\x1b[13;5H\x1b[?25h");
  EXPECT_EQ(Render(w, g, Caret{}), "\x1b[?25l");
  // A wrap pending at column 81 shows the caret on the last column.
  EXPECT_EQ(Render(w, g, Caret{true, 80, 0}), "\x1b[1;80H\x1b[?25h");
}

// A file name in the title cannot send the terminal sequences of its own.
TEST(TermScreen, TitleCarriesNoControlCharacters) {
  EXPECT_EQ(TitleSequence("Quiled - a\xE7\xE3o.txt"), "\x1b]2;Quiled - a\xC3\xA7\xC3\xA3o.txt\x1b\\");
  EXPECT_EQ(TitleSequence("x\x1b]52;c;bWFs\a\x1b[2J\x81y"), "\x1b]2;x]52;c;bWFs[2J\xEF\xBF\xBD" "y\x1b\\");
}

}  // namespace
}  // namespace host::term

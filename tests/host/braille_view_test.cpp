// The Braille display's window: where it stands over the line, where the
// cursor's dots go, panning and routing, and how long a message stays.
#include "host/braille_view.h"

#include <gtest/gtest.h>

namespace host::braille {
namespace {

std::string CursorRow(const Cells& c) {
  std::string row;
  for (std::uint8_t d : c.dots) row += d == kCursorDots ? '^' : (d == 0 ? ' ' : '?');
  return row;
}

TEST(BrailleWindow, StartKeepsTheCursorInTheWindow) {
  struct Case {
    int start, width, cursor, expected;
  } cases[] = {
      {0, 20, 0, 0},      // at the start
      {0, 20, 19, 0},     // the last cell of the window
      {0, 20, 20, 20},    // one past it: the next window
      {0, 20, 49, 40},    // far right: the window of the cursor
      {40, 20, 45, 40},   // still inside: the window stays
      {40, 20, 39, 20},   // one before it: the window before
      {40, 20, 3, 0},     // back to the start
      {7, 20, 10, 7},     // a window the user panned to, the cursor in it
      {7, 20, 30, 20},    // the cursor out of it: windows counted from 0
      {25, 20, -1, 25},   // no cursor: nothing to follow
      {0, 0, 5, 0},       // no display yet
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowStart(c.start, c.width, c.cursor), c.expected)
        << c.start << " " << c.width << " " << c.cursor;
}

TEST(BrailleWindow, CursorIsDotsSevenAndEightUnderItsCell) {
  View v;
  v.SetWidth(10);
  v.SetLine("casa azul", 2);
  EXPECT_EQ(v.Show().text, "casa azul ");
  EXPECT_EQ(CursorRow(v.Show()), "  ^       ");
  // After the last letter the cursor stands on a blank cell.
  v.SetLine("casa azul", 9);
  EXPECT_EQ(CursorRow(v.Show()), "         ^");
  // Beyond the window's first width: the next window, the cursor in it.
  v.SetLine("casa azul", 10);
  EXPECT_EQ(v.Start(), 10);
  EXPECT_EQ(v.Show().text, std::string(10, ' '));
  EXPECT_EQ(CursorRow(v.Show()), "^         ");
  // No cursor: no dots.
  v.SetLine("casa azul", -1);
  EXPECT_EQ(CursorRow(v.Show()), "          ");
}

TEST(BrailleWindow, TextIsCutPaddedAndCleanedToTheWidth) {
  View v;
  v.SetWidth(6);
  v.SetLine("a\tb\x01\xe7\xe3o fim   ", 0);  // Windows-1252: "ç", "ã"
  EXPECT_EQ(v.Show().text, "a b \xe7\xe3");
  EXPECT_EQ(v.Show().dots.size(), 6u);
  View none;
  none.SetLine("texto", 0);
  EXPECT_TRUE(none.Show().text.empty());  // no display: nothing to write
}

TEST(BrailleWindow, PanningMovesOverTheLineAndStopsAtItsEnds) {
  View v;
  v.SetWidth(10);
  const std::string line = "uma linha bem mais longa que a tela";  // 35 characters
  v.SetLine(line, 0);
  EXPECT_FALSE(v.PanLeft());
  EXPECT_TRUE(v.PanRight());
  EXPECT_EQ(v.Show().text, line.substr(10, 10));
  EXPECT_EQ(CursorRow(v.Show()), "          ");  // the cursor is off the window
  EXPECT_TRUE(v.PanRight());
  EXPECT_TRUE(v.PanRight());
  EXPECT_EQ(v.Show().text, " tela     ");
  EXPECT_FALSE(v.PanRight());
  EXPECT_EQ(v.Start(), 30);
  // The same line again leaves the window where the user panned it.
  v.SetLine(line, 0);
  EXPECT_EQ(v.Start(), 30);
  // A cursor that moved brings it back.
  v.SetLine(line, 1);
  EXPECT_EQ(v.Start(), 0);
  EXPECT_TRUE(v.PanRight());
  EXPECT_TRUE(v.PanLeft());
  EXPECT_EQ(v.Start(), 0);
}

TEST(BrailleWindow, PanningRightReachesTheCursorAfterTheText) {
  View v;
  v.SetWidth(10);
  v.SetLine("0123456789", 10);  // the cursor after a text that fills a window
  EXPECT_EQ(v.Start(), 10);
  EXPECT_TRUE(v.PanLeft());
  EXPECT_TRUE(v.PanRight());
  EXPECT_EQ(CursorRow(v.Show()), "^         ");
  EXPECT_FALSE(v.PanRight());
}

TEST(BrailleWindow, RoutingNamesTheIndexUnderTheCell) {
  View v;
  v.SetWidth(10);
  v.SetLine("uma linha bem mais longa", 0);
  EXPECT_EQ(v.Route(0), 0);
  EXPECT_EQ(v.Route(9), 9);
  v.PanRight();
  EXPECT_EQ(v.Route(3), 13);
  EXPECT_EQ(v.Route(10), -1);  // not a cell of this display
  EXPECT_EQ(v.Route(-1), -1);
  v.SetMessage("Arquivo gravado", 0);
  EXPECT_EQ(v.Route(3), -1);  // a message is not the line
}

TEST(BrailleWindow, MessageStandsInForTheLineForAWhile) {
  View v;
  v.SetWidth(10);
  v.SetLine("linha", 5);
  v.SetMessage("Arquivo gravado  ", 1000);
  EXPECT_EQ(v.Show().text, "Arquivo gr");
  EXPECT_EQ(CursorRow(v.Show()), "          ");
  // Panning moves over the message, and leaves the line's window alone.
  EXPECT_TRUE(v.PanRight());
  EXPECT_EQ(v.Show().text, "avado     ");
  EXPECT_FALSE(v.PanRight());
  EXPECT_FALSE(v.Expire(1000 + kMessageMs - 1));
  EXPECT_TRUE(v.Expire(1000 + kMessageMs));
  EXPECT_EQ(v.Show().text, "linha     ");
  EXPECT_EQ(CursorRow(v.Show()), "     ^    ");
  EXPECT_FALSE(v.Expire(1000 + kMessageMs + 1));
  // A new message starts at its own beginning.
  v.SetMessage("Nova linha de texto", 9000);
  EXPECT_EQ(v.Show().text, "Nova linha");
}

TEST(BrailleWindow, MessageGoesOnceTheUserGoesOn) {
  View v;
  v.SetWidth(10);
  v.SetLine("linha", 0);
  v.SetMessage("Nova linha", 0);
  v.SetLine("", 0);  // the line the message was said with
  EXPECT_TRUE(v.ShowsMessage());
  v.SetLine("", 0);  // the same again (the window got the focus back)
  EXPECT_TRUE(v.ShowsMessage());
  v.SetLine("q", 1);  // typed
  EXPECT_FALSE(v.ShowsMessage());
  EXPECT_EQ(v.Show().text, "q         ");
  // A message said over an unchanged line goes when the cursor moves.
  v.SetMessage("Arquivo gravado", 0);
  v.SetLine("q", 1);
  EXPECT_TRUE(v.ShowsMessage());
  v.SetLine("q", 0);
  EXPECT_FALSE(v.ShowsMessage());
  v.SetMessage("OK", 0);
  v.DismissMessage();  // a key of the display
  EXPECT_EQ(v.Show().text, "q         ");
}

TEST(BrailleWindow, AnotherDisplaySizeKeepsTheCursorInView) {
  View v;
  v.SetWidth(40);
  v.SetLine(std::string(100, 'x'), 85);
  EXPECT_EQ(v.Start(), 80);
  v.SetWidth(20);
  EXPECT_EQ(v.Start(), 80);
  EXPECT_EQ(CursorRow(v.Show())[5], '^');
  v.SetWidth(0);
  EXPECT_EQ(v.Start(), 0);
}

}  // namespace
}  // namespace host::braille

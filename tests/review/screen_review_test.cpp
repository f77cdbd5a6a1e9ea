// Screen review over a console the test fills: reading, moving, clamping,
// fields and search, heard through the sound log.
#include "review/screen_review.h"

#include "line_editor/line_editor_fixture.h"
#include "review/review_internal.h"

namespace {

using namespace host::literals;

class ScreenReview : public testing_support::ConsoleFixture {
 protected:
  static void Put(int column, int row, std::string_view text, std::uint8_t attr = 0x0F) {
    console::SetCurrentAttribute(attr);
    console::GotoCell(column, row);
    console::WriteChars(text);
    console::SetCurrentAttribute(0x0F);
  }
  // Enters review at (column, row), runs the keys, then Esc.
  void Review(int column, int row, std::string_view keys) {
    console::GotoCell(column, row);
    Keys(std::string(keys) + "<Esc>");
    review::ScreenReview();
  }
  // What was heard between the entry beep and the two exit beeps.
  std::vector<std::string> Inside() const {
    auto h = Heard();
    EXPECT_GE(h.size(), 3u);
    if (h.size() < 3) return {};
    return std::vector<std::string>(h.begin() + 1, h.end() - 2);
  }
  using V = std::vector<std::string>;
};

TEST_F(ScreenReview, EscPutsTheConsoleCursorBack) {
  Put(1, 3, "abc def");
  Review(5, 3, "<Down><Right><Ctrl+PgDn>");
  EXPECT_EQ(console::CursorColumn(), 5);
  EXPECT_EQ(console::CursorRow(), 3);
  EXPECT_EQ(Heard().front(), "BEEP");
  EXPECT_EQ(CountHeard("BEEP") >= 3, true);
}

struct MoveCase {
  int column, row;
  const char* keys;
  std::vector<std::string> heard;
};

TEST_F(ScreenReview, CharacterMovesAndClamping) {
  Put(78, 2, "xyz");  // z in column 80
  const MoveCase cases[] = {
      // Right at 80 says the last cell, at 81 a blank beyond the window,
      // then 82 is pulled back to 80 with a beep.
      {80, 2, "<Right><Right><Left>", {"_122", "_32", "BEEP", "_121"}},
      // Left at column 1: the refusal and the clamp.
      {1, 2, "<Left><Right>", {"BEEP", "BEEP", "_32"}},
      {2, 2, "<Backspace>", {"_32"}},
      {1, 1, "<Up><Right>", {"BEEP", "_32"}},
      {5, 2, "<End><Left>", {"_122"}},
      {5, 2, "<Home><Right>", {"_32"}},
  };
  for (const auto& c : cases) {
    ClearHeard();
    Review(c.column, c.row, c.keys);
    EXPECT_EQ(Inside(), c.heard) << c.keys;
  }
}

TEST_F(ScreenReview, F6GoesToATypedPositionAndClamps) {
  Put(12, 5, "Q");
  Review(1, 1, "<F6>0512<Right>");
  EXPECT_EQ(CountHeard("_81"), 1);
  ClearHeard();
  Review(1, 1, "<F6>9999<Left>");
  const auto h = Inside();
  // Four digits echoed, the row and the column each pulled back, then
  // Left from 80 says column 79 of row 25.
  ASSERT_GE(h.size(), 7u);
  EXPECT_EQ(V(h.end() - 3, h.end()), (V{"BEEP", "BEEP", "_32"}));
  ClearHeard();
  Review(1, 1, "<F6>0x<Right>");
  EXPECT_EQ(CountHeard("BEEP"), 1 + 2 + 2);
}

TEST_F(ScreenReview, F1ReadsWordsSpellsAbbreviationsAndReadsNothingOnABlankRow) {
  Put(1, 4, "PRF casa");
  Review(1, 4, "<F1>");
  EXPECT_EQ(Inside(), (V{"_80", "_82", "_70"}));
  ClearHeard();
  Review(1, 6, "<F1>");
  EXPECT_EQ(Inside(), (V{"CLICK"}));  // nothing read; at the end of the row
}

TEST_F(ScreenReview, ALineOfEqualsIsThreeEqualsAndThreeClicks) {
  Put(1, 7, std::string(30, '='));
  Review(1, 7, "<Space>");
  EXPECT_EQ(Inside(), (V{"_61", "_61", "_61", "CLICK", "CLICK", "CLICK", "CLICK"}));
}

struct FieldCase {
  int column;
  int start, end;
};

TEST_F(ScreenReview, FieldsEndAtDelimitersAndAttributeChanges) {
  Put(1, 3, "Nome: ");
  Put(7, 3, "Ana Lima", 0x70);
  Put(15, 3, " | Idade? 30");
  review::State().row = 3;
  const FieldCase cases[] = {
      {2, 1, 4},    // "Nome" stops at the colon
      {9, 7, 14},   // the field of its own colour
      {20, 17, 22},  // " Idade" between the bar and the question mark
      {80, 24, 80},  // blanks after the question mark, to the edge
  };
  for (const auto& c : cases) {
    review::State().column = c.column;
    EXPECT_EQ(review::FieldStart(), c.start) << c.column;
    EXPECT_EQ(review::FieldEnd(), c.end) << c.column;
  }
}

TEST_F(ScreenReview, CellsOutsideTheWindowAreBlankWithAttributeZero) {
  Put(1, 1, "a", 0x1F);
  EXPECT_EQ(review::CharAt(1, 1), 'a');
  EXPECT_EQ(review::AttrAt(1, 1), 0x1F);
  const int outside[][2] = {{0, 1}, {81, 1}, {1, 0}, {1, 26}, {-5, -5}, {1000, 1000}};
  for (const auto& o : outside) {
    EXPECT_EQ(review::CharAt(o[0], o[1]), ' ');
    EXPECT_EQ(review::AttrAt(o[0], o[1]), 0);
  }
}

TEST_F(ScreenReview, TabGoesToTheNextFieldAndCtrlF1ReadsTheField) {
  Put(1, 3, "Nome:");
  Put(6, 3, "x!Q");
  Review(1, 3, "<Tab><Right><Left><Tab><Right><Tab><Right>");
  // Nome ends at 4: Tab goes to 6 (x); x ends at 6: to 8 (Q); Q's field
  // runs to the edge: to the end of the line, without a click.
  EXPECT_EQ(Inside(), (V{"CLICK", "_120", "_120", "CLICK", "_81", "_32"}));
  ClearHeard();
  Review(7, 3, "<Ctrl+F1>");  // the field around "!" is the "!" alone
  EXPECT_EQ(Inside(), (V{"_33", "CLICK"}));
}

TEST_F(ScreenReview, WordMovesClickAndBeepAtTheEdges) {
  Put(1, 2, "ab cd");
  const MoveCase cases[] = {
      {1, 2, "<Ctrl+Right><Right>", {"CLICK", "_99"}},
      {4, 2, "<Ctrl+Right><Left>", {"BEEP", "_100"}},  // no word: end of line
      {4, 2, "<Ctrl+Left><Right>", {"BEEP", "_97"}},    // word at column 1
      {5, 2, "<Ctrl+Left><Right>", {"CLICK", "_99"}},
      {1, 2, "<Ctrl+Left><Right>", {"BEEP", "_97"}},
  };
  for (const auto& c : cases) {
    ClearHeard();
    Review(c.column, c.row, c.keys);
    EXPECT_EQ(Inside(), c.heard) << c.column << " " << c.keys;
  }
}

TEST_F(ScreenReview, SearchFindsTheTextAndSearchAgainGoesOnFromTheMatch) {
  Put(1, 3, "um ab");
  Put(10, 9, "xab");
  Review(1, 1, "<F5>ab<Enter><Right><Ctrl+F5><Right><Ctrl+F5>");
  const auto h = Inside();
  // The question is spoken, then a, b echoed; each match clicks; the
  // third search finds nothing.
  ASSERT_GE(h.size(), 8u);
  EXPECT_EQ(V(h.end() - 6, h.end()), (V{"CLICK", "_97", "CLICK", "_97", "BEEP", "BEEP"}));
}

TEST_F(ScreenReview, SearchEscKeepsWhatWasTypedForSearchingAgain) {
  Put(1, 9, "zq");
  Review(1, 1, "<F5>zx<Backspace>q<Esc><Ctrl+F5><Right>");
  EXPECT_EQ(review::State().searchText, "zq");
  const auto h = Inside();
  ASSERT_GE(h.size(), 3u);
  EXPECT_EQ(V(h.end() - 2, h.end()), (V{"CLICK", "_122"}));
  EXPECT_EQ(CountHeard("_DEL"), 1);
}

TEST_F(ScreenReview, LetterCommandsReadTheirRanges) {
  // Signs are named from their recordings whatever the voice.
  Put(1, 2, "# %");
  Put(1, 3, "& *");
  const MoveCase cases[] = {
      {3, 2, "il", {"_35", "CLICK"}},
      {3, 2, "FL", {"_37", "CLICK"}},
      {3, 2, "Tl", {"_35", "_37", "CLICK"}},
      {3, 2, "LL", {"_35", "_37", "CLICK"}},
      {3, 3, "fc", {"_42", "CLICK"}},
      {3, 3, "IC", {"_38", "_42", "CLICK"}},
      // Rows 1 and 2 whole, then row 3 up to column 0: nothing of it.
      {1, 3, "it", {"CLICK", "_35", "_37", "CLICK", "CLICK"}},
      {3, 2, "qx", {"BEEP", "CLICK", "BEEP"}},
      {3, 2, "tz", {"BEEP", "CLICK", "BEEP"}},
  };
  for (const auto& c : cases) {
    ClearHeard();
    Review(c.column, c.row, c.keys);
    EXPECT_EQ(Inside(), c.heard) << c.keys;
  }
}

TEST_F(ScreenReview, UnknownKeysAnswerBeepClickBeep) {
  Review(1, 1, "<F9>");
  EXPECT_EQ(Inside(), (V{"BEEP", "CLICK", "BEEP"}));
}

TEST_F(ScreenReview, CtrlCCopiesTheWholeWindow) {
  Put(1, 1, "primeira");
  Put(1, 25, "última"_w);
  Review(1, 1, "<Ctrl+C>");
  std::string expected;
  for (int row = 1; row <= 25; ++row) {
    std::string line(80, ' ');
    if (row == 1) line.replace(0, 8, "primeira");
    if (row == 25) line.replace(0, 6, "\xfaltima");
    expected += line + "\r\n";
  }
  EXPECT_EQ(Clipboard(), expected);
}

TEST_F(ScreenReview, FirstAndLastLetterOfTheScreen) {
  Put(5, 3, "1 b");
  Put(2, 20, "y 9");
  Review(1, 10, "<Ctrl+PgUp><Right><Ctrl+PgDn><Right>");
  const auto h = Inside();
  ASSERT_GE(h.size(), 2u);
  EXPECT_EQ(h.back(), "_121");
  EXPECT_EQ(CountHeard("_98"), 1);  // the row is spoken, then b under the cursor
}

}  // namespace

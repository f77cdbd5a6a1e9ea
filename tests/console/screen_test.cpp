// The cell planes and the cursor: wrapping, scrolling, control codes,
// clearing, colours and reading cells back.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "support/console_rows.h"
#include "host/host.h"

namespace {

using namespace console;

using testing_support::Row;

// Checks the 80 by 25 text screen by writing characters and moving the cursor, then reading back
// single cells, attributes and whole rows. Each test starts from a fresh host and a cleared
// screen, with the cursor at column 1, row 1 and the attribute at 0x0F. Row gives a row's text
// without its trailing blanks, so an empty string stands for a blank row. An attribute holds the
// back colour in its high four bits and the text colour in its low four.
class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    ClearScreen();
  }
};

TEST_F(ScreenTest, StartsBlankWhiteOnBlackAtHome) {
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  EXPECT_EQ(CurrentAttribute(), 0x0F);
  EXPECT_EQ(ScreenCharAt(80, 25), ' ');
  EXPECT_EQ(ScreenAttrAt(80, 25), 0x0F);
}

TEST_F(ScreenTest, LastColumnLeavesAWrapPendingUntilTheNextPrintable) {
  GotoCell(1, 25);
  // These 80 characters fill the row exactly, so the column reads 81 while the row stays 25; the
  // scroll waits for one more printable character.
  WriteChars(std::string(79, 'a') + "b");
  EXPECT_EQ(CursorColumn(), 81);
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(ScreenCharAt(80, 25), 'b');
  WriteChars("c");
  // The screen scrolled: the full row moved up, "c" starts the new row.
  EXPECT_EQ(Row(24), std::string(79, 'a') + "b");
  EXPECT_EQ(Row(25), "c");
  EXPECT_EQ(CursorColumn(), 2);
  EXPECT_EQ(CursorRow(), 25);
}

TEST_F(ScreenTest, CarriageReturnClearsAPendingWrapWithoutANewLine) {
  GotoCell(1, 25);
  WriteChars(std::string(80, 'x'));
  // The return goes to column 1 of the same row, so "y" replaces the first "x" and 79 are left.
  WriteChars("\ry");
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(Row(25), "y" + std::string(79, 'x'));
  EXPECT_EQ(Row(24), "");
}

TEST_F(ScreenTest, LineFeedReturnsToColumnOneAndScrollsOnTheLastRow) {
  WriteChars("top");
  GotoCell(10, 3);
  WriteChars("\n");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 4);
  GotoCell(5, 25);
  WriteChars("end\n");
  EXPECT_EQ(CursorRow(), 25);
  EXPECT_EQ(Row(1), "");  // "top" scrolled off
  EXPECT_EQ(Row(24), "    end");
  EXPECT_EQ(ScreenAttrAt(1, 25), CurrentAttribute());
}

TEST_F(ScreenTest, BackspaceBlanksTheCellBeforeAndStopsAtColumnOne) {
  // The column goes from 4 to 3 to 2, and each step blanks the cell it lands on: first "c", then
  // "b".
  WriteChars("abc\b\b");
  EXPECT_EQ(Row(1), "a");
  EXPECT_EQ(CursorColumn(), 2);
  WriteChars("\b\b\b");
  EXPECT_EQ(CursorColumn(), 1);
  EXPECT_EQ(CursorRow(), 1);
  GotoCell(1, 2);
  WriteChars("\b");
  EXPECT_EQ(CursorRow(), 2);  // never back to the previous row
}

TEST_F(ScreenTest, IgnoredControlCodesChangeNothing) {
  WriteChars("a");
  // The list holds byte 0, which would end a C string, so the length is passed along with the
  // data.
  const std::string ignored = {0, 1, 6, 9, 11, 12, 14, 27, 31, 7};
  WriteChars(ignored.data(), static_cast<std::uint16_t>(ignored.size()));
  EXPECT_EQ(Row(1), "a");
  EXPECT_EQ(CursorColumn(), 2);
}

TEST_F(ScreenTest, HighBytesAreStoredAsTheyAre) {
  WriteChars("\xE7\xE3\xFF");
  EXPECT_EQ(ScreenCharAt(1, 1), 0xE7);
  EXPECT_EQ(ScreenCharAt(3, 1), 0xFF);
}

TEST_F(ScreenTest, GotoCellClamps) {
  struct Case { int column, row, wantColumn, wantRow; };
  for (const Case& c : {Case{0, 0, 1, 1}, Case{200, 99, 80, 25}, Case{-5, 12, 1, 12},
                        Case{80, 25, 80, 25}}) {
    GotoCell(c.column, c.row);
    EXPECT_EQ(CursorColumn(), c.wantColumn) << c.column;
    EXPECT_EQ(CursorRow(), c.wantRow) << c.row;
  }
}

TEST_F(ScreenTest, ClearToLineEndKeepsTheCursorAndSkipsAPendingWrap) {
  WriteChars("abcdef");
  SetBackColour(1);
  GotoCell(3, 1);
  ClearToLineEnd();
  EXPECT_EQ(Row(1), "ab");
  EXPECT_EQ(ScreenAttrAt(3, 1), 0x1F);
  EXPECT_EQ(ScreenAttrAt(2, 1), 0x0F);
  EXPECT_EQ(CursorColumn(), 3);
  GotoCell(1, 2);
  WriteChars(std::string(80, 'z'));
  // The column is 81 here, so there is no cell left to clear and the last "z" must survive.
  ClearToLineEnd();
  EXPECT_EQ(Row(2), std::string(80, 'z'));
}

TEST_F(ScreenTest, ColoursKeepToTheirNibbles) {
  SetTextColour(31);
  EXPECT_EQ(CurrentAttribute() & 15, 15);
  SetBackColour(20);  // 20 x 16 kept to 8 bits is 64
  EXPECT_EQ(CurrentAttribute(), 0x4F);
  WriteChars("q");
  // Only the low four bits change, so 0x4F becomes 0x42.
  SetTextColour(2);
  EXPECT_EQ(ScreenAttrAt(1, 1), 0x4F);  // written cells keep theirs
  EXPECT_EQ(CurrentAttribute(), 0x42);
}

TEST_F(ScreenTest, FixedColoursIgnoreColourChangesButNotASavedAttribute) {
  SetFixedColours(true);
  SetTextColour(4);
  SetBackColour(7);
  EXPECT_EQ(CurrentAttribute(), 0x0F);
  SetCurrentAttribute(0x1E);
  EXPECT_EQ(CurrentAttribute(), 0x1E);
}

TEST_F(ScreenTest, CellsOutsideTheScreenReadAsBlanks) {
  // This makes the current attribute 0x2F while the stored cells keep 0x0F, so a read that strayed
  // onto a stored cell would be noticed.
  SetBackColour(2);
  for (auto [c, r] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}, {40, 60}}) {
    EXPECT_EQ(ScreenCharAt(c, r), ' ');
    EXPECT_EQ(ScreenAttrAt(c, r), CurrentAttribute());
  }
}

TEST_F(ScreenTest, ClearScreenUsesTheCurrentAttribute) {
  WriteChars("text");
  SetBackColour(3);
  ClearScreen();
  EXPECT_EQ(Row(1), "");
  EXPECT_EQ(ScreenAttrAt(40, 12), 0x3F);
  EXPECT_EQ(CursorColumn(), 1);
}

}  // namespace

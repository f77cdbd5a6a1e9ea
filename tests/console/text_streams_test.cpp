// The line reader and the standard text streams bound to the console.
#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "support/console_rows.h"
#include "host/host.h"
#include "host/key_script.h"

namespace {

using namespace console;

using testing_support::Row;

// Types scripted keys into the line readers, and writes text through the output calls, then
// compares the returned text with what the screen shows. Each test begins with a fresh host and a
// cleared screen, so row numbers count from the top.
class TextStreamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    ClearScreen();
  }
};

TEST_F(TextStreamsTest, ReadInputLineEchoesAndEndsTheLine) {
  host::AppendScriptKeys("ab<Backspace>c<Enter>");
  char buffer[16];
  const std::uint16_t n = ReadInputLine(buffer, sizeof buffer);
  // The count includes the line end: "a", "c", carriage return and line feed make 4.
  ASSERT_EQ(n, 4);
  EXPECT_EQ(std::string(buffer, n), "ac\r\n");
  EXPECT_EQ(Row(1), "ac");
  EXPECT_EQ(CursorRow(), 2);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(TextStreamsTest, ReadInputLineIgnoresWhatDoesNotFitAndNonCharacters) {
  // Backspace on an empty line does nothing; Tab is ignored; F1's second
  // byte, 59, is taken as ";".
  host::AppendScriptKeys("<Backspace><Tab>x<F1>yz<Enter>");
  // Two of the five bytes are kept for the line end, so three characters fit: "x", ";" and "y".
  // The "z" is dropped and not echoed.
  char buffer[5];
  const std::uint16_t n = ReadInputLine(buffer, sizeof buffer);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(std::string(buffer, n), "x;y\r\n");
  EXPECT_EQ(Row(1), "x;y");
}

TEST_F(TextStreamsTest, ATinyCapacityStoresNoLineEndPastTheBuffer) {
  host::AppendScriptKeys("q<Enter>");
  char buffer[2] = {'#', '#'};
  EXPECT_EQ(ReadInputLine(buffer, 1), 0);
  EXPECT_EQ(buffer[1], '#');
}

TEST_F(TextStreamsTest, ReadLineHoldsAtMost126Characters) {
  // The last 4 of the 130 are thrown away rather than left for the next call, which must return
  // just "second".
  host::AppendScriptKeys(std::string(130, 'k') + "<Enter>second<Enter>");
  EXPECT_EQ(ReadLine(), std::string(126, 'k'));
  EXPECT_EQ(ReadLine(), "second");
}

TEST_F(TextStreamsTest, WriteAndWriteLineShowAtTheCursor) {
  Write("Arquivo: ");
  WriteLine("teste.txt");
  WriteLine();
  // From row 3 the 200 dashes take 80, 80 and 40 cells, ending in row 5 with the cursor at column
  // 41.
  Write(std::string(200, '-'));
  EXPECT_EQ(Row(1), "Arquivo: teste.txt");
  EXPECT_EQ(Row(2), "");
  EXPECT_EQ(Row(3), std::string(80, '-'));
  EXPECT_EQ(Row(5), std::string(40, '-'));
  EXPECT_EQ(CursorColumn(), 41);
}

}  // namespace

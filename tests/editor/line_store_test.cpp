// Sorting, searching and removing lines.
#include "editor/line_store.h"

#include <gtest/gtest.h>

#include "host/cp1252.h"

using namespace host::literals;
using editor::Lines;

namespace {

// Upper case comes before lower case because bytes are compared, not letters: 'B' is 0x42 and 'a'
// is 0x61. "a" precedes "ab" because it is its beginning.
TEST(LineStore, SortsByUnsignedBytesShorterFirst) {
  Lines lines = {"b", "B", "a", "ab"};
  editor::SortAscending(lines);
  EXPECT_EQ(lines, (Lines{"B", "a", "ab", "b"}));

  // In Windows-1252 é is 0xE9, above 'z' at 0x7A. Compared as signed chars it would be negative
  // and land before "Z".
  Lines accented = {std::string("é"_w), "z", "", "Z", "e"};
  editor::SortAscending(accented);
  EXPECT_EQ(accented, (Lines{"", "Z", "e", "z", std::string("é"_w)}));
}

// Trimming runs from the end and stops at the first line with text, so the empty line between "a"
// and "b" stays. A list of nothing but empty lines keeps one, since a document holds at least one
// line.
TEST(LineStore, DropsTrailingEmptyLinesButKeepsOne) {
  Lines lines = {"a", "", "b", "", ""};
  editor::DropTrailingEmptyLines(lines);
  EXPECT_EQ(lines, (Lines{"a", "", "b"}));
  Lines empty = {"", "", ""};
  editor::DropTrailingEmptyLines(empty);
  EXPECT_EQ(empty, (Lines{""}));
}

TEST(LineStore, FindsText) {
  const Lines lines = {"casa", "", "Casa azul", "azul", ""};
  struct Case {
    int from;
    std::string text;
    int found;
  };
  // The search includes the line it starts on and does not wrap: "azul" from 3 finds 3, from 4
  // finds nothing. A match may lie inside a line, as "azul" in "Casa azul". Empty text matches
  // only empty lines, so from 2 it passes two lines with text and stops at 4.
  const Case cases[] = {
      {0, "azul", 2}, {3, "azul", 3}, {4, "azul", -1}, {0, "Casa", 2}, {0, "casa", 0},
      {0, "", 1},     {1, "", 1},     {2, "", 4},      {0, "*(&%^#$&*^@%*^&@#%*$", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(editor::FindLine(lines, c.from, c.text), c.found) << c.text << " " << c.from;
  // Only the first 255 characters of the search text count.
  const Lines longLine = {std::string(255, 'x')};
  // The 256 characters are cut to 255 and then match the whole line; uncut, the text would be
  // longer than the line and could not be found.
  EXPECT_EQ(editor::FindLine(longLine, 0, std::string(255, 'x') + "y"), 0);
}

TEST(LineStore, FindsRegardlessOfCaseAndAccentsBothWays) {
  using editor::SearchMatch;
  const Lines lines = {std::string("Gama"_w), std::string("AÇÃO boa"_w), "", std::string("ação"_w),
                       std::string("Pêssego Ñandu"_w)};
  struct Case {
    bool backward;
    int from;
    std::string text;
    int found;
  };
  const Case cases[] = {
      {false, 0, "gama", 0},  {false, 0, "acao", 1},  {false, 2, "ACAO", 3}, {false, 4, "acao", -1},
      {false, 0, "pessego nandu", 4}, {false, 0, std::string("ÇÃ"_w), 1}, {false, 0, "", 2},
      {true, 4, "acao", 3},   {true, 2, "acao", 1},   {true, 0, "acao", -1}, {true, 9, "GAMA", 0},
      {true, 4, "", 2},       {true, -1, "gama", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.backward ? editor::FindLineBackward(lines, c.from, c.text, SearchMatch::kLoose)
                         : editor::FindLineForward(lines, c.from, c.text, SearchMatch::kLoose),
              c.found)
        << c.text << " " << c.from << (c.backward ? " back" : "");
  // The exact search keeps case and accents apart, both ways.
  EXPECT_EQ(editor::FindLineBackward(lines, 4, "acao", SearchMatch::kExact), -1);
  EXPECT_EQ(editor::FindLineBackward(lines, 4, std::string("ação"_w), SearchMatch::kExact), 3);
  // Letters without a plainer form stay themselves; ÿ and Ÿ are y.
  EXPECT_EQ(editor::LooseCharacter('\xdf'), '\xdf');
  EXPECT_EQ(editor::LooseCharacter('\xff'), 'y');
  EXPECT_EQ(editor::LooseCharacter('\x9f'), 'y');
  // Folding gives one character for one, so Æ (0xC6) only loses its case and becomes æ (0xE6), not
  // "ae".
  EXPECT_EQ(editor::LooseCharacter('\xc6'), '\xe6');
}

// The returned index is the line to make current afterwards. Removing 1 of three returns 1, where
// "c" has moved up; removing the only line leaves an empty one at 0.
TEST(LineStore, RemovesLines) {
  Lines one = {"só"};
  EXPECT_EQ(editor::RemoveLine(one, 0), 0);
  EXPECT_EQ(one, (Lines{""}));
  Lines three = {"a", "b", "c"};
  EXPECT_EQ(editor::RemoveLine(three, 1), 1);
  EXPECT_EQ(three, (Lines{"a", "c"}));
  EXPECT_EQ(editor::RemoveLine(three, 1), 0);  // the last line: the new last becomes current
  EXPECT_EQ(three, (Lines{"a"}));
}

}  // namespace

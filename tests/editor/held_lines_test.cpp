// The held lines changed with their origins: a long file line held as
// several lines, the text past the store and characters the code page lacks
// survive inserting, removing, sorting and pasting around them.
#include "editor/held_lines.h"

#include <gtest/gtest.h>

#include "host/cp1252.h"

using namespace host::literals;

namespace {

struct Doc {
  explicit Doc(std::string_view bytes) : d(editor::SplitText(bytes, false)) {}
  editor::HeldLines Held() { return {d.lines, d.origins, d.unloaded, d.format.usualEnd}; }
  std::string Saved() const { return editor::JoinText(d.lines, d.origins, d.format, d.unloaded); }
  editor::DocumentText d;
};

const std::string kLong = std::string(250, 'a') + std::string(70, 'b');  // held as two lines

TEST(HeldLines, ALongLineStaysOneLineUnlessTheUserSplitsIt) {
  struct Case {
    const char* what;
    void (*change)(Doc&);
    std::string saved;
  };
  const Case cases[] = {
      {"a line inserted before it", [](Doc& d) { editor::InsertEmptyLine(d.Held(), 0); }, "\n" + kLong + "\nfim\n"},
      {"a line inserted inside it splits it", [](Doc& d) { editor::InsertEmptyLine(d.Held(), 1); },
       std::string(250, 'a') + "\n\n" + std::string(70, 'b') + "\nfim\n"},
      {"its second part removed", [](Doc& d) { editor::RemoveHeldLine(d.Held(), 1); },
       std::string(250, 'a') + "\nfim\n"},
      {"its first part removed", [](Doc& d) { editor::RemoveHeldLine(d.Held(), 0); },
       std::string(70, 'b') + "\nfim\n"},
      {"sorted: it moves whole", [](Doc& d) { editor::SortHeldLines(d.Held()); }, kLong + "\nfim\n"},
      {"a part edited", [](Doc& d) { d.d.lines[1] = "c"; }, std::string(250, 'a') + "c\nfim\n"},
  };
  for (const Case& c : cases) {
    Doc doc(kLong + "\nfim\n");
    ASSERT_EQ(doc.d.lines.size(), 3u);
    c.change(doc);
    EXPECT_EQ(doc.Saved(), c.saved) << c.what;
  }
  Doc sorted("zzz\n" + kLong + "\n");
  editor::SortHeldLines(sorted.Held());
  EXPECT_EQ(sorted.Saved(), kLong + "\nzzz\n");
}

// The file line cut at the 5000th held line: its rest is never lost, even
// when the part holding it is removed.
TEST(HeldLines, TheRestOfALineCutByTheStoreStaysInTheFile) {
  std::string file;
  for (int i = 1; i < editor::kMaxLines; ++i) file += "l\n";
  file += std::string(300, 'x') + "\nfim\n";
  Doc doc(file);
  ASSERT_EQ(doc.d.lines.size(), static_cast<std::size_t>(editor::kMaxLines));
  editor::RemoveHeldLine(doc.Held(), doc.d.lines.size() - 1);
  const std::string saved = doc.Saved();
  EXPECT_EQ(saved.substr(saved.size() - 55), std::string(50, 'x') + "\nfim\n");
  EXPECT_EQ(saved.size(), file.size() - 250);
}

TEST(HeldLines, APasteOfSeveralLinesKeepsTheLineAroundIt) {
  Doc doc("日a本\nfim");
  editor::InsertPastedLines(doc.Held(), 0, "\x81", {"um", "dois"}, "a\x81");
  EXPECT_EQ(doc.d.lines, (std::vector<std::string>{"\x81um", "doisa\x81", "fim"}));
  // The characters the code page lacks, on both sides, are the file's own.
  EXPECT_EQ(doc.Saved(), "日um\ndoisa本\nfim");
}

TEST(HeldLines, DroppingEmptyLinesAtTheEnd) {
  Doc ends("a\n\n\n");
  editor::DropTrailingEmptyHeldLines(ends.Held());
  EXPECT_EQ(ends.Saved(), "a\n");
  // Before text that was never loaded they are not at the end of the file.
  Doc beforeCtrlZ("a\n\n\x1A" "resto");
  editor::DropTrailingEmptyHeldLines(beforeCtrlZ.Held());
  EXPECT_EQ(beforeCtrlZ.Saved(), "a\n\n\x1A" "resto");
}

TEST(HeldLines, OnlyAVisitedLineKeepsItsTrailingBlanks) {
  EXPECT_EQ(editor::KeepTrailingBlanks("um  ", "um"), "um  ");
  EXPECT_EQ(editor::KeepTrailingBlanks("   ", ""), "   ");
  EXPECT_EQ(editor::KeepTrailingBlanks("um  ", "uma"), "uma");
  EXPECT_EQ(editor::KeepTrailingBlanks("um  ", "u"), "u");
}

}  // namespace

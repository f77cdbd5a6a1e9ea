// Splitting a file into store lines and joining them back, with the
// encodings and the lines that do not fit.
#include "editor/document.h"

#include <gtest/gtest.h>

#include "host/cp1252.h"

using namespace host::literals;
using editor::FileEncoding;

namespace {

using Lines = std::vector<std::string>;

TEST(Document, SplitsLines) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"empty file", "", {""}},
      {"last line without a line end", "um\ndois", {"um", "dois"}},
      {"CRLF", "um\r\ndois\r\n", {"um", "dois"}},
      {"lone CR is dropped", "u\rm\n", {"um"}},
      {"empty lines", "um\n\n\ntres\n", {"um", "", "", "tres"}},
      {"Ctrl+Z where a line begins ends the file", "um\n\x1A" "resto\n", {"um"}},
      {"Ctrl+Z inside a line is a character", "u\x1Am\n", {"u\x1Am"}},
      {"Ctrl+Z alone", "\x1A", {""}},
      {"250 characters stay one line", std::string(250, 'a') + "\n", {std::string(250, 'a')}},
      {"251 characters", std::string(251, 'a') + "\n", {std::string(250, 'a'), "a"}},
      {"600 characters", std::string(600, 'b'), {std::string(250, 'b'), std::string(250, 'b'), std::string(100, 'b')}},
  };
  for (const Case& c : cases) {
    const auto doc = editor::SplitText(c.bytes, false);
    EXPECT_EQ(doc.lines, c.lines) << c.what;
    EXPECT_FALSE(doc.overflow) << c.what;
  }
}

TEST(Document, EncodingsRoundTrip) {
  struct Case {
    const char* what;
    std::string bytes;
    bool oem;
    FileEncoding encoding;
    std::string firstLine;  // as held, Windows-1252
    std::string saved;      // what saving it unchanged writes
  };
  const Case cases[] = {
      {"UTF-8 that fits the code page", "ação\n", false, FileEncoding::kUtf8, std::string("ação"_w), "ação\r\n"},
      {"Windows-1252 bytes are kept", "a\xE7\xE3o\n", false, FileEncoding::kBytes, "a\xE7\xE3o", "a\xE7\xE3o\r\n"},
      {"UTF-8 outside the code page is kept", "日本\n", false, FileEncoding::kBytes, "日本", "日本\r\n"},
      {"invalid UTF-8 is kept", "\xC3(\n", false, FileEncoding::kBytes, "\xC3(", "\xC3(\r\n"},
      {"OEM mode converts code page 437", "a\x87\xA0o\n", true, FileEncoding::kBytes, std::string("açáo"_w),
       std::string("açáo\r\n"_w)},
  };
  for (const Case& c : cases) {
    const auto doc = editor::SplitText(c.bytes, c.oem);
    EXPECT_EQ(doc.encoding, c.encoding) << c.what;
    EXPECT_EQ(doc.lines.at(0), c.firstLine) << c.what;
    EXPECT_EQ(editor::JoinText(doc.lines, doc.encoding), c.saved) << c.what;
  }
}

TEST(Document, FileWithCrLfComesBackByteForByte) {
  const std::string files[] = {"", "\r\n", "um\r\ndois\r\n\r\ntr\xEAs\r\n", "linha \xC3\xA7\r\n"};
  for (const std::string& f : files) {
    const auto doc = editor::SplitText(f, false);
    EXPECT_EQ(editor::JoinText(doc.lines, doc.encoding), f.empty() ? "\r\n" : f);
  }
}

std::string NumberedLines(int from, int to, const char* end) {
  std::string out;
  for (int i = from; i <= to; ++i) out += "linha " + std::to_string(i) + end;
  return out;
}

TEST(Document, ExactlyFiveThousandLinesFit) {
  const auto doc = editor::SplitText(NumberedLines(1, 5000, "\n"), false);
  EXPECT_EQ(doc.lines.size(), 5000u);
  EXPECT_FALSE(doc.overflow);
}

TEST(Document, LinesPastTheStoreAreKeptForSaving) {
  // LF endings in the part never loaded stay as they were.
  const std::string file = NumberedLines(1, 5000, "\r\n") + NumberedLines(5001, 5003, "\n");
  const auto doc = editor::SplitText(file, false);
  ASSERT_TRUE(doc.overflow);
  EXPECT_EQ(doc.lines.size(), 5000u);
  EXPECT_EQ(doc.lines.back(), "linha 5000");
  EXPECT_EQ(doc.unloaded, NumberedLines(5001, 5003, "\n"));
  EXPECT_FALSE(doc.unloadedContinuesLastLine);
  EXPECT_EQ(editor::JoinText(doc.lines, doc.encoding, doc.unloaded, doc.unloadedContinuesLastLine), file);
}

TEST(Document, CutInsideALongLastLineJoinsBackWithoutALineBreak) {
  const std::string longLine = "ç" + std::string(599, 'x');
  const std::string file = NumberedLines(1, 4999, "\r\n") + longLine + "\r\nfim\r\n";
  const auto doc = editor::SplitText(file, false);
  ASSERT_TRUE(doc.overflow);
  EXPECT_EQ(doc.encoding, FileEncoding::kUtf8);
  EXPECT_EQ(doc.lines.size(), 5000u);
  EXPECT_EQ(doc.lines.back().size(), 250u);
  EXPECT_TRUE(doc.unloadedContinuesLastLine);
  EXPECT_EQ(editor::JoinText(doc.lines, doc.encoding, doc.unloaded, doc.unloadedContinuesLastLine), file);
}

}  // namespace

namespace {

// A Ctrl+Z that ends the text shown keeps what follows it: saving the file
// unchanged writes it back, and loading the saved file gives the same lines.
TEST(Document, TextAfterCtrlZIsKeptThroughASave) {
  struct Case {
    const char* what;
    std::string bytes;
    Lines lines;
    std::string saved;
  };
  const std::string longLine(250, 'x');
  const Case cases[] = {
      {"where a line begins", "um\n\x1A" "resto\n", {"um"}, "um\r\n\x1A" "resto\n"},
      {"the DOS end mark", "um\r\n\x1A", {"um"}, "um\r\n\x1A"},
      {"after a lone carriage return", "a\n\r\x1A\nfim", {"a"}, "a\r\n\x1A\nfim"},
      {"where a long line is cut", longLine + "\x1A" "fim\n", {longLine}, longLine + "\x1A" "fim\n"},
  };
  for (const Case& c : cases) {
    const auto doc = editor::SplitText(c.bytes, false);
    EXPECT_EQ(doc.lines, c.lines) << c.what;
    EXPECT_FALSE(doc.overflow) << c.what;
    const std::string saved = editor::JoinText(doc.lines, doc.encoding, doc.unloaded, doc.unloadedContinuesLastLine);
    EXPECT_EQ(saved, c.saved) << c.what;
    const auto again = editor::SplitText(saved, false);
    EXPECT_EQ(again.lines, doc.lines) << c.what;
    EXPECT_EQ(again.unloaded, doc.unloaded) << c.what;
  }
}

}  // namespace

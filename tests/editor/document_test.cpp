// Splitting a file into store lines and joining them back: what was not
// changed comes back byte for byte, whatever its encoding and line ends;
// what was changed is written in the file's encoding.
#include "editor/document.h"

#include <gtest/gtest.h>

#include "editor/held_lines.h"
#include "host/cp1252.h"

using namespace host::literals;
using editor::FileEncoding;

namespace {

using Lines = std::vector<std::string>;

std::string Join(const editor::DocumentText& d) { return editor::JoinText(d.lines, d.origins, d.format, d.unloaded); }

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
      {"CR alone ends a line", "um\rdois\rtres\r", {"um", "dois", "tres"}},
      {"mixed ends", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"empty lines", "um\n\n\ntres\n", {"um", "", "", "tres"}},
      {"Ctrl+Z where a line begins ends the file", "um\n\x1A" "resto\n", {"um"}},
      {"Ctrl+Z inside a line is a character", "u\x1Am\n", {"u\x1Am"}},
      {"Ctrl+Z alone", "\x1A", {""}},
      {"250 characters stay one line", std::string(250, 'a') + "\n", {std::string(250, 'a')}},
      {"251 characters", std::string(251, 'a') + "\n", {std::string(250, 'a'), "a"}},
      {"600 characters", std::string(600, 'b'), {std::string(250, 'b'), std::string(250, 'b'), std::string(100, 'b')}},
      {"Ctrl+Z past the cut of a long line is a character", std::string(250, 'x') + "\x1A" "y\n",
       {std::string(250, 'x'), "\x1Ay"}},
      {"UTF-8 beyond the code page: one held character each", "日本 ação\n", {"\x81\x81 " + std::string("ação"_w)}},
      {"the byte-order mark is not text", "\xEF\xBB\xBFolá\n", {std::string("olá"_w)}},
  };
  for (const Case& c : cases) {
    const auto doc = editor::SplitText(c.bytes, false);
    EXPECT_EQ(doc.lines, c.lines) << c.what;
    EXPECT_EQ(doc.origins.size(), doc.lines.size()) << c.what;
    EXPECT_FALSE(doc.overflow) << c.what;
  }
}

// The promise of the editor: a file loaded and saved unchanged is the file.
TEST(Document, UnchangedFilesComeBackByteForByte) {
  const std::string longLine = "ç" + std::string(319, 'x');
  const std::string files[] = {
      "", "\n", "\r\n", "\r", "um\r\ndois\r\n\r\ntr\xEAs\r\n", "um\ndois", "um\rdois\rtres\r", "a\r\nb\nc\rd\n",
      "trailing blanks   \n  \n", "日本語 → ação\n", "\xEF\xBB\xBF", "\xEF\xBB\xBFolá\r\n", "\xC3(\n",
      longLine + "\n" + longLine, "um\n\x1A" "resto\n", "\x1A" "tudo", "a\n\r\x1A\nfim", std::string("linha\0nula\n", 11),
  };
  for (bool oem : {false, true})
    for (const std::string& f : files) {
      const auto doc = editor::SplitText(f, oem);
      EXPECT_EQ(Join(doc), f) << f << (oem ? " (OEM)" : "");
    }
  std::string dos;
  for (int b = 1; b < 256; ++b)
    if (b != '\r' && b != '\n' && b != 26) dos.push_back(static_cast<char>(b));
  EXPECT_EQ(Join(editor::SplitText(dos + "\r\n", true)), dos + "\r\n");
}

TEST(Document, EncodingsOfTheFile) {
  struct Case {
    const char* what;
    std::string bytes;
    bool oem;
    FileEncoding encoding;
    std::string firstLine;  // as held, Windows-1252
  };
  const Case cases[] = {
      {"UTF-8 that fits the code page", "ação\n", false, FileEncoding::kUtf8, std::string("ação"_w)},
      {"plain ASCII is UTF-8", "abc\n", false, FileEncoding::kUtf8, "abc"},
      {"Windows-1252 bytes are kept", "a\xE7\xE3o\n", false, FileEncoding::kBytes, "a\xE7\xE3o"},
      {"invalid UTF-8 is Windows-1252", "\xC3(\n", false, FileEncoding::kBytes, "\xC3("},
      {"OEM mode reads code page 437", "a\x87\xA0o\n", true, FileEncoding::kOem, std::string("açáo"_w)},
  };
  for (const Case& c : cases) {
    const auto doc = editor::SplitText(c.bytes, c.oem);
    EXPECT_EQ(doc.format.encoding, c.encoding) << c.what;
    EXPECT_EQ(doc.lines.at(0), c.firstLine) << c.what;
  }
}

// A changed line: the characters the user kept are the file's own bytes,
// the ones typed are written in the file's encoding.
TEST(Document, ChangedLinesAreWrittenInTheFileEncoding) {
  struct Case {
    const char* what;
    std::string bytes;
    bool oem;
    std::string edited;  // the first line, as held after editing
    std::string saved;
  };
  const Case cases[] = {
      {"é typed into UTF-8", "abc\n", false, std::string("abcé"_w), "abcé\n"},
      {"é typed into Windows-1252", "\xE7\n", false, "\xE7\xE9", "\xE7\xE9\n"},
      {"é typed beside characters the code page lacks", "日x本\n", false, "\x81" + std::string("é"_w) + "\x81",
       "日é本\n"},
      {"one of two foreign characters deleted", "日本\n", false, "\x81", "日\n"},
      {"a foreign character that came from the clipboard", "a\n", false, "a\x81", "a\xEF\xBF\xBD\n"},
      {"the byte-order mark stays", "\xEF\xBB\xBFum\r\n", false, "uma", "\xEF\xBB\xBFuma\r\n"},
      {"ç typed into a DOS file", "a\r\n", true, std::string("aç"_w), "a\x87\r\n"},
      {"box drawing kept beside a typed letter", "\xC4\xC4\r\n", true, "-x-", "\xC4x\xC4\r\n"},
      {"a letter DOS lacks loses its accent", "\r\n", true, std::string("ã"_w), "a\r\n"},
  };
  for (const Case& c : cases) {
    auto doc = editor::SplitText(c.bytes, c.oem);
    doc.lines.at(0) = c.edited;
    EXPECT_EQ(Join(doc), c.saved) << c.what;
  }
}

// A file line longer than a store line goes on in the next one; a character
// typed there keeps the bytes of the characters around it, wherever the
// first one that is not its own byte falls.
TEST(Document, EditsInTheSecondStoreLineOfALongLineKeepTheirNeighbours) {
  const std::string a250(250, 'a');
  struct Case {
    const char* what;
    std::string bytes;
    bool oem;
    std::string saved;  // after "Z" is typed at the start of the second store line
  };
  const Case cases[] = {
      {"UTF-8, plain at first", a250 + "aaxé日y\n", false, a250 + "Zaaxé日y\n"},
      {"UTF-8, accented at once", a250 + "ç日y\n", false, a250 + "Zç日y\n"},
      {"UTF-8, accented before the cut too", std::string(249, 'a') + "ãbc日\n", false,
       std::string(249, 'a') + "ãZbc日\n"},
      {"code page 437", a250 + "aax\xC4y\r\n", true, a250 + "Zaax\xC4y\r\n"},
  };
  for (const Case& c : cases) {
    auto doc = editor::SplitText(c.bytes, c.oem);
    ASSERT_EQ(doc.lines.size(), 2u) << c.what;
    doc.lines[1].insert(0, "Z");
    EXPECT_EQ(Join(doc), c.saved) << c.what;
  }
}

TEST(Document, LineEndsOfTheFile) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string saved;  // after "x" was added as a new last line
  };
  const Case cases[] = {
      {"LF", "a\nb\n", "a\nb\nx\n"},
      {"CRLF", "a\r\nb\r\n", "a\r\nb\r\nx\r\n"},
      {"CR", "a\rb\r", "a\rb\rx\r"},
      {"no final line end", "a\nb", "a\nb\nx"},
      {"the commonest end for new lines", "a\r\nb\r\nc\n", "a\r\nb\r\nc\nx\r\n"},
      {"a new file gets LF", "", "x\n"},
  };
  for (const Case& c : cases) {
    auto doc = editor::SplitText(c.bytes, false);
    if (c.bytes.empty()) {
      doc.lines[0] = "x";
    } else {
      doc.lines.push_back("x");
    }
    EXPECT_EQ(Join(doc), c.saved) << c.what;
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
  EXPECT_EQ(Join(doc), file);
}

// The 5000th held line cut inside a long file line keeps the rest of that
// line with it, so the text past the store always begins a line: sorted or
// not, nothing is glued to another line.
TEST(Document, CutInsideALongLineStaysWithItsLine) {
  const std::string longLine = "ç" + std::string(299, 'x');
  const std::string file = NumberedLines(1, 4999, "\r\n") + longLine + "\r\nfim\r\n";
  auto doc = editor::SplitText(file, false);
  ASSERT_TRUE(doc.overflow);
  EXPECT_EQ(doc.format.encoding, FileEncoding::kUtf8);
  ASSERT_EQ(doc.lines.size(), 5000u);
  EXPECT_EQ(doc.lines.back().size(), 250u);
  EXPECT_EQ(doc.unloaded, "fim\r\n");
  EXPECT_EQ(Join(doc), file);

  editor::SortHeldLines({doc.lines, doc.origins, doc.unloaded, doc.format.usualEnd});
  const std::string saved = Join(doc);
  EXPECT_NE(saved.find("\r\n" + longLine + "\r\n"), std::string::npos);
  EXPECT_EQ(saved.substr(saved.size() - 5), "fim\r\n");
  EXPECT_EQ(saved.size(), file.size());
}

}  // namespace

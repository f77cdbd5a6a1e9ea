// Word lists: what a list may hold, and what it is refused for.
#include <gtest/gtest.h>

#include <string>

#include "word_list.h"

namespace {

using voicebuild::ParseWordList;
using voicebuild::WordList;

// One text mixes the forms the parser must accept: a comment, an empty line, both kinds of line
// end, a tab or several spaces after the name, and blanks around an entry.
TEST(WordList, ReadsFolderNamesAndTexts) {
  WordList list;
  std::string error;
  ASSERT_TRUE(ParseWordList("# comment\r\n\n@folder kopavi/som/letras\r\n"
                            "_65\ta\n"
                            "  _e     [['i]]  \n"
                            "MEAJU02  énter, insere linha\n"
                            "dtmf_#   jogo da velha\n",
                            list, error))
      << error;
  EXPECT_EQ(list.folder, "kopavi/som/letras");
  ASSERT_EQ(list.entries.size(), 4u);
  EXPECT_EQ(list.entries[0].name, "_65");
  EXPECT_EQ(list.entries[0].text, "a");
  EXPECT_EQ(list.entries[1].text, "[['i]]");
  // Only the first run of blanks separates name from text; later spaces and commas belong to the
  // text.
  EXPECT_EQ(list.entries[2].text, "énter, insere linha");
  // Comment and empty lines count too, so an error message can point at the line an editor shows.
  EXPECT_EQ(list.entries[2].line, 6);
  // A # inside a name does not start a comment.
  EXPECT_EQ(list.entries[3].name, "dtmf_#");
}

TEST(WordList, RefusesWhatWouldMakeABadOrMisplacedFile) {
  struct Case { const char* text; const char* error; };
  for (const Case& c : {
           Case{"_1 um\n", "no @folder line"},
           Case{"@folder a\n@folder b\n", "line 2: a second @folder"},
           Case{"@folder ../fora\n_1 um\n", "line 1: bad folder \"../fora\""},
           Case{"@folder /etc\n", "line 1: bad folder \"/etc\""},
           Case{"@folder a//b\n", "line 1: bad folder \"a//b\""},
           Case{"@folder a/./b\n", "line 1: bad folder \"a/./b\""},
           Case{"@folder c:\\kopavi\n", "line 1: bad folder \"c:\\kopavi\""},
           Case{"@folder\n", "line 1: bad folder \"\""},
           Case{"@folder a\n../x um\n", "line 2: bad recording name \"../x\""},
           Case{"@folder a\n_ç um\n", "line 2: bad recording name \"_ç\""},
           Case{"@folder a\n_1\n", "line 2: \"_1\" says nothing"},
           Case{"@folder a\n_1 um\n\n_1 dois\n", "line 4: \"_1\" given twice"},
       }) {
    WordList list;
    std::string error;
    EXPECT_FALSE(ParseWordList(c.text, list, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

TEST(WordList, AMissingFileIsNamed) {
  WordList list;
  std::string error;
  EXPECT_FALSE(voicebuild::LoadWordList("/nonexistent/x.words", list, error));
  EXPECT_EQ(error, "/nonexistent/x.words: cannot be read");
}

}  // namespace

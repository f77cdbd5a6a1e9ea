// The command line: host options, the file name and "/D".
#include "editor/command_line.h"

#include <gtest/gtest.h>

#include "editor/program.h"
#include "host/cp1252.h"

using namespace host::literals;

namespace {

TEST(CommandLine, Options) {
  // Mixes both ways of giving a value, as the next argument and after "=". What is not a host
  // option, "/d" included, must be left in params in its order.
  const auto cl = editor::ParseCommandLine(
      {"--headless", "--keys", "k.txt", "--sound-log=s.log", "--screen-log", "t.log", "carta.txt", "/d", "--clipboard=c.txt"});
  EXPECT_TRUE(cl.error.empty());
  EXPECT_TRUE(cl.headless);
  EXPECT_EQ(cl.keys, "k.txt");
  EXPECT_EQ(cl.soundLog, "s.log");
  EXPECT_EQ(cl.screenLog, "t.log");
  EXPECT_EQ(cl.clipboard, "c.txt");
  EXPECT_EQ(cl.params, (std::vector<std::string>{"carta.txt", "/d"}));
}

TEST(CommandLine, Errors) {
  // An unknown option and an option whose value is missing must each give an error; its wording is
  // left free.
  EXPECT_FALSE(editor::ParseCommandLine({"--nada"}).error.empty());
  EXPECT_FALSE(editor::ParseCommandLine({"--keys"}).error.empty());
  // After "--" a name may begin with dashes.
  const auto cl = editor::ParseCommandLine({"--", "--estranho.txt"});
  EXPECT_TRUE(cl.error.empty());
  EXPECT_EQ(cl.params, (std::vector<std::string>{"--estranho.txt"}));
}

TEST(CommandLine, FileNamesKeepTheirBytes) {
  // The last name is not valid UTF-8 and another ends in blanks, so decoding or trimming on the
  // way would show here.
  for (const char* name : {"ação.txt", "日本.txt", "nota.txt  ", "c:\\textos\\a.txt", "\xff\xfe.txt"})
    EXPECT_EQ(editor::ParseCommandLine({name}).params.at(0), name);
}

TEST(CommandLine, FileNameAndOemSwitch) {
  struct Case {
    std::vector<std::string> params;
    std::string name;
    bool oem;
  };
  // The switch counts in either case and before or after the name. The first other parameter is
  // the name: a blank one gives an empty name, and "dois.txt" does not take its place.
  const Case cases[] = {
      {{}, "", false},
      {{"/D"}, "", true},
      {{"/d", " carta.txt "}, " carta.txt ", true},  // a Linux name, blanks and all
      {{"carta.txt", "/D"}, "carta.txt", true},
      {{"um.txt", "dois.txt"}, "um.txt", false},
      {{"  ", "dois.txt"}, "", false},
  };
  for (const Case& c : cases) {
    const auto a = editor::ParseFileArguments(c.params);
    EXPECT_EQ(a.name, c.name);
    EXPECT_EQ(a.oem, c.oem);
  }
}

}  // namespace

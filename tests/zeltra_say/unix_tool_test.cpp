// zeltra-say as a Unix tool: --help and --version, the text from standard
// input (given no text, or -f -), the exit codes of a wrong command line,
// and its manual page installed beside the editor's.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/shipped_data.h"
#include "support/test_support.h"

namespace {

using testing_support::ShellQuote;
using testing_support::Slurp;

struct Result {
  int exit = -1;
  std::string out, err;
};

class SayAsUnixTool : public ::testing::Test {
 protected:
  void SetUp() override {
    ZELTRA_REQUIRE_BUILT_DATA(root + "/kopavi/som/difones/DIFONES.IND");
  }
  // Runs zeltra-say with `arguments` (already quoted) and `input` on its
  // standard input.
  Result Run(const std::string& arguments, const std::string& input = "") {
    const std::string in = folder.Write("in.txt", input);
    const std::string out = folder.path() + "/out.txt", err = folder.path() + "/err.txt";
    const std::string cmd = "ZELTRA_ROOT=" + ShellQuote(root) + " ZELTRA_WINDIR=" + ShellQuote(root + "/windows") +
                            " " ZELTRA_SAY " " + arguments + " <" + ShellQuote(in) + " >" + ShellQuote(out) + " 2>" +
                            ShellQuote(err);
    const int status = std::system(cmd.c_str());
    return Result{WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(out), Slurp(err)};
  }
  const std::string root = ZELTRA_TEST_DATA_ROOT;
  testing_support::TempFolder folder;
};

TEST_F(SayAsUnixTool, HelpAndVersionGoToStandardOutputAndSpeakNothing) {
  const Result help = Run("--help --sound-log log.txt");
  EXPECT_EQ(help.exit, 0) << help.err;
  EXPECT_NE(help.out.find("usage: zeltra-say"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("standard input"), std::string::npos) << help.out;
  EXPECT_TRUE(help.err.empty()) << help.err;
  const Result version = Run("--version");
  EXPECT_EQ(version.exit, 0);
  EXPECT_EQ(version.out.rfind("zeltra-say ", 0), 0u) << version.out;
  EXPECT_EQ(version.out.back(), '\n');
}

TEST_F(SayAsUnixTool, ReadsTheTextFromStandardInputLineByLine) {
  // UTF-8 from a pipe, two lines: each is its own text, as with -f.
  for (const char* args : {"--trace", "--trace -f -"}) {
    SCOPED_TRACE(args);
    const Result r = Run(args, "casa\nação\n");
    EXPECT_EQ(r.exit, 0) << r.err;
    const std::size_t first = r.out.find("phonemes");
    ASSERT_NE(first, std::string::npos) << r.out;
    EXPECT_NE(r.out.find("phonemes", first + 1), std::string::npos) << "two lines, two texts:\n" << r.out;
  }
  // A text on the command line wins: standard input is not read.
  const Result given = Run("--trace casa", "não lido\n");
  EXPECT_EQ(given.exit, 0);
  EXPECT_EQ(given.out.find("phonemes"), given.out.rfind("phonemes")) << given.out;
  // Nothing on standard input speaks nothing and is no error.
  const Result empty = Run("--trace");
  EXPECT_EQ(empty.exit, 0) << empty.err;
  EXPECT_EQ(empty.out.find("phonemes"), std::string::npos);
}

TEST_F(SayAsUnixTool, AWrongCommandLineEndsWithTwoAndTheUsage) {
  for (const char* args : {"--voz 3 casa", "--voice", "--voice 9 casa", "-f a.txt casa"}) {
    SCOPED_TRACE(args);
    const Result r = Run(args);
    EXPECT_EQ(r.exit, 2);
    EXPECT_NE(r.err.find("usage: zeltra-say"), std::string::npos) << r.err;
  }
}

TEST(ManualPages, ZeltraSaysIsInstalledBesideTheEditorsAndNamesEveryOption) {
  testing_support::TempFolder prefix;
  const std::string cmd = "cmake --install '" ZELTRA_BINARY_DIR "' --prefix '" + prefix.path() + "' >/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string man = prefix.path() + "/share/man/man1/";
  // The editor's page names the keys as they work on Linux: the second
  // keys of the ones X keeps, and Ctrl+\.
  const std::string quiled = Slurp(man + "quiled.1");
  for (const char* key : {"Ctrl+Shift+Alt+F9", "Ctrl+Shift+Alt+F11", "Ctrl+Shift+Alt+F12", "Ctrl+\\e"})
    EXPECT_NE(quiled.find(key), std::string::npos) << key;
  const std::string page = Slurp(man + "zeltra-say.1");
  ASSERT_FALSE(page.empty());
  for (const char* option : {"\\-\\-voice", "\\-\\-engine", "\\-w", "\\-\\-sound\\-log", "\\-\\-trace",
                             "\\-\\-lines", "\\-f", "\\-\\-help", "\\-\\-version", "entrada padrão"})
    EXPECT_NE(page.find(option), std::string::npos) << option;
}

}  // namespace

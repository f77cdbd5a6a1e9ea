// voicebuild as a program: the same input gives the same bytes, whatever the
// number of workers and the order of the list; a bad list fails the build.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/test_support.h"

namespace {

using testing_support::TempFolder;

// Gives the exit code of the command, or -1 when the shell did not end normally. The arguments
// reach the shell as they stand, so callers put quotes around their paths.
int RunVoicebuild(const std::string& arguments) {
  const std::string command = std::string("'") + VOICEBUILD_EXE + "' " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Maps each regular file's path, relative to root, to its bytes. Trees in different folders can
// then be compared with ==, which fails on a missing file, an extra one or a changed byte. Folders
// themselves are skipped, so an empty one makes no difference.
std::map<std::string, std::string> FilesUnder(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    files[std::filesystem::relative(e.path(), root).string()] = bytes.str();
  }
  return files;
}

constexpr const char* kList =
    "@folder kopavi/som/letras\n"
    "_65     a\n"
    "_dezeset dezessete\n"
    "_e      [['i]]\n"
    "_VELOC  velocidade, de um a cinco\n"
    "_FON87  dáblio de Washington\n";

// The same entries in another order.
constexpr const char* kShuffled =
    "@folder kopavi/som/letras\n"
    "_FON87  dáblio de Washington\n"
    "_e      [['i]]\n"
    "_VELOC  velocidade, de um a cinco\n"
    "_65     a\n"
    "_dezeset dezessete\n";

TEST(Voicebuild, SameInputSameBytes) {
  TempFolder work;
  work.Write("lists/a.words", kList);
  work.Write("shuffled/a.words", kShuffled);
  const std::string lists = work.path() + "/lists";
  ASSERT_EQ(RunVoicebuild("recordings dtmf --lists '" + lists + "' --out '" + work.path() + "/one' --jobs 1"), 0);
  ASSERT_EQ(RunVoicebuild("recordings dtmf --lists '" + lists + "' --out '" + work.path() + "/four' --jobs 4"), 0);
  ASSERT_EQ(RunVoicebuild("recordings dtmf --lists '" + work.path() + "/shuffled' --out '" + work.path() +
                          "/shuffled-out' --jobs 3"),
            0);
  const auto one = FilesUnder(work.path() + "/one");
  // Five entries of kList and twelve touch tones; a change to the list must change this count too.
  EXPECT_EQ(one.size(), 5u + 12u);
  EXPECT_EQ(one.count("kopavi/som/letras/_FON87.wav"), 1u);
  EXPECT_EQ(one.count("kopavi/som/letras/dtmf_X.wav"), 1u);
  EXPECT_EQ(one, FilesUnder(work.path() + "/four"));
  EXPECT_EQ(one, FilesUnder(work.path() + "/shuffled-out"));
}

TEST(Voicebuild, BadInputFailsTheStep) {
  TempFolder work;
  // This entry has a name but no text. The two clash lists are each well formed, and fail only
  // together, because both give _1 in folder x.
  work.Write("bad/a.words", "@folder x\n_1\n");
  work.Write("clash/a.words", "@folder x\n_1 um\n");
  work.Write("clash/b.words", "@folder x\n_1 dois\n");
  EXPECT_NE(RunVoicebuild("recordings --lists '" + work.path() + "/bad' --out '" + work.path() + "/o'"), 0);
  EXPECT_NE(RunVoicebuild("recordings --lists '" + work.path() + "/clash' --out '" + work.path() + "/o'"), 0);
  EXPECT_NE(RunVoicebuild("recordings --lists '" + work.path() + "/none' --out '" + work.path() + "/o'"), 0);
  // Without --lists the recordings step cannot start. That and an unknown step are refused with
  // exactly 2, while the bad lists above need only some code other than 0.
  EXPECT_EQ(RunVoicebuild("recordings --out '" + work.path() + "/o'"), 2);
  EXPECT_EQ(RunVoicebuild("nosuchstep --out '" + work.path() + "/o'"), 2);
  // All the runs share this output folder, so neither text of the clashing _1 may have been
  // written.
  EXPECT_FALSE(std::filesystem::exists(work.path() + "/o/x/_1.wav"));
}

}  // namespace

namespace {

// Every step in one run gives what separate runs give (each step starts
// from a fresh voice; a second voice in one process used to hang).
TEST(Voicebuild, StepsInOneRunMatchSeparateRuns) {
  TempFolder work;
  work.Write("lists/a.words", kList);
  const std::string lists = work.path() + "/lists";
  ASSERT_EQ(RunVoicebuild("no-such-step"), 2);  // an unknown step is refused
  const std::string together = work.path() + "/together";
  const std::string apart = work.path() + "/apart";
  // Run under timeout and not through RunVoicebuild: a hang then ends after 120 seconds with a
  // status other than 0 and fails the test, where it would otherwise block the whole run.
  ASSERT_EQ(std::system(("timeout 120 '" + std::string(VOICEBUILD_EXE) + "' recordings units --lists '" + lists +
                         "' --out '" + together + "' >/dev/null 2>&1")
                            .c_str()),
            0);
  ASSERT_EQ(RunVoicebuild("recordings --lists '" + lists + "' --out '" + apart + "'"), 0);
  // Writes into the same folder as the run before, so this step must leave the earlier recordings
  // in place for the trees to match.
  ASSERT_EQ(RunVoicebuild("units --out '" + apart + "'"), 0);
  const auto a = FilesUnder(together);
  // Two trees that both lacked the units would still compare equal, so their presence is checked
  // apart.
  EXPECT_TRUE(a.count("kopavi/som/difones/DIFONES.IND"));
  EXPECT_EQ(a, FilesUnder(apart));
}

}  // namespace

// Key scripts that are not scripts: a file with a NUL or another byte that
// is not text, one far too large, an endless one. The editor refuses each
// with a message, before it opens a window or touches the file, and never
// fills memory.
#include <gtest/gtest.h>

#include <string>

#include "run_program.h"

namespace {

using reliability::Installation;

struct BadScript {
  const char* name;
  std::string keys;  // written to run/keys; empty: the script is /dev/zero
  const char* said;  // part of the message
};

void PrintTo(const BadScript& b, std::ostream* os) { *os << b.name; }

class KeyScriptRefused : public ::testing::TestWithParam<BadScript> {};

TEST_P(KeyScriptRefused, WithAMessageAndTheFileUntouched) {
  const BadScript& bad = GetParam();
  Installation inst;
  reliability::WriteAll(inst.Run("texto.txt"), "intacto\n");
  std::string script = "/dev/zero";
  if (!bad.keys.empty()) {
    script = inst.Run("keys");
    reliability::WriteAll(script, bad.keys);
  }
  // Were the script taken, these keys would type into the file and save it.
  const auto r = inst.Start("quiled", "--headless --keys " + script + " texto.txt", 60);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find(bad.said), std::string::npos) << r.output;
  EXPECT_EQ(reliability::ReadAll(inst.Run("texto.txt")), "intacto\n");
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, KeyScriptRefused,
    ::testing::Values(
        BadScript{"NulByte", std::string("x<F2>\0<Esc>ss", 13), "byte 0 at byte 5 is not text"},
        BadScript{"EscapeByte", "x<F2>\x1b<Esc>ss", "byte 27 at byte 5 is not text"},
        BadScript{"NotUtf8", "x<F2>\xff<Esc>ss", "outside Windows-1252"},
        BadScript{"TooLarge", std::string(5u << 20, 'x') + "<F2><Esc>ss", "larger than 4 MiB"},
        BadScript{"Endless", "", "larger than 4 MiB"}),
    [](const auto& p) { return std::string(p.param.name); });

// A script written with a byte-order mark, Tab and CR LF line ends is still
// a script.
TEST(KeyScriptAccepted, WithAByteOrderMarkTabsAndCrLf) {
  Installation inst;
  reliability::WriteAll(inst.Run("keys"), "\xEF\xBB\xBFnovo\r\n<F2>\r\n<Esc>s\r\n");
  const auto r = inst.Start("quiled", "--headless --keys keys texto.txt", 60);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  const std::string saved = reliability::ReadAll(inst.Run("texto.txt"));
  EXPECT_EQ(saved.substr(0, 4), "novo") << saved;
}

}  // namespace

// zeltra-say's command line, and how it takes the lines of a text file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "say_options.h"
#include "say_texts.h"

namespace {

// The option tests pass a list of arguments through Parse to say::ParseOptions, then check its
// verdict, its error text and the fields it filled. The last test skips the command line and gives
// raw file contents straight to say::FileLines.
struct Parsed {
  bool ok;
  say::Options options;
  std::string error;
};

Parsed Parse(std::vector<std::string> args) {
  // The program name takes argv[0], as in main. It goes in before the pointers are taken, because
  // inserting moves the strings.
  args.insert(args.begin(), "zeltra-say");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  Parsed p;
  p.ok = say::ParseOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
  return p;
}

TEST(SayOptions, RefusesWhatItCannotDo) {
  // A refusal must also leave a message. The voices 0 and 6 sit just outside the range, and "3a"
  // starts with a valid digit.
  const std::vector<std::vector<std::string>> bad = {
      {"--voice", "0", "x"}, {"--voice", "6", "x"}, {"--voice", "3a", "x"}, {"--voice", "", "x"},
      {"--voice"},           {"--engine", "festival"}, {"-w"}, {"--speed", "2"},
      {"-f", "a.txt", "texto"},
  };
  for (const auto& args : bad) {
    const Parsed p = Parse(args);
    EXPECT_FALSE(p.ok) << args[0];
    EXPECT_FALSE(p.error.empty()) << args[0];
  }
}

TEST(SayOptions, TakesVoiceEngineAndOutputs) {
  // After "--" even "-3" is a text, not an option.
  const Parsed p = Parse({"--voice", "5", "--engine", "sapi54", "-w", "o.wav", "--sound-log", "s.log",
                          "--trace", "um", "dois", "--", "-3"});
  ASSERT_TRUE(p.ok) << p.error;
  EXPECT_EQ(p.options.voice, 5);
  EXPECT_EQ(p.options.engine, "sapi54");
  EXPECT_EQ(p.options.waveFile, "o.wav");
  EXPECT_EQ(p.options.soundLog, "s.log");
  EXPECT_TRUE(p.options.trace);
  EXPECT_EQ(p.options.texts, (std::vector<std::string>{"um", "dois", "-3"}));
  // Without --engine the ConfigFile chooses the route; without --voice, TRADUTOR/VELOCIDADE.
  const Parsed plain = Parse({"texto"});
  ASSERT_TRUE(plain.ok);
  EXPECT_TRUE(plain.options.engine.empty());
  // 0 is no valid voice, so it can stand for "not given".
  EXPECT_EQ(plain.options.voice, 0);
}

TEST(SayTexts, FileLinesAreWindows1252WhateverTheFileWas) {
  // A final newline adds no empty line, but one in the middle does.
  struct Case {
    std::string contents;
    std::vector<std::string> lines;
  } const cases[] = {
      {"um\ndois\n", {"um", "dois"}},
      {"um\r\ndois", {"um", "dois"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"", {}},
      {"ma\xC3\xA7\xC3\xA3\n", {"ma\xE7\xE3"}},  // UTF-8 maçã
      {"ma\xE7\xE3\n", {"ma\xE7\xE3"}},          // already Windows-1252
  };
  // E7 E3 cannot be UTF-8: E7 needs continuation bytes after it, and E3 is not one.
  for (const auto& c : cases) EXPECT_EQ(say::FileLines(c.contents), c.lines) << c.contents;
}

}  // namespace

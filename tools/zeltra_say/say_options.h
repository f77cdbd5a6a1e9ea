// The command line of zeltra-say.
#pragma once

#include <string>
#include <vector>

namespace say {

struct Options {
  int voice = 0;  // 0: TRADUTOR/VELOCIDADE
  std::string engine;  // empty: the route the ConfigFile asks for
  std::string waveFile;  // -w
  std::string soundLog;
  std::string textFile;  // -f
  bool trace = false;
  bool lines = false;
  std::vector<std::string> texts;  // UTF-8
};

// Fills `out`; false with a message in `error` for a bad command line.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

inline constexpr const char* kUsage =
    "usage: zeltra-say [--voice N] [--engine builtin|mbrola|sapi4|sapi5|sapi54]\n"
    "                  [-w FILE.wav] [--sound-log FILE] [--trace] [--lines] [-f FILE | TEXT...]\n";

}  // namespace say

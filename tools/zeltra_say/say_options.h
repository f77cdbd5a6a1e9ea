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
  bool help = false;     // --help: the usage on standard output, nothing spoken
  bool version = false;  // --version
  std::vector<std::string> texts;  // UTF-8
};

// Fills `out`; false with a message in `error` for a bad command line.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);

inline constexpr const char* kUsage =
    "usage: zeltra-say [--voice N] [--engine builtin|mbrola|sapi4|sapi5|sapi54]\n"
    "                  [-w FILE.wav] [--sound-log FILE] [--trace] [--lines] [-f FILE | TEXT...]\n";

// --help: the usage and what each option does.
inline constexpr const char* kHelp =
    "Speaks a text with the ZELTRA speech environment's voice.\n"
    "Without TEXT or -f, the text is read from standard input (as with -f -),\n"
    "one line at a time.\n"
    "\n"
    "  --voice N        voice 1 (slowest) to 5 (fastest); default TRADUTOR/VELOCIDADE\n"
    "  --engine NAME    builtin, mbrola, sapi4, sapi5 or sapi54 instead of the\n"
    "                   route ZELTRA.INI asks for\n"
    "  -w FILE.wav      write everything that would be heard into FILE.wav; - is\n"
    "                   standard output\n"
    "  --sound-log FILE one line per sound played, as the editor logs them\n"
    "  --trace          the phonemes and units of each word group\n"
    "  --lines          the MBROLA engine's input lines instead of sound\n"
    "  -f FILE          speak FILE line by line (UTF-8, else Windows-1252); - is\n"
    "                   standard input\n"
    "  --help, --version\n"
    "\n"
    "Exit status: 0 spoken, 1 the text or the speech data could not be read,\n"
    "2 a wrong command line. See zeltra-say(1).\n";

}  // namespace say

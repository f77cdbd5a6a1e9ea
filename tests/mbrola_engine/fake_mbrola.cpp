// A stand-in for the mbrola program, for the binding's tests: reads phoneme
// lines on standard input and writes, for each "NAME MS ...", MS x 16
// samples whose value is NAME's first letter. The voice's file name says
// how it behaves:
//   good   everything written at the end of the input
//   slow   each line's samples written at once, 5 ms apart
//   tiny   50 samples for the whole text
//   dies   exits with status 3 at the second phoneme, saying so
//   bad    refuses the voice at once
// $FAKE_MBROLA_LOG, when set, gets one "start ARGS" line per run.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  std::string args, voice;
  for (int i = 1; i < argc; ++i) {
    args += std::string(" ") + argv[i];
    if (argv[i][0] != '-' && voice.empty() && std::strcmp(argv[i - 1], "-v") != 0) voice = argv[i];
  }
  if (const char* log = std::getenv("FAKE_MBROLA_LOG")) {
    if (std::FILE* f = std::fopen(log, "a")) {
      std::fprintf(f, "start%s\n", args.c_str());
      std::fclose(f);
    }
  }
  const std::string mode = voice.substr(voice.find_last_of('/') + 1);
  if (mode == "bad") {
    std::fprintf(stderr, "Fatal error: cannot open the database %s\n", voice.c_str());
    return 1;
  }
  std::vector<short> out;
  int phonemes = 0;
  for (std::string line; std::getline(std::cin, line);) {
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    const std::size_t blank = line.find(' ');
    if (blank == std::string::npos) continue;
    if (++phonemes == 2 && mode == "dies") {
      std::fprintf(stderr, "fake mbrola: died at %s\n", line.c_str());
      return 3;
    }
    const int ms = std::atoi(line.c_str() + blank + 1);
    out.insert(out.end(), static_cast<std::size_t>(ms) * 16, static_cast<short>(line[0]));
    if (mode == "slow") {
      std::fwrite(out.data(), 2, out.size(), stdout);
      std::fflush(stdout);
      out.clear();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  if (mode == "tiny") out.assign(50, 't');
  std::fwrite(out.data(), 2, out.size(), stdout);
  return 0;
}

// zeltra-say: speaks a text with the environment's speech, as a user trying
// a voice would, or shows the MBROLA engine's input lines for it.
#include <cstdio>

#include "say_options.h"
#include "say_run.h"
#include "say_texts.h"

int main(int argc, char** argv) {
  say::Options opt;
  std::string error;
  if (!say::ParseOptions(argc, argv, opt, error)) {
    std::fprintf(stderr, "zeltra-say: %s\n%s", error.c_str(), say::kUsage);
    return 2;
  }
  if (opt.help) {
    std::printf("%s\n%s", say::kUsage, say::kHelp);
    return 0;
  }
  if (opt.version) {
    std::printf("zeltra-say %s\n", ZELTRA_VERSION);
    return 0;
  }
  const auto texts = say::TextsToSpeak(opt);
  if (!texts) {
    const bool input = opt.textFile.empty() || opt.textFile == "-";
    std::fprintf(stderr, "zeltra-say: cannot read %s\n", input ? "the standard input" : opt.textFile.c_str());
    return 1;
  }
  if (opt.lines) return say::PrintMbrolaLines(*texts);
  return say::SpeakTexts(opt, *texts);
}

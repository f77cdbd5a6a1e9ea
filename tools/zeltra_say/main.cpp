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
  const auto texts = say::TextsToSpeak(opt);
  if (!texts) {
    std::fprintf(stderr, "zeltra-say: cannot read %s\n", opt.textFile.c_str());
    return 1;
  }
  if (opt.lines) return say::PrintMbrolaLines(*texts);
  return say::SpeakTexts(opt, *texts);
}

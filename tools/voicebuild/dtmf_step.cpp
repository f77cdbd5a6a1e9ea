// The touch-tone step: dtmf_<key>.wav in the letters folder, "X" standing
// for the star key.
#include <cstdio>
#include <filesystem>
#include <string>

#include "dtmf.h"
#include "level.h"
#include "render.h"
#include "steps.h"
#include "wav_writer.h"

namespace voicebuild {

// Renders each key in turn, runs it through the finishing chain shared with speech and writes it
// to a file of its own. Returns 2 when the option is missing and 1 on the first failure, which
// leaves the files already written in place.
int RunTouchTonesStep(const Options& options) {
  if (options.out.empty()) {
    std::fprintf(stderr, "voicebuild dtmf: --out is needed\n");
    return 2;
  }
  const std::filesystem::path folder = std::filesystem::path(options.out) / "kopavi/som/letras";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "voicebuild: %s: %s\n", folder.string().c_str(), error.message().c_str());
    return 1;
  }
  for (char key : std::string("0123456789#*")) {
    // Only the star is replaced; the # key keeps its own character, as dtmf_#.wav.
    const std::string name = std::string("dtmf_") + (key == '*' ? 'X' : key) + ".wav";
    // FinishSound sets the final level, so the amplitude TouchTone picks does not decide how loud
    // the file is.
    const auto pcm = FinishSound(TouchTone(key));
    if (!WriteFileAtomically((folder / name).string(), WaveFileImage(pcm, kOutputRate))) {
      std::fprintf(stderr, "voicebuild: %s cannot be written\n", (folder / name).string().c_str());
      return 1;
    }
  }
  std::printf("voicebuild: 12 touch tones\n");
  return 0;
}

}  // namespace voicebuild

// The finishing chain shared by every recording.
#include "render.h"

#include "level.h"
#include "resample.h"
#include "trim.h"
#include "wav_writer.h"

namespace voicebuild {

std::vector<std::uint8_t> FinishSound(std::vector<double> samples) {
  // Level first: the silence threshold is then the same for every sound.
  LevelLoudness(samples, kOutputRate);
  TrimSilence(samples, kOutputRate);
  if (samples.empty()) return {};
  return ToPcm8(samples);
}

std::vector<std::uint8_t> FinishSpeech(std::span<const std::int16_t> samples22050) {
  return FinishSound(DecimateByTwo(samples22050));
}

}  // namespace voicebuild

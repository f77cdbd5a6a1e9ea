// One espeak-ng instance speaking Brazilian Portuguese, as 16-bit samples at
// the library's own rate. libespeak-ng keeps global state: one instance per
// process, which is why the recordings step runs worker processes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace voicebuild {

struct VoiceSettings {
  int rate = 160;   // words per minute
  int pitch = 50;   // 0..100
  int range = 50;   // pitch range, 0..100
};

class EspeakVoice {
 public:
  // Starts the library in synchronous mode with the pt-br voice; ok() tells
  // whether that worked.
  explicit EspeakVoice(const VoiceSettings& settings = {});
  ~EspeakVoice();
  EspeakVoice(const EspeakVoice&) = delete;
  EspeakVoice& operator=(const EspeakVoice&) = delete;

  bool ok() const { return ok_; }
  int sampleRate() const { return rate_; }

  // Speaks UTF-8 text; phoneme mnemonics between [[ and ]] are taken as
  // espeak phonemes ("[[d'ablju]]"). Empty on failure.
  std::vector<std::int16_t> Synthesize(std::string_view utf8);

 private:
  bool ok_ = false;
  int rate_ = 0;
};

}  // namespace voicebuild

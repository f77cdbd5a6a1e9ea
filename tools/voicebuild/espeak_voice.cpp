// The espeak-ng wrapper: synchronous synthesis into a buffer.
#include "espeak_voice.h"

#include <espeak-ng/speak_lib.h>

namespace voicebuild {
namespace {

// The callback sees only the library's user data pointer of each event; the
// buffer being filled is reached through it.
int CollectSamples(short* samples, int count, espeak_EVENT* events) {
  if (samples == nullptr || count <= 0 || events == nullptr) return 0;
  auto* out = static_cast<std::vector<std::int16_t>*>(events->user_data);
  if (out != nullptr) out->insert(out->end(), samples, samples + count);
  return 0;
}

}  // namespace

EspeakVoice::EspeakVoice(const VoiceSettings& settings) {
  rate_ = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate_ <= 0) return;
  espeak_SetSynthCallback(CollectSamples);
  if (espeak_SetVoiceByName("pt-br") != EE_OK) {
    espeak_VOICE wanted{};
    wanted.languages = "pt-br";
    if (espeak_SetVoiceByProperties(&wanted) != EE_OK) return;
  }
  espeak_SetParameter(espeakRATE, settings.rate, 0);
  espeak_SetParameter(espeakPITCH, settings.pitch, 0);
  espeak_SetParameter(espeakRANGE, settings.range, 0);
  ok_ = true;
}

EspeakVoice::~EspeakVoice() {
  if (rate_ > 0) espeak_Terminate();
}

std::vector<std::int16_t> EspeakVoice::Synthesize(std::string_view utf8) {
  std::vector<std::int16_t> out;
  if (!ok_) return out;
  const std::string text(utf8);
  const espeak_ERROR e = espeak_Synth(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                      espeakCHARS_UTF8 | espeakPHONEMES, nullptr, &out);
  if (e != EE_OK) out.clear();
  return out;
}

}  // namespace voicebuild

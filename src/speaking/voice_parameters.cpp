// A voice's settings from the SINTETIZADOR section: its diphone database,
// the synthesizer's cut, floor and gap, the wave player's switches and the
// punctuation pauses. Voice 3 reads DIFONES3, CORTEFON3 and so on.
#include "speaking/voice_parameters.h"

#include <algorithm>
#include <string>

#include "audio/wave_player.h"
#include "host/module_state.h"
#include "speech_core/config_values.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"
#include "synth/synthesizer.h"

namespace speech {
namespace {

constexpr std::string_view kSection = "SINTETIZADOR";
constexpr std::size_t kDatabaseNameLength = 8;
// Values a mistyped ZELTRA.INI could give that would leave the program
// silent for hours (a pause of 2^31 ms, a gap of 2^31 samples between
// words) are held to these: five seconds of pause, one second of gap.
constexpr int kMaxPauseMs = 5000;
constexpr int kMaxWordGapSamples = 11025;

int Limited(int value, int most) { return std::clamp(value, 0, most); }

PunctuationPauses gPauses;

void ResetPauses() { gPauses = PunctuationPauses{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetPauses);

}  // namespace

const PunctuationPauses& CurrentPauses() { return gPauses; }

void SetVoiceParameters(int cut, int floor, int gap, bool compressMono, bool fastRate) {
  synth::SynthSetVoice(cut, floor, gap);
  audio::SetCompressMono(compressMono);
  audio::SetFastRate(fastRate);
}

void ReadVoiceParameters(int voice) {
  const std::string n = std::to_string(voice);
  const auto key = [&n](std::string_view name) { return std::string(name) + n; };

  std::string database = ReadConfigValue(kSection, key("DIFONES"));
  if (database.size() > kDatabaseNameLength) database.resize(kDatabaseNameLength);
  synth::SetSynthDatabaseName(database);

  const int cut = ReadWholeNumber(kSection, key("CORTEFON"));
  const int floor = ReadWholeNumber(kSection, key("SOBRAFON"));
  const int gap = Limited(ReadWholeNumber(kSection, key("INTERPAL")), kMaxWordGapSamples);
  const bool compress = ReadYesNo(kSection, key("CORTAFALA"));
  const bool fast = ReadYesNo(kSection, key("RAPIDINHO"));
  SetVoiceParameters(cut, floor, gap, compress, fast);

  gPauses.fullStop = Limited(ReadWholeNumber(kSection, key("PAUSAPONTO"), 250), kMaxPauseMs);
  gPauses.comma = Limited(ReadWholeNumber(kSection, key("PAUSAVIRG"), 150), kMaxPauseMs);
  gPauses.colon = Limited(ReadWholeNumber(kSection, key("PAUSADOISPONTOS"), 200), kMaxPauseMs);
}

}  // namespace speech

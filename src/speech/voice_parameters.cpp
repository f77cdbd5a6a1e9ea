// A voice's settings from the SINTETIZADOR section: its diphone database,
// the synthesizer's cut, floor and gap, the wave player's switches and the
// punctuation pauses. Voice 3 reads DIFONES3, CORTEFON3 and so on.
#include "speech/voice_parameters.h"

#include <string>

#include "audio/wave_player.h"
#include "speech/config_values.h"
#include "speech/speech_core.h"
#include "speech/text_speaking.h"
#include "synth/synthesizer.h"

namespace speech {
namespace {

constexpr std::string_view kSection = "SINTETIZADOR";
constexpr std::size_t kDatabaseNameLength = 8;

PunctuationPauses gPauses;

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
  const int gap = ReadWholeNumber(kSection, key("INTERPAL"));
  const bool compress = ReadYesNo(kSection, key("CORTAFALA"));
  const bool fast = ReadYesNo(kSection, key("RAPIDINHO"));
  SetVoiceParameters(cut, floor, gap, compress, fast);

  gPauses.fullStop = ReadWholeNumber(kSection, key("PAUSAPONTO"), 250);
  gPauses.comma = ReadWholeNumber(kSection, key("PAUSAVIRG"), 150);
  gPauses.colon = ReadWholeNumber(kSection, key("PAUSADOISPONTOS"), 200);
}

}  // namespace speech

// Recorded sounds: characters, spelling and prompts.
#include <string>

#include "audio/wave_player.h"
#include "console/console.h"
#include "host/paths.h"
#include "speech_core/capitals.h"
#include "speech_core/speech_core.h"
#include "speech_core/speech_core_state.h"

namespace speech {

using internal::Core;

// "_zero" lies in the letters folder as _zero.wav; "MEOK" in the program
// folder as MEOK.wav.
std::string PromptPath(std::string_view name) {
  const std::string& folder = !name.empty() && name[0] == '_' ? Core().lettersFolder
                                                               : Core().programFolder;
  return folder + std::string(name) + ".wav";
}

// Code 65 plays _65.wav: capitals and small letters are recordings of
// their own, codes above 127 are Windows-1252 characters; a capital carries
// the cue that ZELTRA.INI chooses.
void SpeakCharacter(std::uint8_t code) {
  WaitPendingSpeech();
  PlayCharacterRecording(code, Core().lettersFolder + "_" + std::to_string(code) + ".wav");
}

void SpellText(std::string_view text) {
  for (char c : text) {
    if (console::KeyPressed()) return;
    SpeakCharacter(static_cast<std::uint8_t>(c));
  }
}

void PlayPrompt(std::string_view name) {
  WaitPendingSpeech();
  audio::WavePlayFile(PromptPath(name));
}

bool PromptExists(std::string_view name) { return host::FileExists(PromptPath(name)); }

}  // namespace speech

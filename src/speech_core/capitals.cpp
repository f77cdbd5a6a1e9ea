// The capital-letter cue. Each cue leaves its own line in the sound log
// (the "maiúscula" recording, a tone, or an image at a raised rate), so a
// run without a person can tell a capital from a small letter.
#include "speech_core/capitals.h"

#include <optional>
#include <string>

#include "audio/wave_player.h"
#include "console/console.h"
#include "host/cp1252_letters.h"
#include "host/files.h"
#include "host/module_state.h"
#include "host/wave_header.h"
#include "speech_core/speech_core.h"

namespace speech {
namespace {

CapitalCue gCue = CapitalCue::kNone;

void ResetCue() { gCue = CapitalCue::kNone; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetCue);

constexpr std::uint16_t kCueToneHz = 1760;
constexpr int kCueToneMs = 60;
// The raised letter plays at 5/4 of its rate: a major third higher.
constexpr std::uint32_t kPitchNumerator = 5, kPitchDenominator = 4;

// Raises the 32-bit rate field at `field` (the sample rate or the byte rate).
void RaiseRateField(std::uint8_t* field) {
  const std::uint32_t v = host::ReadLe32(field) * kPitchNumerator / kPitchDenominator;
  for (int i = 0; i < 4; ++i) field[i] = static_cast<std::uint8_t>(v >> (8 * i) & 0xFF);
}

// The recording with its rate raised in the plain 44-byte header; a file
// that is not one plays as it is.
void PlayRaised(std::string_view path) {
  std::optional<std::string> wav = host::ReadWholeFile(path);
  if (!wav || wav->size() <= host::kWaveHeaderBytes || wav->compare(0, 4, "RIFF") != 0) {
    audio::WavePlayFile(path);
    return;
  }
  auto* image = reinterpret_cast<std::uint8_t*>(wav->data());
  RaiseRateField(image + 24);
  RaiseRateField(image + 28);
  PlayImageAndWait(image, static_cast<std::uint32_t>(wav->size()));
}

}  // namespace

CapitalCue ParseCapitalCue(std::string_view value) {
  const std::string v = UpperCaseText(value);
  if (v == "AGUDO") return CapitalCue::kPitch;
  if (v == "TOM") return CapitalCue::kTone;
  if (v == "PALAVRA") return CapitalCue::kWord;
  return CapitalCue::kNone;
}

void ReadCapitalCue() { gCue = ParseCapitalCue(ReadConfigValue("TRADUTOR", "MAIUSCULA")); }
CapitalCue CurrentCapitalCue() { return gCue; }
void SetCapitalCue(CapitalCue cue) { gCue = cue; }

bool IsCapitalLetter(std::uint8_t code) { return host::IsCp1252Upper(code); }

void PlayCharacterRecording(std::uint8_t code, std::string_view path) {
  if (!IsCapitalLetter(code) || gCue == CapitalCue::kNone) {
    audio::WavePlayFile(path);
    return;
  }
  switch (gCue) {
    case CapitalCue::kWord:
      PlayPrompt("_MAIUSC");
      audio::WavePlayFile(path);
      break;
    case CapitalCue::kTone:
      console::StartTone(kCueToneHz);
      console::PauseMs(kCueToneMs);
      console::StopTone();
      audio::WavePlayFile(path);
      break;
    case CapitalCue::kPitch: PlayRaised(path); break;
    case CapitalCue::kNone: break;
  }
}

}  // namespace speech

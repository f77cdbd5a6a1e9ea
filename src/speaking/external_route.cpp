// Starting and stopping the external engine, and hooking it into the
// speech core's busy test and stop.
#include "speaking/external_route.h"

#include <string>

#include "engines/dispatcher.h"
#include "engines/engine.h"
#include "host/module_state.h"
#include "speech_core/config_values.h"
#include "speech_core/speech_core.h"

namespace speech {
namespace {

std::string gOutputFile;
int gEngineType = engines::kSapi4Engine;

void ResetRoute() {
  gOutputFile.clear();
  gEngineType = engines::kSapi4Engine;
}
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetRoute);

bool EngineStillSpeaking() { return engines::EngineBusy(0); }

// The MBROLA engine's sound sits in the wave player's queue rather than in
// the engine, so it is silenced even when it no longer reports busy.
void SilenceEngine() {
  if (engines::EngineBusy(0) || EngineType() == engines::kMbrolaEngine) engines::EngineSilence();
}

// Voices 1..5 in each engine's units. MBROLA: its speed as measured with
// zeltra-say over a sentence of 33 words (150, 233, 301, 350, 422 words a
// minute). SAPI 4: SpeedSet takes words a minute. SAPI 5 and 5.4: the rate
// from -10 to 10, which the voices over espeak-ng turn into 175 words a
// minute at 0, 80 at -10 and 450 at 10, each step by the same factor
// (-2 is 150, 3 is 232, 6 is 308, 8 is 373, 10 is 450).
constexpr int kMbrolaSpeeds[5] = {-2, 3, 5, 6, 7};
constexpr int kSapi4Speeds[5] = {150, 225, 300, 375, 450};
constexpr int kSapi5Rates[5] = {-2, 3, 6, 8, 10};

}  // namespace

int EngineSpeedForVoice(int type, int voice) {
  if (voice < 1 || voice > 5) return 0;
  const auto at = static_cast<std::size_t>(voice - 1);
  if (type == engines::kMbrolaEngine) return kMbrolaSpeeds[at];
  if (type == 5 || type == 54) return kSapi5Rates[at];
  return kSapi4Speeds[at];
}

int EngineType() { return gEngineType; }

bool StartExternalEngine(int chosenVoice) {
  DetachExternalVoice();
  if (!IsYes(ReadConfigValue("TRADUTOR", "SAPI"))) return false;
  const int voice = ReadWholeNumber("SERVFALA", "VOZ");
  int speed = ReadWholeNumber("SERVFALA", "VELOCIDADE");
  const int pitch = ReadWholeNumber("SERVFALA", "TOM");
  const int type = ReadWholeNumber("SERVFALA", "TIPOSAPI");
  // Only the SAPI 4 voices take speeds above 10.
  if (type != engines::kSapi4Engine && speed > 10) speed = 0;
  if (chosenVoice >= 1 && chosenVoice <= 5) speed = EngineSpeedForVoice(type, chosenVoice);
  const bool started = engines::EngineStart(voice, speed, pitch, type, gOutputFile);
  gEngineType = type;
  if (started) AttachExternalVoice({EngineStillSpeaking, SilenceEngine});
  return started;
}

void SetEngineOutputFile(std::string_view name) { gOutputFile = std::string(name); }

void StopExternalEngine() {
  if (!ExternalEngineActive()) return;
  engines::EngineStop();
  DetachExternalVoice();
}

}  // namespace speech

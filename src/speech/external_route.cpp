// Starting and stopping the external engine, and hooking it into the
// speech core's busy test and stop.
#include "speech/external_route.h"

#include <string>

#include "engines/dispatcher.h"
#include "engines/engine.h"
#include "speech/config_values.h"
#include "speech/speech_core.h"

namespace speech {
namespace {

std::string gOutputFile;

bool EngineStillSpeaking() { return engines::EngineBusy(0); }

// The MBROLA engine's sound sits in the wave player's queue rather than in
// the engine, so it is silenced even when it no longer reports busy.
void SilenceEngine() {
  if (engines::EngineBusy(0) || EngineType() == engines::kMbrolaEngine) engines::EngineSilence();
}

}  // namespace

bool StartExternalEngine() {
  SetExternalEngineActive(false);
  SetExternalHooks({});
  if (!IsYes(ReadConfigValue("TRADUTOR", "SAPI"))) return false;
  const int voice = ReadWholeNumber("SERVFALA", "VOZ");
  int speed = ReadWholeNumber("SERVFALA", "VELOCIDADE");
  const int pitch = ReadWholeNumber("SERVFALA", "TOM");
  const int type = ReadWholeNumber("SERVFALA", "TIPOSAPI");
  // Only the SAPI 4 voices take speeds above 10.
  if (type != engines::kSapi4Engine && speed > 10) speed = 0;
  const bool started = engines::EngineStart(voice, speed, pitch, type, gOutputFile);
  SetEngineType(type);
  if (started) SetExternalHooks({EngineStillSpeaking, SilenceEngine});
  SetExternalEngineActive(started);
  return started;
}

void SetEngineOutputFile(std::string_view name) { gOutputFile = std::string(name); }

void StopExternalEngine() {
  if (!ExternalEngineActive()) return;
  engines::EngineStop();
  SetExternalEngineActive(false);
  SetExternalHooks({});
}

}  // namespace speech

// Starting and stopping speech: the voice, the built-in synthesizer, the
// sound folders, and an external engine when the ConfigFile asks for one.
#include "speech/text_speaking.h"

#include <string>

#include "console/console.h"
#include "engines/dispatcher.h"
#include "engines/engine.h"
#include "host/cp1252.h"
#include "speech/config_values.h"
#include "speech/speech_core.h"
#include "synth/synthesizer.h"

namespace speech {
namespace {

using namespace host::literals;

constexpr int kDefaultVoice = 3;
int gVoice = kDefaultVoice;

bool EngineStillSpeaking() { return engines::EngineBusy(0); }

// The MBROLA engine's sound sits in the wave player's queue rather than in
// the engine, so it is silenced even when it no longer reports busy.
void SilenceEngine() {
  if (engines::EngineBusy(0) || EngineType() == engines::kMbrolaEngine)
    engines::EngineSilence();
}

[[noreturn]] void FailStartup(int code) {
  console::WriteLine(std::string("Erro de inicialização: "_w) + std::to_string(code));
  console::WriteLine(std::string("Banco de dados de voz: "_w) + synth::SynthDatabaseName());
  synth::SynthShutdown();
  console::ReadLine();  // the user reads the message and presses Enter
  console::CloseConsoleAndExit();
}

void StartExternalEngine() {
  SetExternalEngineActive(false);
  SetExternalHooks({});
  if (!IsYes(ReadConfigValue("TRADUTOR", "SAPI"))) return;
  const int voice = ReadWholeNumber("SERVFALA", "VOZ");
  int speed = ReadWholeNumber("SERVFALA", "VELOCIDADE");
  const int pitch = ReadWholeNumber("SERVFALA", "TOM");
  const int type = ReadWholeNumber("SERVFALA", "TIPOSAPI");
  // Only the SAPI 4 voices take speeds above 10.
  if (type != engines::kSapi4Engine && speed > 10) speed = 0;
  const bool started = engines::EngineStart(voice, speed, pitch, type, "");
  SetEngineType(type);
  if (started) SetExternalHooks({EngineStillSpeaking, SilenceEngine});
  SetExternalEngineActive(started);  // a failed start keeps the built-in route
}

}  // namespace

int CurrentVoice() { return gVoice; }

void SpeechStartup(int voice, std::string_view programFolder) {
  if (voice < 1) voice = ReadWholeNumber("TRADUTOR", "VELOCIDADE");
  if (voice < 1 || voice > 5) voice = kDefaultVoice;
  gVoice = voice;

  ReadVoiceParameters(voice);
  if (const int code = synth::SynthStartup(); code != 0) FailStartup(code);
  SetSoundFolders(programFolder);
  ReadVoiceParameters(voice);  // again, now that the synthesizer runs
  StartExternalEngine();
}

void SpeechShutdown() {
  WaitWhileBusy();
  StopSpeech();
  if (ExternalEngineActive()) {
    engines::EngineStop();
    SetExternalEngineActive(false);
    SetExternalHooks({});
  }
  synth::SynthShutdown();
}

}  // namespace speech

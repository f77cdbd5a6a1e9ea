// Starting and stopping speech: the voice, the built-in synthesizer, the
// sound folders, and an external engine when the ConfigFile asks for one.
#include "speaking/text_speaking.h"

#include <string>

#include "console/console.h"
#include "host/cp1252.h"
#include "host/module_state.h"
#include "speech_core/capitals.h"
#include "speech_core/config_values.h"
#include "speaking/external_route.h"
#include "speaking/punctuation.h"
#include "speech_core/speech_core.h"
#include "synth/synthesizer.h"

namespace speech {
namespace {

using namespace host::literals;

constexpr int kDefaultVoice = 3;
int gVoice = kDefaultVoice;
StartupFailure gStartupFailure;
StartupFailureFn gStartupFailureHandler = nullptr;

void ResetVoiceAndFailure() {
  gVoice = kDefaultVoice;
  gStartupFailure = StartupFailure();
  gStartupFailureHandler = nullptr;
}
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetVoiceAndFailure);

// The synthesizer could not start: what failed is kept and handed to the
// program, which decides what follows.
bool FailStartup(synth::StartupResult result) {
  gStartupFailure = {result.code, synth::SynthDatabaseName(), std::move(result.failure)};
  synth::SynthShutdown();
  if (gStartupFailureHandler) gStartupFailureHandler(gStartupFailure);
  return false;
}

// What the console cannot do here, said in words.
void SayNotice(console::Notice notice) {
  if (notice == console::Notice::kBrailleUnavailable)
    SpeakText("Teclado braille não disponível neste terminal"_w);
  else if (notice == console::Notice::kMagnifierIsTheTerminals)
    SpeakText("A lupa é a do terminal: use o zoom dele"_w);
}

}  // namespace

int CurrentVoice() { return gVoice; }
const StartupFailure& LastStartupFailure() { return gStartupFailure; }
void SetStartupFailureHandler(StartupFailureFn handler) { gStartupFailureHandler = handler; }

void ShowStartupFailure(const StartupFailure& failure) {
  console::WriteLine(std::string("Erro de inicialização: "_w) + std::to_string(failure.code));
  console::WriteLine(std::string("Banco de dados de voz: "_w) + failure.database);
  console::WriteLine(host::Describe(failure.file));
  console::ReadLine();  // the user reads the message and presses Enter
}

bool SpeechStartup(int voice, std::string_view programFolder) {
  // A voice the caller chose (Ctrl+F4) also sets an external engine's speed.
  const int chosen = voice;
  if (voice < 1) voice = ReadWholeNumber("TRADUTOR", "VELOCIDADE");
  if (voice < 1 || voice > 5) voice = kDefaultVoice;
  gVoice = voice;

  ReadVoiceParameters(voice);
  ReadPunctuationLevel();
  ReadCapitalCue();
  if (synth::StartupResult r = synth::SynthStartup(); r.code != 0) return FailStartup(std::move(r));
  SetSoundFolders(programFolder);
  ReadVoiceParameters(voice);  // again, now that the synthesizer runs
  StartExternalEngine(chosen >= 1 && chosen <= 5 ? chosen : 0);
  console::SetNoticeHandler(SayNotice);
  return true;
}

void SpeechShutdown() {
  WaitWhileBusy();
  StopSpeech();
  StopExternalEngine();
  synth::SynthShutdown();
}

}  // namespace speech

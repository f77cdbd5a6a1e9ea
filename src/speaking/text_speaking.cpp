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
int gStartupFailure = 0;

void ResetVoiceAndFailure() {
  gVoice = kDefaultVoice;
  gStartupFailure = 0;
}
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetVoiceAndFailure);

[[noreturn]] void FailStartup(int code) {
  gStartupFailure = code;
  console::WriteLine(std::string("Erro de inicialização: "_w) + std::to_string(code));
  console::WriteLine(std::string("Banco de dados de voz: "_w) + synth::SynthDatabaseName());
  synth::SynthShutdown();
  console::ReadLine();  // the user reads the message and presses Enter
  // The program could not start: its exit status says so.
  console::SetExitCode(1);
  console::CloseConsoleAndExit();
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
int StartupFailureCode() { return gStartupFailure; }

void SpeechStartup(int voice, std::string_view programFolder) {
  // A voice the caller chose (Ctrl+F4) also sets an external engine's speed.
  const int chosen = voice;
  if (voice < 1) voice = ReadWholeNumber("TRADUTOR", "VELOCIDADE");
  if (voice < 1 || voice > 5) voice = kDefaultVoice;
  gVoice = voice;

  ReadVoiceParameters(voice);
  ReadPunctuationLevel();
  ReadCapitalCue();
  if (const int code = synth::SynthStartup(); code != 0) FailStartup(code);
  SetSoundFolders(programFolder);
  ReadVoiceParameters(voice);  // again, now that the synthesizer runs
  StartExternalEngine(chosen >= 1 && chosen <= 5 ? chosen : 0);
  console::SetNoticeHandler(SayNotice);
}

void SpeechShutdown() {
  WaitWhileBusy();
  StopSpeech();
  StopExternalEngine();
  synth::SynthShutdown();
}

}  // namespace speech

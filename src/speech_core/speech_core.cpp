// Waiting for speech, stopping it, and reading a key with its echo.
#include "speech_core/speech_core.h"

#include "audio/wave_player.h"
#include "console/console.h"
#include "host/cp1252_letters.h"
#include "host/messages.h"
#include "host/module_state.h"
#include "host/paths.h"
#include "speech_core/speech_core_state.h"

namespace speech {
namespace internal {

CoreState& Core() {
  static CoreState state = [] {
    CoreState s;
    s.startupFolder = host::CurrentFolder();  // already without a trailing "/"
    return s;
  }();
  return state;
}

}  // namespace internal

namespace {
// The start-up folder is the current folder when the program is loaded.
[[maybe_unused]] const bool gStateAtLoad = (internal::Core(), true);

// All but the start-up folder, which belongs to the process.
void ResetCore() {
  auto& s = internal::Core();
  s = internal::CoreState{.startupFolder = s.startupFolder};
}
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetCore);
}  // namespace

using internal::Core;

bool SpeechBusy() {
  if (console::KeyPressed()) {
    StopSpeech();
    return false;
  }
  if (audio::WavePlaying()) return true;
  const auto& s = Core();
  return s.externalEngineActive && s.externalVoice.busy && s.externalVoice.busy();
}

void WaitWhileBusy() {
  while (SpeechBusy()) host::WaitMessage();
}

void WaitPendingSpeech() {
  if (!Core().speechPending) return;
  WaitWhileBusy();
  Core().speechPending = false;
}

void StopSpeech() {
  audio::WaveStop();
  auto& s = Core();
  s.stopRequested = true;
  if (s.externalEngineActive && s.externalVoice.silence) s.externalVoice.silence();
  // Wakes any loop blocked in a wait for window messages.
  host::PostMessage(console::ConsoleWindow(), kSpeechStoppedMessage, 0, 0);
}

std::uint8_t ReadKeyWithEcho() {
  const std::uint8_t key = console::ReadKeyCode();
  StopSpeech();
  // The 0 that opens an extended key is not heard: its second byte is
  // still queued, and nothing plays while a key waits.
  SpeakCharacter(key);
  return key;
}

void PauseUnlessKey(int milliseconds) {
  for (int i = milliseconds / 50; i > 0; --i)
    if (!console::KeyPressed()) console::PauseMs(50);
}

// A plain byte rule: à becomes À, and so 247 (÷) becomes 215 (×) and
// 255 (ÿ) becomes 223 (ß).
std::string UpperCaseText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = host::ByteRuleUpper(c);
  return out;
}

void AttachExternalVoice(const ExternalVoice& voice) {
  Core().externalVoice = voice;
  Core().externalEngineActive = true;
}

void DetachExternalVoice() {
  Core().externalEngineActive = false;
  Core().externalVoice = {};
}

bool ExternalEngineActive() { return Core().externalEngineActive; }
void MarkSpeechPending() { Core().speechPending = true; }
bool SpeechPending() { return Core().speechPending; }
void BeginStoppableText() { Core().stopRequested = false; }
bool StopRequested() { return Core().stopRequested; }

}  // namespace speech

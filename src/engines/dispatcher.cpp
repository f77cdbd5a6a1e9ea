// The engine dispatcher: a plain selection on the type last started.
#include "engines/dispatcher.h"

#include <string>

#include "console/console.h"
#include "engines/engine.h"
#include "host/module_state.h"
#include "host/sound_log.h"

namespace engines {
namespace {

struct DispatcherState {
  std::int32_t engineType = kSapi4Engine;  // the type last started
};
DispatcherState gState;

void ResetDispatcher() { gState = DispatcherState{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetDispatcher);

const Engine& Current() { return EngineFor(gState.engineType); }

}  // namespace

std::int32_t EngineType() { return gState.engineType; }

bool EngineStart(std::int32_t voice, std::int32_t speed, std::int32_t pitch, std::int32_t type,
                 std::string_view outputFile) {
  gState.engineType = type;
  const bool started = Current().start(voice, speed, pitch, outputFile);
  // An engine may take a moment to settle after opening its voice; callers
  // expect it idle. No time limit: an engine that never settles is a fault
  // of that engine.
  if (started)
    while (EngineBusy(1)) console::PauseMs(50);
  return started;
}

void EngineStop() { Current().stop(); }

void EngineSpeak(std::string_view text) {
  host::LogSound("engine " + std::string(text));
  Current().speak(text);
}

bool EngineBusy(std::uint8_t mode) {
  console::PumpMessages();
  return Current().busy(mode);
}

void EngineSilence() { Current().silence(); }

}  // namespace engines

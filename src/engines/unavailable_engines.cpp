// The engine slots, each holding its engine (the SAPI engines, the MBROLA
// engine), or a stand-in until one is plugged in: the stand-in never
// starts, so the speech services keep the built-in synthesizer.
#include <array>

#include "engines/engine.h"
#include "engines/sapi_engines.h"
#include "host/module_state.h"
#include "mbrola_engine/control/engine_control.h"

namespace engines {
namespace {

enum Slot { kSlotSapi4, kSlotMbrola, kSlotSapi5, kSlotSapi54, kSlotCount };

bool NoStart(std::int32_t, std::int32_t, std::int32_t, std::string_view) { return false; }
void Nothing() {}
void IgnoreText(std::string_view) {}
bool NeverBusy(std::uint8_t) { return false; }

constexpr Engine kStandIn = {NoStart, Nothing, IgnoreText, NeverBusy, Nothing};
constexpr Engine kSapi4 = {Sapi4EngineStart, Sapi4EngineStop, Sapi4EngineSpeak, Sapi4EngineBusy, Sapi4EngineSilence};
constexpr Engine kSapi5 = {Sapi5EngineStart, Sapi5EngineStop, Sapi5EngineSpeak, Sapi5EngineBusy, Sapi5EngineSilence};
constexpr Engine kMbrola = {mbrola::MbrolaEngineStart, mbrola::MbrolaEngineStop, mbrola::MbrolaEngineSpeak,
                            mbrola::MbrolaEngineBusy, mbrola::MbrolaEngineSilence};
constexpr Engine kSapi54 = {Sapi54EngineStart, Sapi54EngineStop, Sapi54EngineSpeak, Sapi54EngineBusy,
                            Sapi54EngineSilence};

struct SlotState {
  std::array<Engine, kSlotCount> slots = {kSapi4, kMbrola, kSapi5, kSapi54};
};
SlotState gState;

// Each slot holds its own engine again, whatever was plugged in.
void ResetSlots() { gState = SlotState{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetSlots);

}  // namespace

int EngineSlotOf(int type) {
  switch (type) {
    case kMbrolaEngine: return kSlotMbrola;
    case kSapi5Engine: return kSlotSapi5;
    case kSapi54Engine: return kSlotSapi54;
    default: return kSlotSapi4;
  }
}

const Engine& EngineFor(int type) { return gState.slots[EngineSlotOf(type)]; }

Engine UnavailableEngine() { return kStandIn; }

Engine PlugEngine(int type, const Engine& engine) {
  Engine& slot = gState.slots[EngineSlotOf(type)];
  const Engine previous = slot;
  slot.start = engine.start ? engine.start : kStandIn.start;
  slot.stop = engine.stop ? engine.stop : kStandIn.stop;
  slot.speak = engine.speak ? engine.speak : kStandIn.speak;
  slot.busy = engine.busy ? engine.busy : kStandIn.busy;
  slot.silence = engine.silence ? engine.silence : kStandIn.silence;
  return previous;
}

}  // namespace engines

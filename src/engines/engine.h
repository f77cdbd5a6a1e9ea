// The engine interface every external voice engine implements, and the
// engine types the ConfigFile's TIPOSAPI names.
#pragma once

#include <cstdint>
#include <string_view>

namespace engines {

inline constexpr int kMbrolaEngine = 3;
inline constexpr int kSapi4Engine = 4;
inline constexpr int kSapi5Engine = 5;
inline constexpr int kSapi54Engine = 54;

// Posted to the console window while an engine speaks on threads of its
// own: it only wakes a caller blocked in the wait for a window message.
inline constexpr std::uint32_t kEngineWakeMessage = 2980;

struct Engine {
  // True when ready to speak. An empty output file name means live speech;
  // any other name makes the engine write its speech into that WAV file.
  // After a false start no other operation is called.
  bool (*start)(std::int32_t voice, std::int32_t speed, std::int32_t pitch,
                std::string_view outputFile) = nullptr;
  // Closes an output file and releases the engine.
  void (*stop)() = nullptr;
  // Hands a text over; the engine may speak it in the background.
  void (*speak)(std::string_view text) = nullptr;
  // Mode 1: text handed over and not yet finished; mode 0: that or sound
  // still playing.
  bool (*busy)(std::uint8_t mode) = nullptr;
  // Stops speech at once and drops waiting text; the engine stays ready.
  void (*silence)() = nullptr;
};

// The engine slot a type selects: 3, 5 and 54 their own, anything else
// SAPI 4.
int EngineSlotOf(int type);

// The engine serving a type (the slot's). Until an engine is plugged in, a
// slot holds a stand-in whose start answers false.
const Engine& EngineFor(int type);
// Plugs an engine into the slot of `type`; a null member falls back to the
// stand-in's. Returns the engine it replaces.
Engine PlugEngine(int type, const Engine& engine);
// The stand-in of a type: starts never, ignores text, never busy.
Engine UnavailableEngine();

}  // namespace engines

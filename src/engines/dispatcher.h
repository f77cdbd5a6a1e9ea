// The single door to the external engine in use: remembers the type
// started and routes each call to that type's engine.
#pragma once

#include <cstdint>
#include <string_view>

namespace engines {

// EngineType := type, start that engine; on success wait until it is idle.
bool EngineStart(std::int32_t voice, std::int32_t speed, std::int32_t pitch, std::int32_t type,
                 std::string_view outputFile);
void EngineStop();
void EngineSpeak(std::string_view text);
// Pumps window messages, then asks the engine.
bool EngineBusy(std::uint8_t mode);
void EngineSilence();

// 4 until the first EngineStart, then the type last started.
std::int32_t EngineType();

}  // namespace engines

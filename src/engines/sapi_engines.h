// The SAPI 4, SAPI 5 and SAPI 5.4 engines: the five operations of the
// engine interface for each, over the host's COM and SAPI objects.
#pragma once

#include <cstdint>
#include <string_view>

namespace engines {

bool Sapi4EngineStart(std::int32_t voice, std::int32_t speed, std::int32_t pitch, std::string_view outputFile);
void Sapi4EngineStop();
void Sapi4EngineSpeak(std::string_view text);
bool Sapi4EngineBusy(std::uint8_t mode);
void Sapi4EngineSilence();

bool Sapi5EngineStart(std::int32_t voice, std::int32_t speed, std::int32_t pitch, std::string_view outputFile);
void Sapi5EngineStop();
void Sapi5EngineSpeak(std::string_view text);
bool Sapi5EngineBusy(std::uint8_t mode);
void Sapi5EngineSilence();

bool Sapi54EngineStart(std::int32_t voice, std::int32_t speed, std::int32_t pitch, std::string_view outputFile);
void Sapi54EngineStop();
void Sapi54EngineSpeak(std::string_view text);
bool Sapi54EngineBusy(std::uint8_t mode);
void Sapi54EngineSilence();

}  // namespace engines

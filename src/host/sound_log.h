// The sound log of a headless run: one line per thing heard.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Appends one line ("play PATH RESULT", "read PATH", "image BYTES RATE BITS
// CHANNELS", "tone HZ", "tone off", "beep", "engine TEXT", "stream RATE
// BITS CHANNELS" when a voice opens its own stream) when a sound log is
// open; texts are Windows-1252 and written as UTF-8. Safe from any thread.
void LogSound(std::string_view cp1252Line);
bool SoundLogOpen();
// Opens (truncates) the log; an empty path closes it.
bool OpenSoundLog(const std::string& hostPath);

}  // namespace host

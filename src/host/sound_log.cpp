// The sound log: what a headless run heard, a line per event.
#include "host/sound_log.h"

#include <cstdio>
#include <mutex>

#include "host/cp1252.h"
#include "host/module_state.h"

namespace host {
namespace {
// Held for a whole line in LogSound, so text and newline from different threads do not mix.
std::mutex gLogMutex;
std::FILE* gLog = nullptr;
}  // namespace

bool OpenSoundLog(const std::string& hostPath) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  if (gLog) std::fclose(gLog);
  // Cleared at once, so that the empty-path return leaves no closed FILE for LogSound to write to.
  gLog = nullptr;
  if (hostPath.empty()) return true;
  gLog = std::fopen(hostPath.c_str(), "w");
  return gLog != nullptr;
}

namespace {
// Locks gLogMutex through OpenSoundLog, so it must not run with that mutex held.
void CloseSoundLog() { OpenSoundLog(""); }
[[maybe_unused]] const bool kResetRegistered = RegisterStateReset(CloseSoundLog);
}  // namespace

bool SoundLogOpen() {
  std::lock_guard<std::mutex> lock(gLogMutex);
  return gLog != nullptr;
}

void LogSound(std::string_view cp1252Line) {
  std::lock_guard<std::mutex> lock(gLogMutex);
  if (!gLog) return;
  const std::string line = Cp1252ToUtf8(cp1252Line);
  std::fwrite(line.data(), 1, line.size(), gLog);
  std::fputc('\n', gLog);
  // Flushed per line, so a crash loses no earlier line.
  std::fflush(gLog);
}

}  // namespace host

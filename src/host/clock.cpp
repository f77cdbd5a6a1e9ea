// Local time and sleeping, real or virtual.
#include "host/clock.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <ctime>
#include <thread>

#include "host/module_state.h"

namespace host {
namespace {

std::atomic<bool> gVirtual{false};
std::atomic<std::uint64_t> gVirtualMs{0};

// Virtual time starts again at zero.
void ResetClock() {
  gVirtual = false;
  gVirtualMs = 0;
}
[[maybe_unused]] const bool kResetRegistered = RegisterStateReset(ResetClock);

// Real ticks count from this moment on the steady clock, so changing the system time does not
// disturb them.
const auto gStart = std::chrono::steady_clock::now();

// The fixed start of $ZELTRA_CLOCK as a time_t, or -1.
std::time_t FixedStart() {
  // The variable is read once, at the first call; later changes to it have no effect.
  static const std::time_t start = [] {
    const char* v = std::getenv("ZELTRA_CLOCK");
    std::tm tm{};
    // All six numbers must parse, otherwise the system clock is used. For 2024-03-05 10:20:30,
    // tm_year becomes 124 and tm_mon 2, and the -1 in tm_isdst lets mktime work out daylight
    // saving.
    if (!v || std::sscanf(v, "%d-%d-%d %d:%d:%d", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                          &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 6)
      return static_cast<std::time_t>(-1);
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
  }();
  return start;
}

}  // namespace

// Switching does not touch the virtual count: turned on again, it goes on from where it stood.
// ResetClock is what zeroes it.
void UseVirtualTime(bool on) { gVirtual = on; }
bool VirtualTime() { return gVirtual; }

std::uint64_t TickMs() {
  if (gVirtual) return gVirtualMs;
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        std::chrono::steady_clock::now() - gStart)
                                        .count());
}

// In virtual time this returns at once, and it is what moves the clock forward: Sleep(500) adds
// 500 to TickMs.
void Sleep(unsigned milliseconds) {
  if (gVirtual) {
    gVirtualMs += milliseconds;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

LocalTime Now() {
  std::time_t secs;
  int ms;
  const std::time_t fixed = FixedStart();
  // A fixed start advances with TickMs, real or virtual: 61250 ticks give 61 seconds and 250 ms
  // after it. Without one, the date comes from the system clock even in virtual time.
  if (fixed != static_cast<std::time_t>(-1)) {
    const std::uint64_t t = TickMs();
    secs = fixed + static_cast<std::time_t>(t / 1000);
    ms = static_cast<int>(t % 1000);
  } else {
    const auto now = std::chrono::system_clock::now();
    const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    secs = static_cast<std::time_t>(since / 1000);
    ms = static_cast<int>(since % 1000);
  }
  std::tm tm{};
  localtime_r(&secs, &tm);
  LocalTime out;
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.dayOfWeek = tm.tm_wday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.millisecond = ms;
  return out;
}

}  // namespace host

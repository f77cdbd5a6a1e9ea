// Time of day and sleeping. Headless, time is virtual: sleeps return at once
// and advance the clock, so a long script runs in moments.
#pragma once

#include <cstdint>

namespace host {

struct LocalTime {
  int year = 0, month = 0, day = 0, dayOfWeek = 0;  // dayOfWeek 0 = Sunday
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};

LocalTime Now();
void Sleep(unsigned milliseconds);
// Milliseconds since the program started (virtual when headless).
std::uint64_t TickMs();

// Virtual time, and an optional fixed start ("YYYY-MM-DD HH:MM:SS" in
// $ZELTRA_CLOCK) so that spoken dates and times can be tested.
void UseVirtualTime(bool on);
bool VirtualTime();

}  // namespace host

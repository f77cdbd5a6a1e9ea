// Event objects and the wait for one, as the SAPI 5 voices signal their
// completion: set from any thread, waited for in real time.
#pragma once

#include <cstdint>

namespace host {

using EventHandle = std::intptr_t;  // 0: none

EventHandle CreateEvent(bool manualReset, bool initiallySet);
bool SetEvent(EventHandle event);
bool ResetEvent(EventHandle event);
void CloseHandle(EventHandle event);

enum : std::uint32_t { WAIT_OBJECT_0 = 0, WAIT_TIMEOUT = 258, WAIT_FAILED = 0xFFFFFFFF };
// Waits at most `milliseconds` of real time, also when the program's time is
// virtual: the event is set by a thread that runs in real time.
std::uint32_t WaitForSingleObject(EventHandle event, std::uint32_t milliseconds);

}  // namespace host

// The signals that ask the program to end (SIGTERM, SIGHUP, SIGINT): caught,
// and turned into the quit message at the next look at the message queue,
// so that the program ends through its own exit path with nothing lost.
#pragma once

namespace host {

// Catches the signals from now on. Safe to call more than once.
void CatchEndSignals();

// The signal caught and not yet taken, or 0; taking it clears it.
int TakeEndSignal();

}  // namespace host

// Catching the signals that end the program. The handler only notes the
// signal: everything else happens on the program's own thread.
#include "host/signals.h"

#include <signal.h>

#include <atomic>

namespace host {
namespace {

volatile sig_atomic_t gSignal = 0;

extern "C" void NoteSignal(int signo) { gSignal = signo; }

}  // namespace

void CatchEndSignals() {
  struct sigaction sa {};
  sa.sa_handler = NoteSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  for (int signo : {SIGTERM, SIGHUP, SIGINT}) ::sigaction(signo, &sa, nullptr);
}

int TakeEndSignal() {
  const int signo = gSignal;
  gSignal = 0;
  return signo;
}

}  // namespace host

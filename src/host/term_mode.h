// The terminal's modes while the program runs, and their restoration on
// every way out: a normal end, a fatal signal, a crash, a stop (Ctrl+Z
// from outside; entered again on continuing), and, through a small
// guardian process, an end this process cannot see (SIGKILL).
#pragma once

#include <string>

namespace host::term {

// Raw input without echo or keyboard signals, the alternate screen (the
// Linux console has none: it is cleared at the end instead), no autowrap,
// the title saved. False, with the reason, when the terminal refuses.
bool EnterProgramMode(int fd, bool linuxConsole, std::string* error);
// Puts back everything EnterProgramMode and the calls below changed. Safe
// to call more than once.
void LeaveProgramMode();
bool InProgramMode();

// The kitty keyboard protocol, once the terminal said it speaks it: every
// key as an escape sequence, with releases and the text it types.
void UseKittyKeys();
// The Linux console's raw key mode (key codes, presses and releases);
// false when the console refuses it.
bool UseRawConsoleKeys();

// A file descriptor the signal handlers write a byte to, so that a wait
// on the terminal ends (-1: none).
void SetWakeFd(int fd);
// True once after a resize or a continue: the size is to be checked and
// the picture written again.
bool TakeRedrawRequest();

}  // namespace host::term

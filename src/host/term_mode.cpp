// The terminal mode guard. Everything a signal handler touches is set up
// before the handlers are installed and is plain data; the restoring
// itself is ioctl, write and tcsetattr, all safe in a handler.
#include "host/term_mode.h"

#include <fcntl.h>
#include <linux/kd.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace host::term {
namespace {

// What the guardian hears on its pipe.
constexpr char kRestored = 'R', kEntered = 'E', kKitty = 'K', kKeyMode = 'M';

constexpr int kFatalSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE,
                                 SIGILL,  SIGABRT, SIGSYS, SIGTRAP, SIGXCPU, SIGXFSZ};

struct Escapes {
  char bytes[128];
  std::size_t length = 0;
  void Add(const char* s) {
    const std::size_t n = std::strlen(s);
    if (length + n <= sizeof bytes) {
      std::memcpy(bytes + length, s, n);
      length += n;
    }
  }
};

struct Guard {
  int fd = -1;
  bool linuxConsole = false;
  termios original{};
  termios raw{};
  bool kitty = false;
  int keyMode = -1;  // the console's key mode to put back; -1 untouched
  Escapes enter, leave;
  int guardian = -1;  // write end of the guardian's pipe
  int wakeFd = -1;
  std::atomic<bool> active{false};
  volatile std::sig_atomic_t redraw = 0;
  struct sigaction old[NSIG]{};
  bool installed[NSIG]{};
};
Guard gGuard;

void WriteAll(int fd, const char* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
}

void Tell(char what) {
  if (gGuard.guardian >= 0) WriteAll(gGuard.guardian, &what, 1);
}

void Poke() {
  if (gGuard.wakeFd >= 0) {
    const char b = 'w';
    (void)!::write(gGuard.wakeFd, &b, 1);
  }
}

void BuildEscapes(Guard& g) {
  g.enter = Escapes{};
  g.leave = Escapes{};
  // Save the title, the alternate screen, mouse buttons reported (the
  // right one is the magnifier's).
  if (!g.linuxConsole) g.enter.Add("\x1b[22;0t\x1b[?1049h\x1b[?1000h\x1b[?1006h");
  g.enter.Add("\x1b[?7l\x1b[0m\x1b[2J");
  if (g.kitty) g.enter.Add("\x1b[>27u");  // disambiguate, releases, all keys, their text
  if (g.kitty) g.leave.Add("\x1b[<u");
  g.leave.Add("\x1b[0m\x1b[?25h\x1b[?7h");
  if (g.linuxConsole) g.leave.Add("\x1b[2J\x1b[H");
  else g.leave.Add("\x1b[?1006l\x1b[?1000l\x1b[?1049l\x1b[23;0t");
}

// Signal-safe: both directions.
void Restore() {
  Guard& g = gGuard;
  if (!g.active.exchange(false)) return;
  if (g.keyMode >= 0) {
    ::ioctl(g.fd, KDSETLED, 0xFF);  // the lights follow the console's own locks again
    ::ioctl(g.fd, KDSKBMODE, g.keyMode);
  }
  WriteAll(g.fd, g.leave.bytes, g.leave.length);
  ::tcsetattr(g.fd, TCSADRAIN, &g.original);
  Tell(kRestored);
}

void Reenter() {
  Guard& g = gGuard;
  if (g.active.exchange(true)) return;
  ::tcsetattr(g.fd, TCSADRAIN, &g.raw);
  if (g.keyMode >= 0) ::ioctl(g.fd, KDSKBMODE, K_MEDIUMRAW);
  WriteAll(g.fd, g.enter.bytes, g.enter.length);
  Tell(kEntered);
}

void OnFatal(int sig) {
  const int savedErrno = errno;
  Restore();
  // The signal's own action (default, or a handler installed before ours)
  // follows as soon as this handler returns.
  ::sigaction(sig, &gGuard.old[sig], nullptr);
  gGuard.installed[sig] = false;
  ::raise(sig);
  errno = savedErrno;
}

void OnStop(int) {
  const int savedErrno = errno;
  Restore();
  struct sigaction dfl{};
  dfl.sa_handler = SIG_DFL;
  ::sigaction(SIGTSTP, &dfl, nullptr);
  ::raise(SIGTSTP);
  errno = savedErrno;
}

void Install(int sig, void (*handler)(int));

void OnContinue(int) {
  const int savedErrno = errno;
  Install(SIGTSTP, OnStop);
  Reenter();
  gGuard.redraw = 1;
  Poke();
  errno = savedErrno;
}

void OnResize(int) {
  const int savedErrno = errno;
  gGuard.redraw = 1;
  Poke();
  errno = savedErrno;
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction sa{};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = SA_RESTART;
  struct sigaction previous{};
  ::sigaction(sig, &sa, &previous);
  if (!gGuard.installed[sig]) {
    gGuard.old[sig] = previous;
    gGuard.installed[sig] = true;
  }
  // A signal the program was told to ignore (nohup) stays ignored.
  if (previous.sa_handler == SIG_IGN && handler == OnFatal) {
    ::sigaction(sig, &previous, nullptr);
    gGuard.installed[sig] = false;
  }
}

// The guardian: a child that holds the terminal and waits for this process
// to end. When it ends while the terminal is still in the program's modes
// (killed outright), the guardian puts them back.
[[noreturn]] void Guardian(int fd, int pipeIn) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGTSTP, SIGTTOU, SIGTTIN, SIGWINCH, SIGCONT}) {
    struct sigaction ign{};
    ign.sa_handler = SIG_IGN;
    ::sigaction(sig, &ign, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int i = 0; i < 1024; ++i)
    if (i != fd && i != pipeIn) ::close(i);
  bool needed = true;
  char c;
  for (;;) {
    const ssize_t n = ::read(pipeIn, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (c == kRestored) needed = false;
    else if (c == kEntered) needed = true;
    else if (c == kKitty) {
      gGuard.kitty = true;
      BuildEscapes(gGuard);
    } else if (c == kKeyMode) {
      char mode;
      if (::read(pipeIn, &mode, 1) == 1) gGuard.keyMode = mode;
    }
  }
  if (needed) {
    gGuard.guardian = -1;
    gGuard.active = true;
    Restore();
  }
  ::_exit(0);
}

void StartGuardian() {
  int p[2];
  if (::pipe2(p, O_CLOEXEC) != 0) return;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(p[1]);
    Guardian(gGuard.fd, p[0]);
  }
  ::close(p[0]);
  if (pid < 0) {
    ::close(p[1]);
    return;
  }
  gGuard.guardian = p[1];
}

void AtExit() { LeaveProgramMode(); }

}  // namespace

bool EnterProgramMode(int fd, bool linuxConsole, std::string* error) {
  Guard& g = gGuard;
  if (g.active) return true;
  termios t{};
  if (::tcgetattr(fd, &t) != 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  g.fd = fd;
  g.linuxConsole = linuxConsole;
  g.original = t;
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  g.raw = t;
  BuildEscapes(g);
  static bool atExitChained = false;
  if (!atExitChained) {
    std::atexit(AtExit);
    atExitChained = true;
  }
  for (int sig : kFatalSignals) Install(sig, OnFatal);
  Install(SIGTSTP, OnStop);
  Install(SIGCONT, OnContinue);
  Install(SIGWINCH, OnResize);
  if (g.guardian < 0) StartGuardian();
  if (::tcsetattr(fd, TCSADRAIN, &g.raw) != 0) {
    if (error) *error = std::strerror(errno);
    return false;
  }
  g.active = true;
  WriteAll(fd, g.enter.bytes, g.enter.length);
  Tell(kEntered);
  return true;
}

void LeaveProgramMode() {
  Restore();
  for (int sig = 1; sig < NSIG; ++sig) {
    if (!gGuard.installed[sig]) continue;
    ::sigaction(sig, &gGuard.old[sig], nullptr);
    gGuard.installed[sig] = false;
  }
}

bool InProgramMode() { return gGuard.active; }

void UseKittyKeys() {
  Guard& g = gGuard;
  if (g.kitty || !g.active) return;
  g.kitty = true;
  WriteAll(g.fd, "\x1b[>27u", 6);
  Tell(kKitty);
  BuildEscapes(g);
}

bool UseRawConsoleKeys() {
  Guard& g = gGuard;
  if (!g.active) return false;
  if (g.keyMode >= 0) return true;
  int mode = 0;
  if (::ioctl(g.fd, KDGKBMODE, &mode) != 0) return false;
  // The guardian learns the mode to put back before the console changes.
  const char tell[2] = {kKeyMode, static_cast<char>(mode)};
  if (g.guardian >= 0) WriteAll(g.guardian, tell, 2);
  g.keyMode = mode;
  if (::ioctl(g.fd, KDSKBMODE, K_MEDIUMRAW) != 0) {
    g.keyMode = -1;
    const char back[2] = {kKeyMode, static_cast<char>(-1)};
    if (g.guardian >= 0) WriteAll(g.guardian, back, 2);
    return false;
  }
  return true;
}

void SetWakeFd(int fd) { gGuard.wakeFd = fd; }

bool TakeRedrawRequest() {
  if (!gGuard.redraw) return false;
  gGuard.redraw = 0;
  return true;
}

}  // namespace host::term

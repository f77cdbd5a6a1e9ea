// The Braille display's thread: it connects to BrlAPI without holding up
// the program, writes what the view shows whenever it changes, and turns
// the display's keys into panning or into key messages for the console.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "host/backend.h"
#include "host/braille.h"
#include "host/braille_link.h"
#include "host/host.h"
#include "host/ini.h"

namespace host {
namespace {

using braille::Key;
using braille::KeyKind;

constexpr int kRetryMs = 5000;  // a BRLTTY started later is found this soon

struct Tagged {
  std::string text;
  int cursor = -1;
  int column = -1, row = -1;  // where the console cursor stood
};

// Lives as long as the process: a thread that could not be joined at exit
// may still touch it.
struct Shared {
  std::mutex mutex;
  std::condition_variable finished;
  braille::View view;
  std::optional<Tagged> tagged;
  std::optional<int> route;
  bool running = false, stop = false, done = true;
  int wake[2] = {-1, -1};
  std::thread thread;
};
Shared& S() {
  static Shared* shared = new Shared;
  return *shared;
}

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Wake() {
  const int fd = S().wake[1];
  if (fd < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t n = write(fd, &byte, 1);
}

void Drain(int fd) {
  char buffer[64];
  while (read(fd, buffer, sizeof buffer) > 0) {
  }
}

bool Enabled() {
  const std::string v = GetPrivateProfileString("BRAILLE", "MOSTRADOR", "1", 8, "ZELTRA.INI");
  return v.empty() || v[0] != '0';
}

void PostKey(int vk) {
  const Hwnd w = ConsoleWindowHandle();
  if (!w) return;
  PostMessage(w, WM_KEYDOWN, static_cast<WParam>(vk), 1);
  PostMessage(w, WM_KEYUP, static_cast<WParam>(vk), static_cast<LParam>(0xC0000001u));
}

// Acts on one key of the display; the caller holds the lock.
void Act(const Key& key) {
  braille::View& v = S().view;
  if (v.ShowsMessage()) {
    v.DismissMessage();  // a key first takes the message away, as BRLTTY does
    return;
  }
  switch (key.kind) {
    case KeyKind::kPanLeft: v.PanLeft(); break;
    case KeyKind::kPanRight: v.PanRight(); break;
    case KeyKind::kLineUp: PostKey(VK_UP); break;
    case KeyKind::kLineDown: PostKey(VK_DOWN); break;
    case KeyKind::kRoute: {
      const int index = v.Route(key.cell);
      if (index < 0) break;
      S().route = index;
      PostKey(kVkBrailleRoute);
      break;
    }
    default: break;
  }
}

// Acts on every key waiting; false once the connection broke. BrlAPI keeps
// keys that arrive while it waits for an answer, where the descriptor no
// longer shows them: they are read after each request, before the wait.
bool TakeKeys(braille::Link& link, bool& acted) {
  for (;;) {
    const Key key = link.ReadKey();
    if (key.kind == KeyKind::kBroken) return false;
    if (key.kind == KeyKind::kNone) return true;
    std::lock_guard<std::mutex> lock(S().mutex);
    Act(key);
    acted = true;
  }
}

// Serves one connection until it breaks or the program stops. The lock is
// never held while talking to the server, which may be slow or far away:
// the program's own calls only ever wait for the view.
void Serve(braille::Link& link) {
  std::optional<braille::Cells> written;
  for (;;) {
    const int width = link.Width();
    int timeout = width > 0 ? -1 : 200;  // a display still starting is asked again
    braille::Cells cells;
    {
      std::lock_guard<std::mutex> lock(S().mutex);
      if (S().stop) return;
      braille::View& v = S().view;
      v.SetWidth(width);
      v.Expire(NowMs());
      cells = v.Show();
      if (v.ShowsMessage()) {
        const auto left = static_cast<int>(v.MessageDeadline() - NowMs());
        timeout = std::max(timeout < 0 ? left : std::min(timeout, left), 0);
      }
    }
    if (width > 0 && cells != written) {
      if (!link.Write(cells)) return;
      written = cells;
    }
    bool acted = false;
    if (!TakeKeys(link, acted)) return;
    if (acted) continue;
    pollfd fds[2] = {{link.Descriptor(), POLLIN, 0}, {S().wake[0], POLLIN, 0}};
    if (poll(fds, 2, timeout) < 0 && errno != EINTR) return;
    if (fds[1].revents) Drain(S().wake[0]);
    if (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) return;
  }
}

void Run() {
  // A server that goes away makes writes fail, not end the program.
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  if (Enabled()) {
    for (;;) {
      if (auto link = braille::OpenLink(!HasDisplay())) Serve(*link);
      std::unique_lock<std::mutex> lock(S().mutex);
      if (S().stop) break;
      lock.unlock();
      pollfd wake = {S().wake[0], POLLIN, 0};
      poll(&wake, 1, kRetryMs);
      Drain(S().wake[0]);
    }
  }
  std::lock_guard<std::mutex> lock(S().mutex);
  S().done = true;
  S().finished.notify_all();
}

void Changed() { Wake(); }

}  // namespace

void StartBrailleDisplay() {
  Shared& s = S();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.running) return;
  if (s.wake[0] < 0 && pipe2(s.wake, O_CLOEXEC | O_NONBLOCK) != 0) return;
  s.stop = false;
  s.done = false;
  s.running = true;
  s.thread = std::thread(Run);
}

void StopBrailleDisplay() {
  Shared& s = S();
  std::unique_lock<std::mutex> lock(s.mutex);
  if (!s.running) return;
  s.stop = true;
  lock.unlock();
  Wake();
  lock.lock();
  // A connection still being made to a far server is not waited for.
  const bool ended = s.finished.wait_for(lock, std::chrono::milliseconds(500), [&] { return s.done; });
  lock.unlock();
  if (ended)
    s.thread.join();
  else
    s.thread.detach();
  lock.lock();
  s.running = false;
}

void ShowLineOnBraille(std::string_view cp1252, int cursor) {
  const GridView& g = internal::CurrentGridView();
  std::lock_guard<std::mutex> lock(S().mutex);
  Tagged t;
  t.text = std::string(cp1252);
  t.cursor = cursor;
  t.column = g.cursorColumn ? std::min(*g.cursorColumn, kGridColumns - 1) : -1;
  t.row = g.cursorRow ? *g.cursorRow : -1;
  S().tagged = std::move(t);
}

void ShowMessageOnBraille(std::string_view cp1252) {
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().view.SetMessage(cp1252, NowMs());
  }
  Changed();
}

bool TakeBrailleRoute(int& index) {
  std::lock_guard<std::mutex> lock(S().mutex);
  if (!S().route) return false;
  index = *S().route;
  S().route.reset();
  return true;
}

namespace internal {

void RouteBrailleTo(int index) {
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    S().route = index;
  }
  PostKey(kVkBrailleRoute);
}

void BrailleCaretShown(int column, int row) {
  {
    std::lock_guard<std::mutex> lock(S().mutex);
    const std::optional<Tagged>& t = S().tagged;
    if (t && t->column == column && t->row == row) {
      S().view.SetLine(t->text, t->cursor);
    } else {
      S().tagged.reset();  // the cursor has moved on from that line
      const GridView& g = CurrentGridView();
      if (!g.chars || row < 0 || row >= kGridRows) return;
      const auto* cells = reinterpret_cast<const char*>(g.chars + row * kGridColumns);
      S().view.SetLine(std::string_view(cells, kGridColumns), column);
    }
  }
  Changed();
}

}  // namespace internal
}  // namespace host

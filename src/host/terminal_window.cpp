// The terminal window: the 80 x 25 grid drawn on the terminal the program
// runs in (a terminal emulator, SSH, tmux, the Linux text console), and
// its input decoded into the same key events the SDL window makes.
#include <fcntl.h>
#include <linux/kd.h>
#include <linux/vt.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/backend.h"
#include "host/cp1252.h"
#include "host/host.h"
#include "host/term_clipboard.h"
#include "host/term_input.h"
#include "host/term_mode.h"
#include "host/term_screen.h"
#include "host/vt_keys.h"

namespace host {
namespace {

// A lost wake-up can never hang the program for longer than this.
constexpr int kWaitSafetyMs = 250;
// An ESC with nothing after it for this long is the Esc key.
constexpr int kEscapeMs = 25;
// How long the terminal has to answer a question at start, and to a
// request for its clipboard.
constexpr int kAnswerMs = 300;
// How often the desktop's requests for what was copied are answered.
constexpr int kPumpMs = 50;

std::int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

class TerminalWindow final : public internal::WindowBackendImpl {
 public:
  TerminalWindow(int fd, bool ownsFd) : fd_(fd), ownsFd_(ownsFd) {
    if (::pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
  }
  ~TerminalWindow() override {
    Destroy();
    term::SetWakeFd(-1);
    for (int f : wake_)
      if (f >= 0) ::close(f);
    if (ownsFd_) ::close(fd_);
  }

  bool Create(const WindowLook& look, std::string_view title) override {
    if (created_) return true;
    int mode = 0;
    vt_ = ::ioctl(fd_, KDGKBMODE, &mode) == 0;
    const char* termName = std::getenv("TERM");
    const char* colourTerm = std::getenv("COLORTERM");
    linux_ = vt_ || (termName && std::string_view(termName) == "linux");
    const std::string_view ct = colourTerm ? colourTerm : "";
    const term::Colours colours = linux_ ? term::Colours::kLinuxConsole
                                  : (ct == "truecolor" || ct == "24bit") ? term::Colours::kTrueColour
                                                                         : term::Colours::kSixteen;
    termios t{};
    if (::tcgetattr(fd_, &t) == 0) options_.eraseIsDel = t.c_cc[VERASE] != 8;
    std::string error;
    if (!term::EnterProgramMode(fd_, linux_, &error)) {
      std::fprintf(stderr, "Cannot use the terminal: %s\n", error.c_str());
      return false;
    }
    term::SetWakeFd(wake_[1]);
    created_ = true;
    writer_.emplace(colours, look);
    if (HasDisplay()) desktop_ = internal::MakeDesktopClipboard();
    if (vt_) {
      // The console's own keyboard, when this program has the console.
      vt::Keymap keymap;
      if (vt::LoadKeymap(fd_, keymap) && term::UseRawConsoleKeys()) reader_.emplace(keymap, vt::ReadLocks(fd_));
    } else {
      AskForKittyKeys();
    }
    SetTitle(title);
    CheckSize();
    Paint();
    return true;
  }

  void Destroy() override {
    if (!created_) return;
    created_ = false;
    reader_.reset();
    desktop_.reset();
    term::LeaveProgramMode();
    if (!deferred_.empty()) std::fputs(deferred_.c_str(), stderr);
    deferred_.clear();
  }

  void SetGridView(const GridView& view) override {
    view_ = view;
    Forget();
  }
  void Invalidate(int, int, int) override { dirty_ = true; }
  void InvalidateAll() override { dirty_ = true; }
  void Scroll(bool) override { dirty_ = true; }
  void Update() override { Paint(); }
  void ShowCaret(int column, int row) override {
    caret_ = term::Caret{true, column, row};
    dirty_ = true;
    Paint();
  }
  void HideCaret() override {
    caret_.shown = false;
    dirty_ = true;
    Paint();
  }

  void SetTitle(std::string_view title) override {
    if (Live() && !linux_) WriteAll(fd_, term::TitleSequence(title));
  }

  // The desktop's clipboard when there is a display; else the terminal's
  // where it takes one (OSC 52); and always the editor's own, which
  // pasting falls back on.
  bool SetClipboard(std::string_view text) override {
    own_ = std::string(text);
    hasOwn_ = true;
    if (desktop_ && desktop_->Set(text)) return true;
    if (Live() && !linux_) WriteAll(fd_, term::ClipboardSetSequence(Cp1252ToUtf8(text)));
    return true;
  }
  ClipboardRead GetClipboard(std::string& out) override {
    if (desktop_) {
      const ClipboardRead r = desktop_->Get(out);
      if (r == ClipboardRead::kText) return r;
    } else if (Live() && !linux_ && terminalClipboard_) {
      clipboardAnswer_.reset();
      WriteAll(fd_, term::kClipboardQuery);
      const std::int64_t end = NowMs() + kAnswerMs;
      while (!clipboardAnswer_ && NowMs() < end) ReadInput(static_cast<int>(end - NowMs()));
      if (clipboardAnswer_ && !clipboardAnswer_->empty()) {
        out = Utf8ToCp1252(*clipboardAnswer_);
        return ClipboardRead::kText;
      }
      // A terminal that does not answer is not asked again.
      if (!clipboardAnswer_) terminalClipboard_ = false;
    }
    if (!hasOwn_) return ClipboardRead::kNoText;
    out = own_;
    return ClipboardRead::kText;
  }

  void ShowMessageBox(std::string_view title, std::string_view text) override {
    const std::string line = Cp1252ToUtf8(title) + ": " + Cp1252ToUtf8(text) + "\n";
    // On the program's screen it would be drawn over; it is shown once the
    // terminal is the shell's again.
    if (created_) deferred_ += line;
    else std::fputs(line.c_str(), stderr);
  }

  bool ReportsKeyReleases() override { return reader_.has_value() || options_.kittyEvents; }
  bool MagnifiesItself() override { return false; }

  void Poll() override {
    ReadInput(0);
    Housekeeping();
  }

  void Wait() override {
    Paint();
    if (!internal::QueueEmpty()) return;
    // With a key script, the next key is typed when a key is awaited; at
    // its end the window is closed, as a user would.
    if (awaiting_ && internal::ScriptGiven()) {
      if (internal::DeliverNextScriptKey()) return;
      if (!scriptClosed_) {
        scriptClosed_ = true;
        if (const Hwnd w = ConsoleWindowHandle()) PostMessage(w, WM_CLOSE, 0, 0);
        return;
      }
    }
    ReadInput(pending_.empty() ? kWaitSafetyMs : kEscapeMs);
    Housekeeping();
  }

  void Wake() override {
    if (wake_[1] >= 0) (void)!::write(wake_[1], "w", 1);
  }

  void SetAwaitingKey(bool awaiting) override { awaiting_ = awaiting; }

 private:
  // The terminal is in the program's modes: not before the window is made,
  // nor once it has been given back (at the end, or while stopped).
  bool Live() const { return created_ && term::InProgramMode(); }

  void Forget() {
    forget_ = true;
    dirty_ = true;
  }

  // A cut sequence that stays cut is decoded as it stands; a resize or a
  // continue is seen to; what changed is painted.
  void Housekeeping() {
    if (desktop_ && NowMs() - lastPump_ >= kPumpMs) {
      lastPump_ = NowMs();
      desktop_->Pump();
    }
    // The terminal has the keyboard from the start: the caret shows while
    // a key is awaited.
    if (!focusGiven_ && ConsoleWindowHandle()) {
      focusGiven_ = true;
      internal::EnqueueMessage(Message{ConsoleWindowHandle(), WM_SETFOCUS, 0, 0, 0});
    }
    if (!pending_.empty() && NowMs() - pendingSince_ >= kEscapeMs) Decode(true);
    if (term::TakeRedrawRequest()) {
      CheckSize();
      Forget();
    }
    Paint();
  }

  // Waits up to `timeoutMs` for input or a wake-up, and takes what came.
  void ReadInput(int timeoutMs) {
    if (!created_ || hungUp_) {
      if (timeoutMs > 0) ::poll(nullptr, 0, timeoutMs);
      return;
    }
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    if (::poll(fds, wake_[0] >= 0 ? 2 : 1, timeoutMs) <= 0) return;
    if (fds[1].revents & POLLIN) {
      char drain[64];
      while (::read(wake_[0], drain, sizeof drain) > 0) {
      }
    }
    if (fds[0].revents & POLLIN) {
      char buffer[4096];
      const ssize_t n = ::read(fd_, buffer, sizeof buffer);
      if (n > 0) return Take(std::string_view(buffer, static_cast<std::size_t>(n)));
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
    } else if (!(fds[0].revents & (POLLHUP | POLLERR | POLLNVAL))) {
      return;
    }
    // The terminal is gone (the SSH link dropped, the emulator closed): the
    // program hears what a hang-up always says.
    hungUp_ = true;
    ::kill(::getpid(), SIGHUP);
  }

  void Take(std::string_view bytes) {
    std::vector<sdlkeys::KeyEvent> events;
    if (reader_) {
      int switchTo = 0;
      const vt::Locks before = reader_->locks();
      reader_->Feed(bytes, events, switchTo);
      const vt::Locks after = reader_->locks();
      if (after.caps != before.caps || after.num != before.num) vt::ShowLocks(fd_, after);
      if (switchTo > 0) {
        ::ioctl(fd_, VT_ACTIVATE, switchTo);
        reader_->ForgetHeldKeys();
      }
      Deliver(events);
      return;
    }
    if (pending_.empty()) pendingSince_ = NowMs();
    pending_.append(bytes);
    Decode(false);
  }

  void Decode(bool final) {
    const term::Decoded d = term::DecodeInput(pending_, final, options_);
    pending_.erase(0, d.consumed);
    pendingSince_ = NowMs();
    for (const term::Reply& r : d.replies) {
      switch (r.kind) {
        case term::Reply::kKittyFlags: kittyAnswered_ = true; break;
        case term::Reply::kDeviceAttributes: attributesAnswered_ = true; break;
        case term::Reply::kMouse:
          // The right button is the magnifier's: the window hears it as
          // from a window, in pixels of 8 x 16 cells.
          if (r.value == 2 && ConsoleWindowHandle()) {
            const LParam at = static_cast<LParam>(((r.row * 16) << 16) | ((r.column * 8) & 0xFFFF));
            internal::EnqueueMessage(Message{ConsoleWindowHandle(), r.pressed ? WM_RBUTTONDOWN : WM_RBUTTONUP,
                                             0, at, 0});
          }
          break;
        case term::Reply::kClipboard: {
          const auto text = term::Base64Decode(r.text);
          clipboardAnswer_ = text ? *text : std::string();
          break;
        }
      }
    }
    Deliver(d.events);
  }

  void Deliver(const std::vector<sdlkeys::KeyEvent>& events) {
    if (events.empty()) return;
    std::vector<Message> out;
    translator_.Translate(events, ConsoleWindowHandle(), out);
    for (const Message& m : out)
      if (m.hwnd) internal::EnqueueMessage(m);
  }

  // A terminal that speaks the kitty keyboard protocol answers its query
  // before the device attributes every terminal answers.
  void AskForKittyKeys() {
    WriteAll(fd_, "\x1b[?u\x1b[c");
    const std::int64_t end = NowMs() + kAnswerMs;
    while (!attributesAnswered_ && NowMs() < end) ReadInput(static_cast<int>(end - NowMs()));
    if (kittyAnswered_) {
      term::UseKittyKeys();
      options_.kittyEvents = true;
    }
  }

  void CheckSize() {
    winsize ws{};
    tooSmall_ = false;
    if (::ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return;
    tooSmall_ = ws.ws_col < kGridColumns || ws.ws_row < kGridRows;
    if (!tooSmall_ || !Live()) return;
    char text[200];
    std::snprintf(text, sizeof text,
                  "\x1b[0m\x1b[2J\x1b[H\x1b[?25lS\xC3\xA3o necess\xC3\xA1rias %d colunas e %d linhas;"
                  "\x1b[2;1Heste terminal tem %d colunas e %d linhas.",
                  kGridColumns, kGridRows, ws.ws_col, ws.ws_row);
    WriteAll(fd_, text);
  }

  void Paint() {
    if (!Live() || !dirty_ || tooSmall_ || !view_.chars || !writer_) return;
    dirty_ = false;
    std::string out;
    if (forget_) {
      out += "\x1b[0m\x1b[2J";
      writer_->Forget();
      forget_ = false;
    }
    writer_->Render(view_.chars, view_.attrs, caret_, out);
    WriteAll(fd_, out);
  }

  const int fd_;
  const bool ownsFd_;
  int wake_[2] = {-1, -1};
  bool created_ = false;
  bool vt_ = false;      // the Linux console itself
  bool linux_ = false;   // the Linux console, or a terminal that says it is one
  bool hungUp_ = false;
  bool awaiting_ = false;
  bool scriptClosed_ = false;
  bool focusGiven_ = false;
  term::DecodeOptions options_;
  std::string pending_;  // bytes of a sequence not yet whole
  std::int64_t pendingSince_ = 0;
  bool kittyAnswered_ = false, attributesAnswered_ = false;
  std::optional<vt::KeyReader> reader_;
  sdlkeys::Translator translator_;
  std::optional<term::ScreenWriter> writer_;
  GridView view_;
  term::Caret caret_;
  bool dirty_ = true, forget_ = true, tooSmall_ = false;
  std::unique_ptr<internal::DesktopClipboard> desktop_;
  std::int64_t lastPump_ = 0;
  std::string own_;
  bool hasOwn_ = false;
  bool terminalClipboard_ = true;
  std::optional<std::string> clipboardAnswer_;
  std::string deferred_;
};

int OpenTerminal() {
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) return fd;
  if (::isatty(0)) return ::fcntl(0, F_DUPFD_CLOEXEC, 3);
  return -1;
}

}  // namespace

bool HasTerminal() {
  const int fd = OpenTerminal();
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

namespace internal {

std::unique_ptr<WindowBackendImpl> MakeTerminalWindow() {
  const int fd = OpenTerminal();
  if (fd < 0) return nullptr;
  return std::make_unique<TerminalWindow>(fd, true);
}

std::unique_ptr<WindowBackendImpl> MakeTerminalWindowOn(int fd) {
  return std::make_unique<TerminalWindow>(fd, false);
}

}  // namespace internal
}  // namespace host

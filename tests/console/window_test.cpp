// The console window as its procedure sees it: the look and sizes it is
// made with, the caret, scrolling, the magnifier and the end of the
// program, checked against a window backend that records what it is asked.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/magnifier.h"
#include "host/backend.h"
#include "host/cp1252.h"
#include "host/host.h"
#include "support/test_support.h"

namespace {

using namespace console;
using namespace host::literals;

// A window without pixels that notes every request the console makes and
// feeds one scripted message to each wait.
class RecordingWindow final : public host::internal::WindowBackendImpl {
 public:
  bool Create(const host::WindowLook& look, std::string_view) override {
    look_ = look;
    return true;
  }
  void Destroy() override {}
  bool SetClipboard(std::string_view) override { return false; }
  host::ClipboardRead GetClipboard(std::string&) override { return host::ClipboardRead::kUnavailable; }
  void ShowMessageBox(std::string_view, std::string_view) override {}
  void Poll() override {}
  void Wake() override {}
  void Wait() override {
    if (script.empty()) {
      Note("wait with nothing left");
      host::internal::EnqueueMessage({host::ConsoleWindowHandle(), host::WM_CHAR, 'z', 1, 0});
      return;
    }
    host::Message m = script.front();
    script.pop_front();
    m.hwnd = host::ConsoleWindowHandle();
    host::internal::EnqueueMessage(m);
  }
  host::CellMetrics Cells() override {
    host::CellMetrics c;
    if (look_.fontWidth > 0) c.width = look_.fontWidth;
    if (look_.fontHeight > 0) c.lineHeight = look_.fontHeight;
    return c;
  }
  host::WindowPlacement Placement() override { return placement; }
  void SetSizeLimits(const host::MinMaxInfo& info) override { limits = info; }
  void Scroll(bool movePicture) override { Note(movePicture ? "move picture" : "repaint all"); }
  void ShowCaret(int column, int row) override { Note("caret " + std::to_string(column) + "," + std::to_string(row)); }
  void HideCaret() override { Note("no caret"); }
  bool BeginMagnifier() override {
    Note("snapshot");
    return true;
  }
  void Magnify(int x, int y, int w, int h) override {
    Note("view " + std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(w) + "x" +
         std::to_string(h));
  }
  void EndMagnifier() override { Note("end view"); }

  void Note(const std::string& what) { log.push_back(what); }
  std::vector<std::string> Take() { return std::exchange(log, {}); }

  std::deque<host::Message> script;
  std::vector<std::string> log;
  host::WindowPlacement placement;
  host::MinMaxInfo limits;

 private:
  host::WindowLook look_;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    testing_support::SetEnv("ZELTRA_WINDIR", folder_.path());
    auto backend = std::make_unique<RecordingWindow>();
    window_ = backend.get();
    host::internal::SetWindowBackend(std::move(backend));
  }
  // The console made with these ZELTRA.INI lines.
  void Open(const std::string& ini) {
    folder_.Write("ZELTRA.INI", ini);
    EnsureConsoleWindow();
    window_->Take();
  }
  // For tables of settings: the console of the last case is closed, and a
  // fresh backend waits for the next one with these ZELTRA.INI lines.
  RecordingWindow* Fresh(const std::string& ini) {
    if (ConsoleWindow()) host::DestroyConsoleWindow(ConsoleWindow());
    host::Message quit;
    while (host::PeekMessage(quit, 0, true)) {}
    folder_.Write("ZELTRA.INI", ini);
    auto backend = std::make_unique<RecordingWindow>();
    window_ = backend.get();
    host::internal::SetWindowBackend(std::move(backend));
    return window_;
  }
  static void Send(std::uint32_t message, host::WParam wparam = 0, host::LParam lparam = 0) {
    host::DispatchMessage({ConsoleWindow(), message, wparam, lparam, 0});
  }
  static host::LParam Point(int x, int y) { return static_cast<host::LParam>((y << 16) | x); }

  testing_support::TempFolder folder_;
  RecordingWindow* window_ = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(WindowTest, TheLookComesFromTheSettings) {
  Open("[VIDEO]\nTABCORES=0,4,99,-1,x\nFONTE=DejaVu Sans Mono\nLARGURALETRA=11\nALTURALETRA=23\n"
       "PESOLETRA=400\nCANTOTELA=NAO\n");
  const host::WindowLook look = host::ConsoleWindowLook();
  EXPECT_EQ(look.fontFace, "DejaVu Sans Mono");
  EXPECT_EQ(look.fontWidth, 11);
  EXPECT_EQ(look.fontHeight, 23);
  EXPECT_EQ(look.fontWeight, 400);
  EXPECT_TRUE(look.startMaximized);
  struct Case { int nibble; int r, g, b; };
  const Case cases[] = {
      {0, 0, 0, 0},        // 0 keeps its entry
      {1, 255, 0, 0},      // mapped to entry 4, red
      {2, 0, 0, 0},        // 99 is past the palette: black
      {3, 0, 0, 0},        // so is -1
      {4, 255, 0, 0},      // "x" ended the list: 4 keeps its own entry
      {5, 142, 0, 142},
      {15, 255, 255, 255},
  };
  for (const Case& c : cases) {
    const host::Rgb got = look.palette[static_cast<std::size_t>(c.nibble)];
    EXPECT_EQ((std::vector<int>{got.r, got.g, got.b}), (std::vector<int>{c.r, c.g, c.b})) << c.nibble;
  }
}

TEST_F(WindowTest, SizeLimitsFollowTheCellsAndTheScreen) {
  struct Case { const char* ini; host::PixelSize max, minTrack; };
  const Case cases[] = {
      {"LARGURALETRA=10\nALTURALETRA=20\n", {800, 500}, {160, 80}},
      // Cells too large for a 1024 x 768 screen: no larger than the screen.
      {"LARGURALETRA=16\nALTURALETRA=40\n", {1024, 768}, {256, 160}},
  };
  for (const Case& c : cases) {
    RecordingWindow* w = Fresh(std::string("[VIDEO]\n") + c.ini);
    EnsureConsoleWindow();
    EXPECT_EQ(w->limits.maxSize.width, c.max.width) << c.ini;
    EXPECT_EQ(w->limits.maxSize.height, c.max.height) << c.ini;
    EXPECT_EQ(w->limits.maxTrackSize.width, c.max.width) << c.ini;
    EXPECT_EQ(w->limits.maxTrackSize.height, c.max.height) << c.ini;
    EXPECT_EQ(w->limits.minTrackSize.width, c.minTrack.width) << c.ini;
    EXPECT_EQ(w->limits.minTrackSize.height, c.minTrack.height) << c.ini;
  }
}

TEST_F(WindowTest, ScrollingMovesThePictureOnlyWhereItCan) {
  struct Case { const char* lento; bool active; int bottom; const char* expected; };
  const Case cases[] = {
      {"N", true, 400, "repaint all"},
      {"S", true, 400, "move picture"},
      {"Sim", false, 400, "repaint all"},    // another window is active
      {"S", true, 768 - 33, "move picture"},
      {"S", true, 768 - 32, "repaint all"},  // too near the screen's bottom
      {"S", true, 900, "repaint all"},       // partly off the screen
  };
  for (const Case& c : cases) {
    RecordingWindow* w = Fresh(std::string("[VIDEO]\nLENTO=") + c.lento + "\n");
    w->placement.active = c.active;
    w->placement.bottom = c.bottom;
    ClearScreen();
    GotoCell(1, 25);
    w->Take();
    WriteChars("\n");
    EXPECT_EQ(w->Take(), Log{c.expected}) << c.lento << " " << c.active << " " << c.bottom;
  }
}

TEST_F(WindowTest, TheCaretShowsOnlyWhileAKeyIsAwaitedWithTheFocus) {
  Open("");
  GotoCell(5, 3);
  // No focus: the key is awaited without a caret.
  window_->script = {{0, host::WM_CHAR, 'a', 1, 0}};
  EXPECT_EQ(ReadKeyCode(), 'a');
  EXPECT_EQ(window_->Take(), Log{});
  // The focus arrives during the wait, goes and comes back.
  window_->script = {{0, host::WM_SETFOCUS, 0, 0, 0},
                     {0, host::WM_KILLFOCUS, 0, 0, 0},
                     {0, host::WM_SETFOCUS, 0, 0, 0},
                     {0, host::WM_CHAR, 'b', 1, 0}};
  EXPECT_EQ(ReadKeyCode(), 'b');
  EXPECT_EQ(window_->Take(), (Log{"caret 4,2", "no caret", "caret 4,2", "no caret"}));
  // With the focus and a key already queued there is no wait and no caret.
  Send(host::WM_CHAR, 'c');
  EXPECT_EQ(ReadKeyCode(), 'c');
  // Focus changes outside a wait only note the focus.
  Send(host::WM_KILLFOCUS);
  Send(host::WM_SETFOCUS);
  EXPECT_EQ(window_->Take(), Log{});
  // A pending wrap puts the caret under the last column.
  GotoCell(1, 1);
  WriteChars(std::string(80, 'x'));
  window_->script = {{0, host::WM_CHAR, 'd', 1, 0}};
  EXPECT_EQ(ReadKeyCode(), 'd');
  EXPECT_EQ(window_->Take(), (Log{"caret 79,0", "no caret"}));
}

TEST(MagnifiedPart, ThePointUnderThePointerStays) {
  struct Case { int x, y, factor; MagnifiedPart part; };
  const Case cases[] = {
      {0, 0, 2, {0, 0, 320, 200}},
      {640, 400, 2, {320, 200, 320, 200}},   // bottom right corner
      {100, 50, 3, {67, 34, 213, 133}},
      {300, 300, 1, {0, 0, 640, 400}},       // factor 1: the window as it is
      {-20, -5, 4, {0, 0, 160, 100}},        // dragged past the top left
      {200, 100, 7, {172, 86, 91, 57}},
  };
  for (const Case& c : cases) {
    const MagnifiedPart p = MagnifiedPartAt(c.x, c.y, c.factor, 640, 400);
    EXPECT_EQ((std::vector<int>{p.x, p.y, p.width, p.height}),
              (std::vector<int>{c.part.x, c.part.y, c.part.width, c.part.height}))
        << c.x << "," << c.y << " x" << c.factor;
  }
}

TEST_F(WindowTest, TheMagnifierFollowsTheRightButton) {
  Open("[VIDEO]\nAMPLIF=4\nLARGURALETRA=10\nALTURALETRA=20\n");  // an 800 x 500 window
  Send(host::WM_MOUSEMOVE, 0, Point(10, 10));  // not active: nothing
  Send(host::WM_RBUTTONDOWN, 2, Point(400, 100));
  EXPECT_TRUE(MagnifierActive());
  Send(host::WM_MOUSEMOVE, 2, Point(800, 500));
  Send(host::WM_RBUTTONDOWN, 2, Point(0, 0));  // already active: no new copy
  Send(host::WM_RBUTTONUP, 0, Point(800, 500));
  EXPECT_FALSE(MagnifierActive());
  Send(host::WM_MOUSEMOVE, 0, Point(10, 10));
  Send(host::WM_RBUTTONUP);
  EXPECT_EQ(window_->Take(), (Log{"snapshot", "view 300,75 200x125", "view 600,375 200x125", "end view"}));
}

TEST_F(WindowTest, FactorZeroLeavesTheMagnifierOff) {
  for (const char* amplif : {"0", "8"}) {
    RecordingWindow* w = Fresh(std::string("[VIDEO]\nAMPLIF=") + amplif + "\n");
    EnsureConsoleWindow();
    Send(host::WM_RBUTTONDOWN, 2, Point(100, 100));
    Send(host::WM_MOUSEMOVE, 2, Point(120, 100));
    Send(host::WM_RBUTTONUP);
    EXPECT_FALSE(MagnifierActive());
    EXPECT_EQ(w->Take(), Log{}) << amplif;
  }
}

// Runs after the console's exit procedure, which was chained later.
void ReportWindowAtExit() {
  const host::Hwnd w = host::ConsoleWindowHandle();
  std::fprintf(stderr, "title=%s default=%d\n", host::Cp1252ToUtf8(host::WindowTitle()).c_str(),
               w && host::internal::WindowProcOf(w) == nullptr);
}

TEST_F(WindowTest, AnEndByAnyOtherRouteSaysSoInTheCaption) {
  // A process of its own, whose exit procedure is not chained yet: exit
  // handlers cannot be taken back, so one chained by an earlier test of this
  // program would run before the report.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::atexit(ReportWindowAtExit);
        Open("");
        host::SetWindowTitle("Quiled"_w);
        std::exit(4);
      },
      ::testing::ExitedWithCode(4), "title=Programa terminado default=1");
}

}  // namespace

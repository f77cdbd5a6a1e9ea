// The SDL2 window: the 80 x 25 grid painted from the model's cells, the
// caret, title, clipboard and message box, and the desktop's events turned
// into the window's messages.
#include <SDL.h>
#include <dlfcn.h>

#include <atomic>
#include <bitset>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/backend.h"
#include "host/cp1252.h"
#include "host/sdl_audio.h"
#include "host/sdl_font.h"
#include "host/sdl_keymap.h"
#include "host/sdl_text.h"

namespace host {
namespace {

// A lost wake-up can never hang the program for longer than this.
constexpr Uint32 kWaitSafetyMs = 250;
// Handing a change to the display server costs a round trip (milliseconds
// on X11). Changes are drawn into the window's surface at once, but handed
// over when the program goes idle, before it sleeps, and not in the middle
// of its work: a key's sound is never held up behind a picture. A program
// busy for longer hands its changes over once they are this old.
constexpr std::uint64_t kStalePaintNs = 20'000'000;

std::uint64_t NowNs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}
constexpr WParam kMkRButton = 2;

std::atomic<std::uint64_t> gLastKeyDownNs{0};

LParam PointParam(int x, int y) {
  return static_cast<LParam>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}

class SdlWindow final : public internal::WindowBackendImpl {
 public:
  explicit SdlWindow(Uint32 wakeEvent) : wakeEvent_(wakeEvent) {}
  ~SdlWindow() override {
    Destroy();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  bool Create(const WindowLook& look, std::string_view title) override {
    if (window_) return true;
    look_ = look;
    font_.Open(look);
    cw_ = font_.cellWidth();
    lh_ = font_.lineHeight();
    const int w = kGridColumns * cw_, h = kGridRows * lh_;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
    if (look.startMaximized) flags |= SDL_WINDOW_MAXIMIZED;
    window_ = SDL_CreateWindow(sdltext::ToDesktop(title).c_str(), SDL_WINDOWPOS_UNDEFINED,
                               SDL_WINDOWPOS_UNDEFINED, w, h, flags);
    if (!window_) {
      std::fprintf(stderr, "Cannot create the window: %s\n", SDL_GetError());
      return false;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    const Uint32 format = surface ? surface->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_RGB888);
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (!canvas_) canvas_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!canvas_) {
      Destroy();
      return false;
    }
    SDL_StartTextInput();
    WatchDisplay();
    MarkAll();
    Paint(true);
    return true;
  }

  // When the X server goes away, Xlib's own handler ends the program from
  // inside whatever call noticed it, and the exit handlers that touch the
  // window then fail the same way again. Ours ends it cleanly instead.
  static void WatchDisplay() {
    void* x11 = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!x11) return;
    using Handler = int (*)(void*);
    using SetHandler = Handler (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(x11, "XSetIOErrorHandler")))
      set([](void*) -> int { internal::DisplayLost(); });
    dlclose(x11);
  }

  void Destroy() override {
    if (snapshot_) SDL_FreeSurface(snapshot_);
    snapshot_ = nullptr;
    if (canvas_) SDL_FreeSurface(canvas_);
    canvas_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    font_.Close();
    caretShown_ = false;
  }

  void SetGridView(const GridView& view) override {
    view_ = view;
    MarkAll();
  }
  void Invalidate(int row, int from, int to) override {
    if (row < 0 || row >= kGridRows) return;
    if (from < 0) from = 0;
    if (to > kGridColumns) to = kGridColumns;
    for (int c = from; c < to; ++c) dirty_[row].set(static_cast<std::size_t>(c));
    NotePending();
  }
  void InvalidateAll() override { MarkAll(); }
  void Scroll(bool movePicture) override {
    if (!movePicture || !canvas_) {
      MarkAll();
      return;
    }
    // Move the picture of rows 2..25 up one line; only the new bottom row
    // is painted from the cells.
    SDL_LockSurface(canvas_);
    auto* pixels = static_cast<std::uint8_t*>(canvas_->pixels);
    const std::size_t line = static_cast<std::size_t>(canvas_->pitch) * static_cast<std::size_t>(lh_);
    std::memmove(pixels, pixels + line, line * (kGridRows - 1));
    SDL_UnlockSurface(canvas_);
    for (int r = 0; r < kGridRows - 1; ++r) dirty_[r] = dirty_[r + 1];
    dirty_[kGridRows - 1].set();
    wholePresent_ = true;
    NotePending();
  }
  // The window's surface shows the change at once; the display gets it
  // when the program goes idle.
  void Update() override { Paint(PaintIsStale()); }

  void ShowCaret(int column, int row) override {
    caretShown_ = true;
    caretColumn_ = column;
    caretRow_ = row;
    NotePending();
  }
  void HideCaret() override {
    caretShown_ = false;
    NotePending();
  }

  void SetTitle(std::string_view title) override {
    if (window_) SDL_SetWindowTitle(window_, sdltext::ToDesktop(title).c_str());
  }

  bool SetClipboard(std::string_view text) override {
    return SDL_SetClipboardText(sdltext::ToDesktop(text).c_str()) == 0;
  }
  ClipboardRead GetClipboard(std::string& out) override {
    if (!SDL_HasClipboardText()) return ClipboardRead::kNoText;
    char* text = SDL_GetClipboardText();
    if (!text) return ClipboardRead::kUnavailable;
    out = sdltext::FromDesktop(text);
    SDL_free(text);
    return ClipboardRead::kText;
  }

  void ShowMessageBox(std::string_view title, std::string_view text) override {
    const std::string t = sdltext::ToDesktop(title), m = sdltext::ToDesktop(text);
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, t.c_str(), m.c_str(), window_) != 0)
      std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
  }

  // The usable part of the desktop, without panels.
  AreaSize WorkArea() override {
    SDL_Rect r;
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &r) != 0 || r.w <= 0 || r.h <= 0) return AreaSize{};
    return AreaSize{r.w, r.h};
  }

  CellMetrics Cells() override { return CellMetrics{cw_, lh_, font_.ascent()}; }

  void SetSizeLimits(const MinMaxInfo& info) override {
    if (!window_) return;
    SDL_SetWindowMinimumSize(window_, info.minTrackSize.width, info.minTrackSize.height);
    SDL_SetWindowMaximumSize(window_, info.maxTrackSize.width, info.maxTrackSize.height);
  }

  WindowPlacement Placement() override {
    WindowPlacement p;
    if (!window_) return p;
    p.active = (SDL_GetWindowFlags(window_) & SDL_WINDOW_INPUT_FOCUS) != 0;
    int x = 0, y = 0, w = 0, h = 0, top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    // Without a window manager there is no frame; the borders stay 0.
    SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right);
    p.bottom = y + h + bottom;
    SDL_Rect screen;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &screen) == 0) {
      p.screen = PixelSize{screen.w, screen.h};
      p.screenBottom = screen.y + screen.h;
    }
    return p;
  }

  // The magnifier works on a still copy of what the window shows; while it
  // is up, painting goes on in the canvas only.
  bool BeginMagnifier() override {
    SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!surface || snapshot_) return snapshot_ != nullptr;
    snapshot_ = SDL_ConvertSurface(surface, surface->format, 0);
    return snapshot_ != nullptr;
  }
  void Magnify(int x, int y, int width, int height) override {
    SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
    if (!surface || !snapshot_ || !canvas_ || width <= 0 || height <= 0) return;
    SDL_Rect from{x, y, width, height}, to{0, 0, canvas_->w, canvas_->h};
    SDL_BlitScaled(snapshot_, &from, surface, &to);
    SDL_UpdateWindowSurface(window_);
  }
  void EndMagnifier() override {
    if (snapshot_) SDL_FreeSurface(snapshot_);
    snapshot_ = nullptr;
    MarkAll();
    wholePresent_ = true;
    Paint(true);
  }

  void Poll() override {
    SDL_PumpEvents();
    Drain();
    if (PaintIsStale()) Paint(true);
  }

  void Wait() override {
    // What is invalid is painted before the program sleeps, as Windows
    // paints when the queue runs empty.
    Paint(true);
    if (!internal::QueueEmpty()) return;
    // With a key script, the next key is typed when a key is awaited; at its
    // end the window is closed, as a user would.
    if (awaiting_ && internal::ScriptGiven()) {
      if (internal::DeliverNextScriptKey()) return;
      if (!scriptClosed_) {
        scriptClosed_ = true;
        if (const Hwnd w = ConsoleWindowHandle()) PostMessage(w, WM_CLOSE, 0, 0);
        return;
      }
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(kWaitSafetyMs))) Handle(e);
    Drain();
    // Woken by a key or a notice: the program acts on it first.
    if (PaintIsStale()) Paint(true);
  }

  void Wake() override {
    if (wakePending_.exchange(true)) return;
    SDL_Event e{};
    e.type = wakeEvent_;
    if (SDL_PushEvent(&e) != 1) wakePending_ = false;
  }

  void SetAwaitingKey(bool awaiting) override { awaiting_ = awaiting; }

 private:
  bool awaiting_ = false;
  bool scriptClosed_ = false;
  void MarkAll() {
    for (auto& row : dirty_) row.set();
    NotePending();
  }
  void NotePending() {
    if (!pendingSinceNs_) pendingSinceNs_ = NowNs();
  }
  bool PaintIsStale() const { return pendingSinceNs_ && NowNs() - pendingSinceNs_ >= kStalePaintNs; }

  void Drain() {
    SDL_Event events[64];
    int n;
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT)) > 0)
      for (int i = 0; i < n; ++i) Handle(events[i]);
    FlushKeys();
  }

  // Key and text events wait in a batch so that a key-down can see the
  // text it typed; any other event flushes it first, keeping the order.
  void Handle(const SDL_Event& e) {
    sdlkeys::KeyEvent key;
    if (sdlkeys::FromSdl(e, lastModifiers_, key)) {
      if (key.kind == sdlkeys::KeyEvent::kDown)
        gLastKeyDownNs = NowNs();
      keyBatch_.push_back(std::move(key));
      return;
    }
    FlushKeys();
    const Hwnd w = ConsoleWindowHandle();
    if (e.type == wakeEvent_) {
      wakePending_ = false;
      return;
    }
    switch (e.type) {
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: Post(Message{w, WM_SETFOCUS, 0, 0, 0}); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Post(Message{w, WM_KILLFOCUS, 0, 0, 0}); break;
          case SDL_WINDOWEVENT_CLOSE: Post(Message{w, WM_CLOSE, 0, 0, 0}); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
            wholePresent_ = true;
            NotePending();
            break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_RIGHT)
          Post(Message{w, e.type == SDL_MOUSEBUTTONDOWN ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0,
                       PointParam(e.button.x, e.button.y), 0});
        break;
      case SDL_MOUSEMOTION:
        // Only the magnifier follows the pointer, and only while the
        // right button is held.
        if (e.motion.state & SDL_BUTTON_RMASK)
          Post(Message{w, WM_MOUSEMOVE, kMkRButton, PointParam(e.motion.x, e.motion.y), 0});
        break;
      default: break;
    }
  }

  void FlushKeys() {
    if (keyBatch_.empty()) return;
    std::vector<Message> out;
    translator_.Translate(keyBatch_, ConsoleWindowHandle(), out);
    keyBatch_.clear();
    for (const Message& m : out) Post(m);
  }

  static void Post(const Message& m) {
    if (m.hwnd) internal::EnqueueMessage(m);
  }

  // Draws what changed into the window's surface; `show` also hands all
  // that was drawn so far to the display.
  void Paint(bool show) {
    if (!window_ || !canvas_ || snapshot_) return;
    rects_.clear();
    for (int r = 0; r < kGridRows; ++r) {
      if (dirty_[r].none()) continue;
      int c = 0;
      while (c < kGridColumns) {
        if (!dirty_[r].test(static_cast<std::size_t>(c))) { ++c; continue; }
        int end = c;
        while (end < kGridColumns && dirty_[r].test(static_cast<std::size_t>(end))) ++end;
        PaintSpan(r, c, end);
        rects_.push_back(SDL_Rect{c * cw_, r * lh_, (end - c) * cw_, lh_});
        c = end;
      }
      dirty_[r].reset();
    }
    Present();
    if (show) Show();
  }

  void Show() {
    if (!shown_.empty())
      SDL_UpdateWindowSurfaceRects(window_, shown_.data(), static_cast<int>(shown_.size()));
    shown_.clear();
    pendingSinceNs_ = 0;
  }

  // One row's span, run by run of equal attribute: the colours are set once
  // per run.
  void PaintSpan(int row, int from, int to) {
    int c = from;
    while (c < to) {
      const int cell = row * kGridColumns + c;
      const std::uint8_t attr = view_.attrs ? view_.attrs[cell] : 0x0F;
      int end = c + 1;
      while (end < to && view_.attrs && view_.attrs[row * kGridColumns + end] == attr) ++end;
      const Rgb bg = look_.palette[attr >> 4], fg = look_.palette[attr & 15];
      SDL_Rect run{c * cw_, row * lh_, (end - c) * cw_, lh_};
      SDL_FillRect(canvas_, &run, SDL_MapRGB(canvas_->format, bg.r, bg.g, bg.b));
      if (view_.chars) {
        for (int k = c; k < end; ++k) {
          SDL_Surface* glyph = font_.Glyph(view_.chars[row * kGridColumns + k]);
          if (!glyph) continue;
          SDL_SetSurfaceColorMod(glyph, fg.r, fg.g, fg.b);
          SDL_Rect at{k * cw_, row * lh_, cw_, lh_};
          SDL_BlitSurface(glyph, nullptr, canvas_, &at);
        }
      }
      c = end;
    }
  }

  // Copies what changed to the window and draws the caret over it.
  void Present() {
    const bool caretWanted = caretShown_ && caretColumn_ >= 0 && caretColumn_ < kGridColumns &&
                             caretRow_ >= 0 && caretRow_ < kGridRows;
    const bool caretAsDrawn = caretWanted == caretDrawn_ &&
                              (!caretDrawn_ || (drawnColumn_ == caretColumn_ && drawnRow_ == caretRow_));
    // Nothing changed on the window: no round trip to the display.
    if (rects_.empty() && !wholePresent_ && caretAsDrawn) return;
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (!surface) return;
    if (wholePresent_) {
      rects_.clear();
      SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
      rects_.push_back(SDL_Rect{0, 0, surface->w, surface->h});
      SDL_BlitSurface(canvas_, nullptr, surface, nullptr);
      wholePresent_ = false;
    } else {
      for (SDL_Rect r : rects_) {
        SDL_Rect to = r;
        SDL_BlitSurface(canvas_, &r, surface, &to);
      }
    }
    if (caretDrawn_) {
      // Take the old caret off the window.
      SDL_Rect r = caretRect_, to = caretRect_;
      SDL_BlitSurface(canvas_, &r, surface, &to);
      rects_.push_back(caretRect_);
      caretDrawn_ = false;
    }
    if (caretWanted) {
      // An underline two pixels high on the cell, at the font's ascent.
      int y = caretRow_ * lh_ + font_.ascent();
      if (y + 2 > (caretRow_ + 1) * lh_) y = (caretRow_ + 1) * lh_ - 2;
      caretRect_ = SDL_Rect{caretColumn_ * cw_, y, cw_, 2};
      InvertRect(surface, caretRect_);
      rects_.push_back(caretRect_);
      caretDrawn_ = true;
      drawnColumn_ = caretColumn_;
      drawnRow_ = caretRow_;
    }
    if (!rects_.empty()) NotePending();
    shown_.insert(shown_.end(), rects_.begin(), rects_.end());
    rects_.clear();
    // Many small changes go over as one.
    if (shown_.size() > 64) shown_.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
  }

  // The caret inverts the colours under it, as a solid Windows caret does.
  static void InvertRect(SDL_Surface* s, SDL_Rect r) {
    SDL_Rect clip{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&r, &clip, &r)) return;
    const int bpp = s->format->BytesPerPixel;
    if (bpp != 4 && bpp != 2) return;
    const Uint32 mask = s->format->Rmask | s->format->Gmask | s->format->Bmask;
    SDL_LockSurface(s);
    for (int y = r.y; y < r.y + r.h; ++y) {
      auto* line = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = r.x; x < r.x + r.w; ++x) {
        if (bpp == 4) reinterpret_cast<Uint32*>(line)[x] ^= mask;
        else reinterpret_cast<Uint16*>(line)[x] ^= static_cast<Uint16>(mask);
      }
    }
    SDL_UnlockSurface(s);
  }

  const Uint32 wakeEvent_;
  std::atomic<bool> wakePending_{false};
  SDL_Window* window_ = nullptr;
  SDL_Surface* canvas_ = nullptr;
  SDL_Surface* snapshot_ = nullptr;  // the magnifier's copy of the window
  sdlfont::CellFont font_;
  WindowLook look_;
  GridView view_;
  int cw_ = 8, lh_ = 16;
  std::bitset<kGridColumns> dirty_[kGridRows];
  bool wholePresent_ = true;
  std::vector<SDL_Rect> rects_;
  std::vector<SDL_Rect> shown_;  // drawn into the surface, not yet handed over
  bool caretShown_ = false, caretDrawn_ = false;
  int drawnColumn_ = -1, drawnRow_ = -1;      // where the caret on the window is
  std::uint64_t pendingSinceNs_ = 0;          // the oldest change not yet shown
  int caretColumn_ = 0, caretRow_ = 0;
  SDL_Rect caretRect_{};
  sdlkeys::Translator translator_;
  std::vector<sdlkeys::KeyEvent> keyBatch_;
  std::uint8_t lastModifiers_ = 0;
};

}  // namespace

namespace internal {

std::uint64_t SdlLastKeyDownNs() { return gLastKeyDownNs; }

std::unique_ptr<WindowBackendImpl> MakeSdlWindowHere() {
  // Signals keep their usual meaning, the screen saver may run, and the
  // window's close is ours to handle.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
    return nullptr;
  }
  const Uint32 wake = SDL_RegisterEvents(1);
  if (wake == static_cast<Uint32>(-1)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::make_unique<SdlWindow>(wake);
}

}  // namespace internal
}  // namespace host

// The entry point the host looks up when it loads this module.
extern "C" host::internal::WindowBackendImpl* zeltra_sdl_make_window() {
  return host::internal::MakeSdlWindowHere().release();
}

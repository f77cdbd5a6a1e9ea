// The desktop's clipboard without a window, for the terminal backend when
// a display is there (a terminal emulator on the desktop): SDL's video
// subsystem holds the selection in a window of its own that is never shown.
#include <SDL.h>

#include <cstdio>

#include "host/backend.h"
#include "host/sdl_text.h"

namespace host {
namespace {

class SdlClipboard final : public internal::DesktopClipboard {
 public:
  ~SdlClipboard() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  bool Set(std::string_view cp1252) override {
    const bool ok = SDL_SetClipboardText(sdltext::ToDesktop(cp1252).c_str()) == 0;
    Pump();
    return ok;
  }
  ClipboardRead Get(std::string& out) override {
    Pump();
    if (!SDL_HasClipboardText()) return ClipboardRead::kNoText;
    char* text = SDL_GetClipboardText();
    if (!text) return ClipboardRead::kUnavailable;
    out = sdltext::FromDesktop(text);
    SDL_free(text);
    return ClipboardRead::kText;
  }
  // Other programs asking for what was copied are answered here.
  void Pump() override {
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
};

}  // namespace

namespace internal {

std::unique_ptr<DesktopClipboard> MakeDesktopClipboardHere() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  return std::make_unique<SdlClipboard>();
}

}  // namespace internal
}  // namespace host

// The entry point the host looks up when it loads this module.
extern "C" host::internal::DesktopClipboard* zeltra_sdl_make_clipboard() {
  return host::internal::MakeDesktopClipboardHere().release();
}

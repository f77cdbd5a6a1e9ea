// The SDL backends live in a module of their own, loaded the first time a
// program asks for an SDL window or SDL audio: a program that runs
// headless, or writes its sound to a file, never loads SDL and the
// libraries behind it, which would cost more than the rest of its start.
// A program that links the SDL backends in (its tests do) uses those.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "host/backend.h"
#include "host/cp1252.h"
#include "host/paths.h"
#include "host/sdl_keys.h"

extern "C" {
using MakeWindowFn = host::internal::WindowBackendImpl* (*)();
using MakeAudioFn = host::internal::AudioBackendImpl* (*)();
using MakeClipboardFn = host::internal::DesktopClipboard* (*)();
}

namespace host::internal {
namespace {

constexpr const char* kModule = "zeltra_sdl.so";

// What the module calls back in the host. Naming them here makes every
// program that can load the module link them in (and export them), even a
// program that uses none of them itself: without this a program with a
// window but no sound would lack BlockDone and the module would not load.
[[gnu::used]] const void* const kCalledByTheModule[] = {
    reinterpret_cast<const void*>(&PostMessage),
    reinterpret_cast<const void*>(&ConsoleWindowHandle),
    reinterpret_cast<const void*>(&QueueEmpty),
    reinterpret_cast<const void*>(&ScriptGiven),
    reinterpret_cast<const void*>(&EnqueueMessage),
    reinterpret_cast<const void*>(&DisplayLost),
    reinterpret_cast<const void*>(&DeliverNextScriptKey),
    reinterpret_cast<const void*>(&BlockDone),
    reinterpret_cast<const void*>(&ToMono16),
    reinterpret_cast<const void*>(&Utf8ToCp1252),
    reinterpret_cast<const void*>(&Cp1252ToUtf8),
    reinterpret_cast<const void*>(&sdlkeys::ControlCharacter),
};

void* Module() {
  static void* handle = [] {
    const std::string besideUs = ExecutableFolder() + "/../lib/zeltra/" + kModule;
    void* h = dlopen(besideUs.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) std::fprintf(stderr, "Cannot load the SDL backends: %s\n", dlerror());
    return h;
  }();
  return handle;
}

// The entry point linked into the program, else the module's.
template <typename Fn>
Fn Entry(const char* name) {
  if (void* here = dlsym(RTLD_DEFAULT, name)) return reinterpret_cast<Fn>(here);
  void* m = Module();
  return m ? reinterpret_cast<Fn>(dlsym(m, name)) : nullptr;
}

}  // namespace

std::unique_ptr<WindowBackendImpl> MakeSdlWindow() {
  const auto make = Entry<MakeWindowFn>("zeltra_sdl_make_window");
  return std::unique_ptr<WindowBackendImpl>(make ? make() : nullptr);
}

std::unique_ptr<AudioBackendImpl> MakeSdlAudio() {
  const auto make = Entry<MakeAudioFn>("zeltra_sdl_make_audio");
  return std::unique_ptr<AudioBackendImpl>(make ? make() : nullptr);
}

std::unique_ptr<DesktopClipboard> MakeDesktopClipboard() {
  const auto make = Entry<MakeClipboardFn>("zeltra_sdl_make_clipboard");
  return std::unique_ptr<DesktopClipboard>(make ? make() : nullptr);
}

}  // namespace host::internal

// The SDL backends live in a module of their own, loaded the first time a
// program asks for an SDL window or SDL audio: a program that runs
// headless, or writes its sound to a file, never loads SDL and the
// libraries behind it, which would cost more than the rest of its start.
// A program that links the SDL backends in (its tests do) uses those.
#include <dlfcn.h>

#include <cstdio>
#include <string>

#include "host/backend.h"
#include "host/paths.h"

extern "C" {
using MakeWindowFn = host::internal::WindowBackendImpl* (*)();
using MakeAudioFn = host::internal::AudioBackendImpl* (*)();
}

namespace host::internal {
namespace {

constexpr const char* kModule = "zeltra_sdl.so";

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

}  // namespace host::internal

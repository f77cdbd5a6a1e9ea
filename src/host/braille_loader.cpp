// The Braille link over BrlAPI lives in a module of its own, loaded the
// first time a display is looked for: BrlAPI brings libsystemd, libgcrypt
// and others with it, and a program that never looks for a display (a
// headless run, zeltra-say) does not load them at all.
#include <dlfcn.h>

#include <string>

#include "host/braille_link.h"
#include "host/paths.h"

namespace host::braille {

std::unique_ptr<Link> OpenLink(bool onConsole) {
  using OpenFn = Link* (*)(bool);
  static const OpenFn open = [] {
    const std::string module = ExecutableFolder() + "/../lib/zeltra/zeltra_brlapi.so";
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    return handle ? reinterpret_cast<OpenFn>(dlsym(handle, "zeltra_brlapi_open_link")) : nullptr;
  }();
  return std::unique_ptr<Link>(open ? open(onConsole) : nullptr);
}

}  // namespace host::braille

// Run-time loading of the project's own libraries.
#include "host/library.h"

#include <dlfcn.h>

#include "host/paths.h"

namespace host {
namespace {

// Turns a library name into a path and loads it with dlopen, keeping the text of the latest load
// failure, which a later success does not clear.
std::string gError;

}  // namespace

std::string LibraryPath(std::string_view name) {
  std::string file(name);
  // The length test leaves a bare ".dll" unchanged.
  if (file.size() > 4 && (file.ends_with(".dll") || file.ends_with(".DLL")))
    file.replace(file.size() - 4, 4, ".so");
  if (file.find('/') != std::string::npos) return file;
  return ExecutableFolder() + "/../lib/zeltra/" + file;
}

LibraryHandle LoadLibrary(std::string_view name) {
  const std::string path = LibraryPath(name);
  // RTLD_NOW makes unresolved functions fail here rather than at their first call.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    gError = why ? why : path;
  }
  return handle;
}

void* LibraryEntry(LibraryHandle library, const char* name) {
  return library ? dlsym(library, name) : nullptr;
}

void FreeLibrary(LibraryHandle library) {
  if (library) dlclose(library);
}

const std::string& LibraryError() { return gError; }

}  // namespace host

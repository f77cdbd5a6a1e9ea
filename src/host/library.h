// Libraries loaded at run time by name, as the system loads "mbrola.dll":
// a name ending in ".dll" is looked up as NAME.so in ../lib/zeltra/ beside
// the executable, where the project installs its libraries.
#pragma once

#include <string>
#include <string_view>

namespace host {

using LibraryHandle = void*;

// Nothing when the library cannot be loaded; LibraryError() says why.
LibraryHandle LoadLibrary(std::string_view name);
void* LibraryEntry(LibraryHandle library, const char* name);  // nullptr when missing
void FreeLibrary(LibraryHandle library);
const std::string& LibraryError();
// Where LoadLibrary looks for a name.
std::string LibraryPath(std::string_view name);

}  // namespace host

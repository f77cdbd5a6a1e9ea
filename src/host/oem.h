// OemToCharA: text in the OEM code page (437) turned into Windows-1252.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The Windows-1252 byte for a code page 437 byte. Characters the Windows
// code page lacks (box drawing, Greek) become the nearest look-alike, as
// Windows does: "+", "-", "|" and the like, or "?" for the rest.
unsigned char OemToCharByte(unsigned char oem);
std::string OemToChar(std::string_view oem);

}  // namespace host

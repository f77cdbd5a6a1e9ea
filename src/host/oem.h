// OemToCharA and its reverse: text in the OEM code page (437) turned into
// Windows-1252, and Windows-1252 written back into code page 437.
#pragma once

#include <string>
#include <string_view>

namespace host {

// The Windows-1252 byte for a code page 437 byte. Characters the Windows
// code page lacks (box drawing, Greek) become the nearest look-alike, as
// Windows does: "+", "-", "|" and the like, or "?" for the rest.
unsigned char OemToCharByte(unsigned char oem);
std::string OemToChar(std::string_view oem);

// The code page 437 byte for a Windows-1252 byte: the same character where
// code page 437 has it; an accented letter it lacks loses its accent ("ã"
// becomes "a", as Windows does), anything else becomes "?".
unsigned char CharToOemByte(unsigned char text);

}  // namespace host

// Text crossing between the system (Windows-1252, CR LF line ends) and the
// desktop (UTF-8, LF line ends), for the clipboard and the window title.
#pragma once

#include <string>
#include <string_view>

namespace host::sdltext {

// The system's text for the desktop: UTF-8, each CR LF a plain LF.
std::string ToDesktop(std::string_view cp1252);
// The desktop's text for the system: Windows-1252, characters the code page
// lacks (and malformed bytes) as "?". Line ends stay as they came: the
// system cuts pasted text at CR or LF alike.
std::string FromDesktop(std::string_view utf8);

}  // namespace host::sdltext

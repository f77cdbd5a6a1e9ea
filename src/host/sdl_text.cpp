// UTF-8 and Windows-1252 at the desktop's boundary.
#include "host/sdl_text.h"

#include "host/cp1252.h"

namespace host::sdltext {

std::string ToDesktop(std::string_view cp1252) {
  std::string lf;
  lf.reserve(cp1252.size());
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    // Only a CR directly before an LF is dropped: "a\r\nb" becomes "a\nb", while a lone CR, even
    // as the last byte, is kept.
    if (cp1252[i] == '\r' && i + 1 < cp1252.size() && cp1252[i + 1] == '\n') continue;
    lf.push_back(cp1252[i]);
  }
  return Cp1252ToUtf8(lf);
}

std::string FromDesktop(std::string_view utf8) { return Utf8ToCp1252(utf8, '?'); }

}  // namespace host::sdltext

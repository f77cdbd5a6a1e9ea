// The Braille link where BrlAPI is not installed: never a display.
#include "host/braille_link.h"

namespace host::braille {

std::unique_ptr<Link> OpenLink(bool) { return nullptr; }

}  // namespace host::braille

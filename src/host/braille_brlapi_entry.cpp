// The BrlAPI module's entry, found by the host's loader by name.
#include "host/braille_link.h"

extern "C" host::braille::Link* zeltra_brlapi_open_link(bool onConsole) {
  return host::braille::OpenLink(onConsole).release();
}

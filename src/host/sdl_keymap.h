// SDL's key events in Windows terms: virtual-key codes and modifiers.
#pragma once

#include <SDL.h>

#include "host/sdl_keys.h"

namespace host::sdlkeys {

// The Windows virtual-key code of an SDL key, 0 when Windows has none.
int VirtualKeyOf(const SDL_Keysym& key);
std::uint8_t ModifiersOf(Uint16 sdlMod);
// A key or text event; false for any other event. Text carries the
// modifiers of the last key event, since SDL's text events have none.
bool FromSdl(const SDL_Event& event, std::uint8_t& lastModifiers, KeyEvent& out);

}  // namespace host::sdlkeys

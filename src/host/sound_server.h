// Which program serves the desktop's PulseAudio socket: PulseAudio itself,
// or PipeWire's PulseAudio service.
#pragma once

#include <string>

namespace host::internal {

// The PulseAudio socket the desktop's programs use: $PULSE_SERVER when it
// names a local socket ("unix:PATH" or a path), else
// $XDG_RUNTIME_DIR/pulse/native; empty when neither is known.
std::string PulseSocketPath();
// True when the program listening on that socket is PipeWire's (its name
// starts with "pipewire"), as far as this user may see it.
bool PulseSocketServedByPipeWire();

}  // namespace host::internal

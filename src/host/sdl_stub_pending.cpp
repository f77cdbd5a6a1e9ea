// Placeholder until the SDL2 backends land: no SDL window or audio.
#include "host/backend.h"

namespace host::internal {
std::unique_ptr<WindowBackendImpl> MakeSdlWindow() { return nullptr; }
std::unique_ptr<AudioBackendImpl> MakeSdlAudio() { return nullptr; }
}  // namespace host::internal

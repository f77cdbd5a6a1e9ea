// The external route: an engine started from the ConfigFile's SERVFALA
// keys, and its share of the speech core's busy test and stop.
#pragma once

namespace speech {

// Reads TRADUTOR/SAPI and, when it asks for an engine, starts the engine of
// SERVFALA/TIPOSAPI. Answers whether an engine is now active; a failed
// start leaves the built-in route in use.
bool StartExternalEngine();
// Stops the active engine, if any, and goes back to the built-in route.
void StopExternalEngine();

}  // namespace speech

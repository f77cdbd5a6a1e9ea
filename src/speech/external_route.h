// The external route: an engine started from the ConfigFile's SERVFALA
// keys, and its share of the speech core's busy test and stop.
#pragma once

#include <string_view>

namespace speech {

// Reads TRADUTOR/SAPI and, when it asks for an engine, starts the engine of
// SERVFALA/TIPOSAPI. Answers whether an engine is now active; a failed
// start leaves the built-in route in use.
bool StartExternalEngine();
// Stops the active engine, if any, and goes back to the built-in route.
void StopExternalEngine();
// The output file name every later start hands the engine: empty (the
// default) for live speech, else the WAV file the engine is to write.
void SetEngineOutputFile(std::string_view name);

}  // namespace speech

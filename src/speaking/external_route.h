// The external route: an engine started from the ConfigFile's SERVFALA
// keys, and its share of the speech core's busy test and stop.
#pragma once

#include <string_view>

namespace speech {

// Reads TRADUTOR/SAPI and, when it asks for an engine, starts the engine of
// SERVFALA/TIPOSAPI. Answers whether an engine is now active; a failed
// start leaves the built-in route in use. A voice number of 1 to 5 (chosen
// with Ctrl+F4) sets the engine's speed to that voice's words a minute in
// the engine's own units, in place of SERVFALA/VELOCIDADE.
bool StartExternalEngine(int chosenVoice = 0);
// The SERVFALA/TIPOSAPI of the last start, whether it started or not; 4
// before any.
int EngineType();
// The engine speed of an engine type that speaks about as many words a
// minute as built-in voice 1..5 (about 150, 225, 300, 375 and 450).
int EngineSpeedForVoice(int type, int voice);
// Stops the active engine, if any, and goes back to the built-in route.
void StopExternalEngine();
// The output file name every later start hands the engine: empty (the
// default) for live speech, else the WAV file the engine is to write.
void SetEngineOutputFile(std::string_view name);

}  // namespace speech

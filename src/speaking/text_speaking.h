// Speaking any text, and starting and stopping speech: the built-in route
// (numbers, word groups, symbols) or an external engine.
#pragma once

#include <string>
#include <string_view>

#include "host/load_failure.h"

namespace speech {

// Why the built-in synthesizer could not start: what SynthStartup answered,
// the database it was to speak with, and the file that failed.
struct StartupFailure {
  int code = 0;  // 0 before any failure
  std::string database;
  host::LoadFailure file;
};
// What the program does when speech cannot start: the editor shows why and
// ends; without a handler SpeechStartup only answers false.
using StartupFailureFn = void (*)(const StartupFailure& failure);
void SetStartupFailureHandler(StartupFailureFn handler);

// Voice 0 or less: TRADUTOR/VELOCIDADE. False when the built-in synthesizer
// cannot start, after the program's handler has had the failure; it stays
// in LastStartupFailure().
bool SpeechStartup(int voice, std::string_view programFolder);
const StartupFailure& LastStartupFailure();
// The failure on the console, a line for the code, the database and the
// file, then a wait for Enter while the user reads them.
void ShowStartupFailure(const StartupFailure& failure);
void SpeechShutdown();
void ReadVoiceParameters(int voice);
void SetVoiceParameters(int cut, int floor, int gap, bool compressMono, bool fastRate);
// Built-in route: returns when spoken or a key stopped it. External route:
// returns at once.
void SpeakText(std::string_view text);
void SpeakPunctuation(std::string_view text);
// A prompt of the letters folder ("_PASTA") when its recording exists,
// else the text (Windows-1252) it says, synthesized.
void SayPrompt(std::string_view prompt, std::string_view text);
// The voice number SpeechStartup settled on (1..5).
int CurrentVoice();

}  // namespace speech

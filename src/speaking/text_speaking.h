// Speaking any text, and starting and stopping speech: the built-in route
// (numbers, word groups, symbols) or an external engine.
#pragma once

#include <string>
#include <string_view>

namespace speech {

// Voice 0 or less: TRADUTOR/VELOCIDADE. Ends the program when the built-in
// synthesizer cannot start.
void SpeechStartup(int voice, std::string_view programFolder);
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
// What SynthStartup answered when speech could not start (0 before that).
int StartupFailureCode();

}  // namespace speech

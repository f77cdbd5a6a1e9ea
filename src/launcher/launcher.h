// Opening the word under the cursor (web address, program or document) and
// playing the touch tones of a text.
#pragma once

#include <string>
#include <string_view>

namespace speech {

// What OpenWord hands to the shell.
struct LaunchPlan {
  std::string program;
  std::string parameters;
  std::string folder;
  bool document = false;  // no program: the desktop opens `program` itself
  bool address = false;   // a web address without PROG.HTM: the desktop's browser
};

// Works out program, parameters and folder for a word (at most 255
// characters of it are used): web addresses go to ZELTRA/PROG.HTM or,
// without one, to the desktop's browser; x.exe and x.com run; documents go
// to ZELTRA/PROG.<EXT> or, without one, to the desktop's own opener. A
// document handed to a program never starts with "-" or "+", which the
// program would read as an option or a command: "./" goes before it.
LaunchPlan PlanOpenWord(std::string_view word);
// Opens the word, waiting for speech before and after; says so when
// nothing could be opened.
void OpenWord(std::string_view word);

// What the user hears when a word opens nothing (a recording of the
// letters folder, else synthesized).
inline constexpr std::string_view kNothingOpenedPrompt = "_NAOABRE";

// Plays dtmf_<key>.wav for each digit, "#" and "*" of the text; "," pauses
// a second; everything else is skipped. Returns early on a key.
void PlayTouchTones(std::string_view text);

}  // namespace speech

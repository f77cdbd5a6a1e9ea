// Starting the host: which window and audio backends the program uses.
#pragma once

#include <string>

namespace host {

enum class WindowBackend { kSdl, kTerminal, kHeadless };
enum class AudioBackend { kSdl, kInstant, kFile };

struct HostOptions {
  WindowBackend window = WindowBackend::kSdl;
  AudioBackend audio = AudioBackend::kSdl;
  std::string audioFile;   // kFile: everything played is appended here (WAV)
  std::string keyScript;   // headless: the key script (host path)
  std::string soundLog;    // host path, empty for none
  std::string screenLog;   // host path, empty for none
  bool verbose = false;    // tell on standard error what the sound device gave
};

// Sets the backends up. Call once, before anything else of the host. When
// the SDL audio device cannot be opened, says so once on standard error and
// goes on without sound. Returns false (with a message on standard error)
// when the SDL window backend was asked for and there is no display.
bool InitHost(const HostOptions& options);
// From now on every sound goes into this WAV file (host path), as the file
// backend writes it; false when it cannot be created.
bool SendSoundToFile(const std::string& hostPath);
// Closes the audio stream, writes the screen log. Runs at exit as well.
void ShutdownHost();

// What went wrong with the file of the file audio backend (it could not be
// made, a write failed, the 4 GiB a WAV file holds were reached); empty
// when nothing did.
std::string AudioFileError();

// What runs when the display goes away under the window (the end of the
// desktop session), just before the program ends with exit code 1.
void SetDisplayLostHandler(void (*handler)());

bool IsHeadless();
bool HasDisplay();  // $DISPLAY or $WAYLAND_DISPLAY is set
bool HasTerminal();  // the program has a terminal to draw on and read

// The host initialised for a unit test: headless window without a script,
// instant audio, virtual time. Safe to call more than once; after
// ResetModuleStates (host/module_state.h) it starts the host again.
void InitHostForTests();

}  // namespace host

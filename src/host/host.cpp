// Starting and stopping the host's backends.
#include "host/host.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "host/backend.h"
#include "host/braille.h"
#include "host/clock.h"
#include "host/module_state.h"
#include "host/sound_log.h"

namespace host {
namespace {

// Once set, for the life of the process: the host's end runs at exit.
bool gAtExitChained = false;

struct HostState {
  bool headless = true;
  bool startedForTests = false;
  void (*displayLost)() = nullptr;
};
HostState gState;

// The backends themselves go with the window's and the devices' state.
void ResetHostState() { gState = HostState{}; }
[[maybe_unused]] const bool kResetRegistered = RegisterStateReset(ResetHostState);

void AtExit() { ShutdownHost(); }

}  // namespace

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

bool IsHeadless() { return gState.headless; }

bool InitHost(const HostOptions& options) {
  gState.headless = options.window == WindowBackend::kHeadless;
  if (gState.headless) {
    internal::SetWindowBackend(internal::MakeHeadlessWindow());
    // Time is virtual unless a real sound device plays: then pauses must
    // last as long as they say.
    UseVirtualTime(options.audio != AudioBackend::kSdl);
  } else if (options.window == WindowBackend::kTerminal) {
    auto terminal = internal::MakeTerminalWindow();
    if (!terminal) {
      std::fprintf(stderr, "No terminal to draw on (no controlling terminal).\n");
      return false;
    }
    internal::SetWindowBackend(std::move(terminal));
  } else {
    if (!HasDisplay()) {
      std::fprintf(stderr,
                   "No display found (DISPLAY is not set). Run this in a desktop session, "
                   "or use --headless with --keys FILE.\n");
      return false;
    }
    auto sdl = internal::MakeSdlWindow();
    if (!sdl) {
      std::fprintf(stderr, "Cannot open a window on this display.\n");
      return false;
    }
    internal::SetWindowBackend(std::move(sdl));
  }

  // A key script drives the window as well as a headless run.
  if (!options.keyScript.empty()) {
    std::string error;
    if (!internal::LoadKeyScript(options.keyScript, &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return false;
    }
  }

  std::unique_ptr<internal::AudioBackendImpl> audio;
  switch (options.audio) {
    case AudioBackend::kInstant: audio = internal::MakeInstantAudio(); break;
    case AudioBackend::kFile: audio = internal::MakeFileAudio(options.audioFile); break;
    case AudioBackend::kSdl: audio = internal::MakeSdlAudio(); break;
  }
  if (!audio || !audio->Start()) {
    if (options.audio == AudioBackend::kFile) {
      std::fprintf(stderr, "Cannot write %s: %s\n", options.audioFile.c_str(), AudioFileError().c_str());
      return false;
    }
    std::fprintf(stderr, "No sound device could be opened; going on without sound.\n");
    audio.reset();
  } else if (options.verbose) {
    const std::string what = audio->Describe();
    if (!what.empty()) std::fprintf(stderr, "sound: %s\n", what.c_str());
  }
  internal::SetAudioBackend(std::move(audio));

  if (!options.soundLog.empty() && !OpenSoundLog(options.soundLog))
    std::fprintf(stderr, "Cannot write the sound log %s\n", options.soundLog.c_str());
  internal::SetScreenLogPath(options.screenLog);
  // A Braille display belongs to a person at the window or the terminal.
  if (!gState.headless) StartBrailleDisplay();
  if (!gAtExitChained) std::atexit(AtExit);
  gAtExitChained = true;
  return true;
}

bool SendSoundToFile(const std::string& hostPath) {
  auto audio = internal::MakeFileAudio(hostPath);
  if (!audio->Start()) return false;
  internal::SetAudioBackend(std::move(audio));
  return true;
}

void ShutdownHost() {
  StopBrailleDisplay();
  internal::WriteScreenLog();
  internal::SetAudioBackend(nullptr);
  OpenSoundLog("");
}

void SetDisplayLostHandler(void (*handler)()) { gState.displayLost = handler; }

namespace internal {
void DisplayLost() {
  if (gState.displayLost) gState.displayLost();
  WriteScreenLog();
  OpenSoundLog("");
  std::fflush(nullptr);
  ::_exit(1);
}
}  // namespace internal

void InitHostForTests() {
  if (gState.startedForTests) return;
  gState.startedForTests = true;
  HostOptions o;
  o.window = WindowBackend::kHeadless;
  o.audio = AudioBackend::kInstant;
  InitHost(o);
}

}  // namespace host

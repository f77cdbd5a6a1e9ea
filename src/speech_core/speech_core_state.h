// The speech core's module state, shared by its own files only.
#pragma once

#include <string>

#include "speech_core/speech_core.h"

namespace speech::internal {

struct CoreState {
  std::string programFolder;
  std::string lettersFolder;
  std::string startupFolder;
  bool externalEngineActive = false;
  ExternalVoice externalVoice;
  bool speechPending = true;
  bool stopRequested = false;
};

CoreState& Core();

}  // namespace speech::internal

// An engine for tests: records every call, speaks for a set number of busy
// polls per text, and can refuse to start.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engines/engine.h"
#include "host/module_state.h"

namespace testing_support {

struct FakeEngineState {
  bool startAnswer = true;
  int pollsPerText = 0;     // busy answers true this many times after a speak
  int settlePolls = 0;      // busy answers true this many times after start
  int pollsLeft = 0;
  std::vector<std::string> calls;
};

inline FakeEngineState gFake;
// Put back before each test, like the modules' own states.
inline const bool kFakeResetRegistered = host::RegisterStateReset([] { gFake = FakeEngineState{}; });

inline engines::Engine FakeEngine() {
  engines::Engine e;
  e.start = [](std::int32_t voice, std::int32_t speed, std::int32_t pitch,
               std::string_view file) {
    gFake.calls.push_back("start " + std::to_string(voice) + " " + std::to_string(speed) + " " +
                          std::to_string(pitch) + " '" + std::string(file) + "'");
    gFake.pollsLeft = gFake.startAnswer ? gFake.settlePolls : 0;
    return gFake.startAnswer;
  };
  e.stop = [] { gFake.calls.push_back(gFake.pollsLeft ? "stop while speaking" : "stop"); };
  e.speak = [](std::string_view text) {
    gFake.calls.push_back("speak " + std::string(text));
    gFake.pollsLeft = gFake.pollsPerText;
  };
  e.busy = [](std::uint8_t mode) {
    gFake.calls.push_back("busy " + std::to_string(mode));
    if (gFake.pollsLeft == 0) return false;
    --gFake.pollsLeft;
    return true;
  };
  e.silence = [] {
    gFake.calls.push_back("silence");
    gFake.pollsLeft = 0;
  };
  return e;
}

inline std::vector<std::string> TakeFakeCalls() {
  std::vector<std::string> calls;
  calls.swap(gFake.calls);
  return calls;
}

}  // namespace testing_support

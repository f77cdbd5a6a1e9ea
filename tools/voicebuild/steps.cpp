// The step table.
#include "steps.h"

namespace voicebuild {

// Returns the fixed table that main matches its arguments against; being static, it outlives the
// call, so main can keep pointers to its entries.
std::span<const Step> AllSteps() {
  static constexpr Step kSteps[] = {
      {"recordings", "every recording of the word lists (--lists DIR)", RunRecordingsStep},
      {"dtmf", "the touch tones dtmf_0 .. dtmf_9, dtmf_# and dtmf_X", RunTouchTonesStep},
      {"units", "the built-in synthesizer's unit database DIFONES.IND and DIFONES.DIF", RunUnitsStep},
  };
  return kSteps;
}

}  // namespace voicebuild

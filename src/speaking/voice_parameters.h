// The voice settings text speaking keeps: the punctuation pauses of the
// voice last read.
#pragma once

namespace speech {

struct PunctuationPauses {
  int fullStop = 0;  // "." before a blank (PAUSAPONTOn)
  int comma = 0;     // "," or "-" before a blank (PAUSAVIRGn)
  int colon = 0;     // "(", ")", ":" and ";" (PAUSADOISPONTOSn)
};

// All 0 until a voice's parameters are read.
const PunctuationPauses& CurrentPauses();

}  // namespace speech

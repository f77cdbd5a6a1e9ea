// The synthesizer's own reading of letter recordings (it finds the data
// chunk itself and copies the samples unchanged) on arbitrary bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "synth_sandbox.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SynthSandbox();
  std::string index = synth::EncodeIndexRecord({"$A", 100, 0});
  fuzz_support::WriteDatabase(index, std::string(100, 'A'));
  if (synth::SynthStartup().code != 0) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  fuzz_support::WriteFile("letras/_98.wav", std::string_view(reinterpret_cast<const char*>(bytes), size));
  // "_b" is the recording under test, "_a" a good one after it in the block.
  synth::SynthSpeak("[ /_b][ /_a][ /_b]", false);
  return 0;
}

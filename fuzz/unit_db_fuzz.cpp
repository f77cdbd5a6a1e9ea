// The unit database (.IND and .DIF together) on arbitrary bytes: records
// with any name, size and offset, including offsets past the data file, a
// data file of any length, and phoneme text that asks for the units.
// Input: 2 bytes index length, the index, 1 byte phoneme length, the
// phoneme text, 3 bytes of voice settings, and the data file.
#include <cstdint>
#include <string>
#include <string_view>

#include "synth_sandbox.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz_support::SynthSandbox();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(bytes), size);
  const std::string_view index = fuzz_support::Take(in, fuzz_support::TakeLength(in, 2));
  const std::string phonemes(fuzz_support::Take(in, fuzz_support::TakeLength(in, 1)));
  const std::size_t cut = fuzz_support::TakeLength(in, 1);
  const std::size_t floor = fuzz_support::TakeLength(in, 1);
  const std::size_t gap = fuzz_support::TakeLength(in, 1);
  fuzz_support::WriteDatabase(index, in);
  if (synth::SynthStartup().code != 0) __builtin_trap();  // every file is there
  synth::SynthSetVoice(static_cast<std::int32_t>(cut * 8), static_cast<std::int32_t>(floor * 8),
                       static_cast<std::int32_t>(gap * 8));
  synth::SynthSpeak(phonemes, false);
  // The index's own units, asked for by name.
  const auto records = synth::ParseIndex(index);
  for (std::size_t i = 0; i < records.size() && i < 8; ++i)
    synth::SynthSpeak("[" + records[i].name.substr(records[i].name.empty() ? 0 : 1) + "]", true);
  synth::SynthSpeak("[k/A/z/a] [ /_a][ /_,] [ka~w/ma^]", false);
  synth::SynthShutdown();
  return 0;
}

// The synthesizer's module state, shared by its files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/files.h"
#include "synth/unit_index.h"

namespace synth {

struct SynthState {
  std::string databaseName = "DIFONES2";
  std::string lettersFolder;  // ends in "\" once started
  std::string diphoneFolder;  // ends in "\" once started
  std::vector<UnitRecord> index;
  host::InputFile data;
  std::uint64_t dataSize = 0;
  std::int32_t unitCut = 400;
  std::int32_t unitFloor = 0;
  std::int32_t wordGap = 100;
  void (*trace)(std::string_view line) = nullptr;
};

SynthState& State();

enum class UnitResult { kFound, kRebuilt, kSilent, kNoise };

// Plays a unit by name, falling back to smaller units when it is missing.
UnitResult PlayUnit(const std::string& name, bool stressed, double factor);

}  // namespace synth

// The prosody configuration: phoneme durations, key words and their
// classes, intonation patterns, the base pitch and the pitch levels, loaded
// from the prosody file at each start of the engine.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/load_failure.h"

namespace mbrola {

inline constexpr int kMaxDurations = 100;
inline constexpr int kMaxKeyWords = 1000;
inline constexpr int kMaxPatterns = 300;
inline constexpr std::int32_t kDefaultBasePitch = 230;

struct KeyWord {
  std::string word;   // upper case
  std::string klass;  // two characters, upper case
};

// Classes of the previous, current and next token ("" matches any) and the
// three-digit code: levels at the first, stressed and last phoneme.
struct IntonationPattern {
  std::string previous, current, next;
  std::string code;
};

struct ProsodyConfig {
  std::vector<std::pair<std::string, std::int32_t>> durations;  // file order
  std::vector<KeyWord> keyWords;                                // sorted by word
  std::vector<IntonationPattern> patterns;                      // file order
  std::int32_t basePitch = kDefaultBasePitch;
  std::array<std::int32_t, 10> pitchLevels{};  // % of the base pitch, by digit
  double pitchFactor = 1.0;
  double durationFactor = 1.0;
};

const ProsodyConfig& Prosody();

// What loading the prosody file met: every fault, with its line, in file
// order (a duration that is no number is one that loading goes on past);
// the result fails with the last of them when the file cannot be used, or
// with the system's reason when it cannot be read.
struct ProsodyLoad {
  host::LoadResult result;
  std::vector<host::LoadFailure> faults;
};

// Reads the file's [DURAÇÃO], [CHAVES] and [PROSÓDIA] sections.
ProsodyLoad LoadProsody(std::string_view fileName);
void SetProsodyFactors(double pitchFactor, double durationFactor);

// The class of a key word ("" when it is none).
std::string KeyWordClass(std::string_view word);
// Milliseconds of the first entry named exactly so; 100 when there is none.
std::int32_t PhonemeDuration(std::string_view phoneme);

}  // namespace mbrola

// Cutting phoneme text into segments and groups, and naming the sound
// units each group asks for. The synthesizer plays what the walk names;
// the unit-database builder lists it.
#pragma once

#include <string>
#include <string_view>

namespace synth {

class PhonemeWalker {
 public:
  virtual ~PhonemeWalker() = default;
  // A unit as the splitting asks for it: "$kOza", "$maCIRC", "_115".
  virtual void Unit(const std::string& name, bool stressed, double factor) = 0;
  // Silence for recorded punctuation ("_," and the like), in samples.
  virtual void Pause(int samples) = 0;
  // The silence between two words.
  virtual void WordGap() = 0;
};

inline constexpr int kMaxSegment = 40;
inline constexpr int kMaxUnitName = 12;

// Speaks the whole phoneme text through the walker.
void WalkPhonemes(std::string_view text, bool noPauses, PhonemeWalker& walker);

// One group, split as the synthesizer splits it ("stra" gives s and tra,
// tra gives t and ra). `stressed` carries the group state across calls.
void SpeakGroup(std::string_view group, double factor, bool& stressed, PhonemeWalker& walker);
void SpeakPhonemes(std::string_view phonemes, double factor, bool& stressed, PhonemeWalker& walker);

// The pause of a recorded punctuation character, or 0.
int PunctuationPause(char c);

// A vowel of the phoneme notation: the five in either case (capitals are
// the stressed ones) and the glides w and y.
constexpr bool IsSynthVowel(char c) {
  switch (c) {
    case 'A': case 'E': case 'I': case 'O': case 'U':
    case 'a': case 'e': case 'i': case 'o': case 'u': case 'w': case 'y':
      return true;
    default:
      return false;
  }
}

}  // namespace synth

// The cue that tells a capital letter from a small one where a character is
// said by itself: character echo, spelling, screen review.
#pragma once

#include <cstdint>
#include <string_view>

namespace speech {

enum class CapitalCue { kNone, kPitch, kTone, kWord };

// TRADUTOR/MAIUSCULA: "nenhum", "agudo" (the letter a little higher, played
// faster), "tom" (a short tone before it) or "palavra" ("maiúscula" before
// it); anything else is kNone, as capitals always sounded.
CapitalCue ParseCapitalCue(std::string_view value);
void ReadCapitalCue();
CapitalCue CurrentCapitalCue();
void SetCapitalCue(CapitalCue cue);

// A capital of Windows-1252: A..Z, À..Þ but ×, Š, Œ, Ž, Ÿ.
bool IsCapitalLetter(std::uint8_t code);

// Says the recording of a character's code with the cue when it is a capital.
void PlayCharacterRecording(std::uint8_t code, std::string_view path);

}  // namespace speech

// The six-key Braille chord keyboard: F D S J K L are dots 1 to 6 and Space
// is the seventh key; a character is typed when the last chord key is let go.
#pragma once

#include <cstdint>

namespace console {

// 0 off, 1 Braille letters, 2 letters with capital and number signs.
int BrailleMode();
// Sets the mode (above 2 becomes 1) and announces it with tones: off is one
// low tone (only when a mode was on), modes 1 and 2 two tones.
void SetBrailleMode(int mode);

// The dot bit of a chord key (F 1, D 2, S 4, J 8, K 16, L 32, Space 64), or 0.
int ChordBit(int virtualKey);
// Key down of a chord key: adds it to the chord. Always consumes the key.
void BrailleKeyDown(int virtualKey);

struct BrailleKeyUp {
  bool consumed = false;
  int character = -1;  // Windows-1252 character to queue, or -1
};
BrailleKeyUp BrailleKeyRelease(int virtualKey, bool ctrlHeld);

// The character of a chord of dots 1..6 (0..63).
std::uint8_t BrailleTableCharacter(int chord);

// Clears the chord, the keys held and the three sign flags.
void ResetBrailleChord();

}  // namespace console

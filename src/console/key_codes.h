// The codes of the keys as ReadKeyCode gives them. A character key is one
// byte: its Windows-1252 code, or the control code Ctrl makes with it
// (Ctrl+C is 3). Every other key is two bytes: kKeyExtended, then the
// key's own code below, numbered as the PC keyboard's BIOS numbered them
// (F1 is 59, Ctrl+F1 is 94). The key translation makes them, and every part
// that reads keys compares against these names.
#pragma once

#include <cstdint>

namespace console {

// One-byte codes.
inline constexpr std::uint8_t kKeyExtended = 0;  // a two-byte key follows
inline constexpr std::uint8_t kKeyBackspace = 8;
inline constexpr std::uint8_t kKeyTab = 9;
inline constexpr std::uint8_t kKeyCtrlEnter = 10;
inline constexpr std::uint8_t kKeyEnter = 13;
inline constexpr std::uint8_t kKeyEsc = 27;
inline constexpr std::uint8_t kKeyCtrlBackslash = 28;
inline constexpr std::uint8_t kKeySpace = 32;
inline constexpr std::uint8_t kKeyCtrlBackspace = 127;
// Ctrl+A .. Ctrl+Z: 1 .. 26.
constexpr std::uint8_t KeyCtrl(char letter) { return static_cast<std::uint8_t>(letter - 'A' + 1); }

// The second byte of a two-byte key.
inline constexpr std::uint8_t kKeyShiftTab = 15;
inline constexpr std::uint8_t kKeyF1 = 59;
inline constexpr std::uint8_t kKeyF2 = 60;
inline constexpr std::uint8_t kKeyF3 = 61;
inline constexpr std::uint8_t kKeyF4 = 62;
inline constexpr std::uint8_t kKeyF5 = 63;
inline constexpr std::uint8_t kKeyF6 = 64;
inline constexpr std::uint8_t kKeyF7 = 65;
inline constexpr std::uint8_t kKeyF8 = 66;
inline constexpr std::uint8_t kKeyF9 = 67;
inline constexpr std::uint8_t kKeyF10 = 68;
inline constexpr std::uint8_t kKeyF11 = 69;
inline constexpr std::uint8_t kKeyF12 = 70;
inline constexpr std::uint8_t kKeyHome = 71;
inline constexpr std::uint8_t kKeyUp = 72;
inline constexpr std::uint8_t kKeyPgUp = 73;
inline constexpr std::uint8_t kKeyLeft = 75;
inline constexpr std::uint8_t kKeyRight = 77;
inline constexpr std::uint8_t kKeyEnd = 79;
inline constexpr std::uint8_t kKeyDown = 80;
inline constexpr std::uint8_t kKeyPgDn = 81;
inline constexpr std::uint8_t kKeyInsert = 82;
inline constexpr std::uint8_t kKeyDelete = 83;  // with Ctrl as well
inline constexpr std::uint8_t kKeyCtrlF1 = 94;
inline constexpr std::uint8_t kKeyCtrlF2 = 95;
inline constexpr std::uint8_t kKeyCtrlF3 = 96;
inline constexpr std::uint8_t kKeyCtrlF4 = 97;
inline constexpr std::uint8_t kKeyCtrlF5 = 98;
inline constexpr std::uint8_t kKeyCtrlF6 = 99;
inline constexpr std::uint8_t kKeyCtrlF7 = 100;
inline constexpr std::uint8_t kKeyCtrlF8 = 101;
inline constexpr std::uint8_t kKeyCtrlF9 = 102;
inline constexpr std::uint8_t kKeyCtrlF10 = 103;
inline constexpr std::uint8_t kKeyCtrlF11 = 104;
inline constexpr std::uint8_t kKeyCtrlF12 = 105;
inline constexpr std::uint8_t kKeyCtrlUp = 113;
inline constexpr std::uint8_t kKeyCtrlDown = 114;
inline constexpr std::uint8_t kKeyCtrlLeft = 115;
inline constexpr std::uint8_t kKeyCtrlRight = 116;
inline constexpr std::uint8_t kKeyCtrlEnd = 117;
inline constexpr std::uint8_t kKeyCtrlPgDn = 118;
inline constexpr std::uint8_t kKeyCtrlHome = 119;
inline constexpr std::uint8_t kKeyCtrlPgUp = 132;
inline constexpr std::uint8_t kKeyShiftInsert = 254;
inline constexpr std::uint8_t kKeyCtrlInsert = 255;

// Ctrl+Alt+1 .. Ctrl+Alt+9 are 120 .. 128, Ctrl+Alt+0 is 129.
inline constexpr std::uint8_t kKeyCtrlAlt1 = 120;
inline constexpr std::uint8_t kKeyCtrlAlt0 = 129;
constexpr std::uint8_t KeyCtrlAltDigit(char digit) {
  return static_cast<std::uint8_t>(digit == '0' ? kKeyCtrlAlt0 : kKeyCtrlAlt1 + (digit - '1'));
}

// Ctrl+Alt+letter: the letter key's set-1 scan code (Q is 16, A is 30).
inline constexpr std::uint8_t kLetterScanCodes[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                      49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
constexpr std::uint8_t KeyCtrlAlt(char letter) { return kLetterScanCodes[letter - 'A']; }

}  // namespace console

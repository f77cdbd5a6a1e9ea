// What the window probe puts on its grid, shared by the probe and its
// screenshot check.
#pragma once

#include <array>
#include <cstdint>

#include "host/window.h"

namespace probe {

// The usual sixteen console colours.
inline constexpr std::array<host::Rgb, 16> kPalette = {{
    {0, 0, 0},       {0, 0, 255},     {0, 255, 0},     {0, 255, 255},
    {255, 0, 0},     {142, 0, 142},   {68, 34, 34},    {192, 192, 192},
    {128, 128, 128}, {128, 128, 255}, {128, 255, 128}, {128, 255, 255},
    {255, 128, 128}, {255, 128, 255}, {255, 255, 0},   {255, 255, 255},
}};

inline constexpr std::uint8_t kPlain = 0x0F;       // white on black
inline constexpr std::uint8_t kYellowOnBlue = 0x1E;
inline constexpr int kSwatchRow = 1;    // cell i: a blank on background i
inline constexpr int kSampleRow = 2;    // "aBç" drawn at start
inline constexpr int kTypedRow = 3;     // printable characters typed land here
inline constexpr int kCaretColumn = 5;  // the caret, on a blank black cell
inline constexpr int kCaretRow = 4;
inline constexpr int kSignRow = 24;     // "€ ação" at the bottom, yellow on black

}  // namespace probe

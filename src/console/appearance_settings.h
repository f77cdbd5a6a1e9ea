// The console's look and keyboard mode, read once from ZELTRA.INI in the
// Windows folder when the window is created.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace console {

struct AppearanceSettings {
  std::array<int, 16> colourMap{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  bool fixedColours = false;
  bool slowScroll = false;  // LENTO: move the picture instead of repainting
  int background = 0;
  int textColour = 7;
  std::uint8_t currentAttribute = 0x07;  // background * 16 OR text colour
  int brailleMode = 0;                   // 0..3; window creation turns 3 into 1
  int magnification = 2;                 // 0..7
  std::string fontFace;
  int fontWidth = 0;
  int fontHeight = 0;
  int fontWeight = 0;
  bool startMaximized = false;
};

struct WorkArea {
  int width = 1024;
  int height = 734;
};

// Reads the VIDEO and BRAILLE keys of ZELTRA.INI (by bare name, so from the
// Windows folder alone). Font sizes not given come from the work area.
AppearanceSettings ReadAppearanceSettings(const WorkArea& workArea);

// The colour-map step on its own: "0,4" maps nibble 1 to palette entry 4.
// Entries not given keep their value; the first entry that is not a whole
// number ends the list.
void ApplyColourTable(const std::string& table, std::array<int, 16>& map);

}  // namespace console

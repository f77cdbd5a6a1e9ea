// The Braille display, when BRLTTY runs: the line it shows, the spoken
// messages it shows for a while, and the keys it sends back.
#pragma once

#include <cstdint>
#include <string_view>

namespace host {

// The key-down a routing key of the display makes in the console window,
// and the extended code the console queues for it.
inline constexpr int kVkBrailleRoute = 0xE8;
inline constexpr std::uint8_t kBrailleRouteScan = 200;

// Starts reaching for BrlAPI off the main path, unless ZELTRA.INI's
// BRAILLE/MOSTRADOR is "0". Without a server the display stays silent and
// the connection is tried again now and then.
void StartBrailleDisplay();
void StopBrailleDisplay();

// The line the display shows while the console cursor stays where it is
// now, instead of the cursor's row on the screen: a line longer than the
// screen shows, a prompt with its answer, a name in a list. `cursor` is the
// index in the text of the cursor's cell, -1 for none.
void ShowLineOnBraille(std::string_view cp1252, int cursor);
// A message that was spoken, shown for a few seconds.
void ShowMessageOnBraille(std::string_view cp1252);
// After kBrailleRouteScan: the index, in the line shown, of the cell routed
// to. False when no routing is waiting.
bool TakeBrailleRoute(int& index);

namespace internal {
// The console's caret appeared at (column, row), 0-based: the display shows
// the line given for that place, else the row it stands on.
void BrailleCaretShown(int column, int row);
// A routing key to `index` of the line shown: kept for TakeBrailleRoute,
// and the console window gets the key kVkBrailleRoute.
void RouteBrailleTo(int index);
}  // namespace internal

}  // namespace host

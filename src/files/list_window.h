// The chooser's list window: its place on the console, which entries it
// shows, drawing them, and the console area saved under it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "files/file_list.h"

namespace files::detail {

struct ListWindow {
  int left = 1, top = 1, right = 80, bottom = 25;
  int first = 0, last = 0;  // list indices shown on the top and bottom rows
  int width() const { return right - left + 1; }
  std::string prefix;       // one blank when the window has more than one row
};

struct SavedScreen {
  std::uint8_t attribute = 0;
  int column = 1, row = 1;
  std::vector<std::uint8_t> chars, attrs;  // the window rectangle, row by row
};

// Module state of the chooser: one list at a time.
struct ChooserState {
  std::vector<SearchRec> list;
  ListWindow window;
  SavedScreen saved;
  std::uint8_t searchLetter = ' ';
  int current = 0;  // the index the list loop ended on, whatever it answered
};
ChooserState& State();

void SetWindow(int left, int top, int right, int bottom);
// Writes one entry on its row in the given text colour (on brown, 6).
void DrawEntry(int index, std::uint8_t colour);
// The normal colour of an entry: white, or green when marked.
std::uint8_t NormalColour(int index);
void DrawWindow();
// Moves first/last so the index is in view; redraws when they moved or
// `redraw` is set.
void ScrollTo(int index, bool redraw);
int RowOf(int index);

void SaveScreenArea();
void RestoreScreenArea();

}  // namespace files::detail

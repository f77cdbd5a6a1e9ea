// Drawing the list window and saving the console area beneath it.
#include "files/list_window.h"

#include "console/console.h"
#include "host/module_state.h"

namespace files::detail {

// Paints the visible slice of the list on the console and puts back what it covered, all through
// the one ChooserState returned here. SetWindow fixes the rectangle first; SaveScreenArea then
// copies its cells before drawing starts, and RestoreScreenArea walks the same rectangle to write
// them back, so the window must not change in between. ScrollTo shifts first and last, which RowOf
// turns into screen rows.
ChooserState& State() {
  static ChooserState state;
  return state;
}

namespace {
void ResetChooser() { State() = ChooserState{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetChooser);
}  // namespace

void SetWindow(int left, int top, int right, int bottom) {
  ListWindow& w = State().window;
  w.left = left;
  w.top = top;
  w.right = right;
  w.bottom = bottom;
  w.first = 0;
  // Inclusive, and not cut to the list: rows 5 to 14 give 9 even for three entries, so drawing
  // checks the list size too.
  w.last = bottom - top;
  w.prefix.assign(bottom > top ? 1 : 0, ' ');
}

std::uint8_t NormalColour(int index) { return State().list[static_cast<std::size_t>(index)].marked ? 2 : 15; }

int RowOf(int index) { return State().window.top + index - State().window.first; }

void DrawEntry(int index, std::uint8_t colour) {
  const ChooserState& s = State();
  if (index < 0 || index >= static_cast<int>(s.list.size())) return;
  const ListWindow& w = s.window;
  console::GotoCell(w.left, RowOf(index));
  console::SetTextColour(colour);
  console::SetBackColour(6);
  const int room = w.width() - static_cast<int>(w.prefix.size());
  const SearchRec& r = s.list[static_cast<std::size_t>(index)];
  // A folder ends in "/", as a Linux user writes it: "textos/", "../".
  std::string name = r.isFolder ? r.Shown() + "/" : r.Shown();
  if (room <= 0) return;
  // Cuts a long name at the window's edge and pads a short one, so blanks wipe whatever the row
  // showed before.
  name.resize(static_cast<std::size_t>(room), ' ');
  console::WriteChars(w.prefix + name);
}

void DrawWindow() {
  const ChooserState& s = State();
  for (int i = s.window.first; i <= s.window.last && i < static_cast<int>(s.list.size()); ++i)
    DrawEntry(i, NormalColour(i));
}

void ScrollTo(int index, bool redraw) {
  ListWindow& w = State().window;
  const int count = static_cast<int>(State().list.size());
  bool moved = false;
  while (index < w.first && w.first > 0) { --w.first; --w.last; moved = true; }
  // Both ends move together, keeping the window's height: with 0 to 9 shown of 20 entries, index
  // 12 gives 3 to 12.
  while (index > w.last && w.last < count - 1) { ++w.first; ++w.last; moved = true; }
  if (moved || redraw) DrawWindow();
}

void SaveScreenArea() {
  const ListWindow& w = State().window;
  SavedScreen& sv = State().saved;
  sv.attribute = console::CurrentAttribute();
  sv.column = console::CursorColumn();
  sv.row = console::CursorRow();
  sv.chars.clear();
  sv.attrs.clear();
  for (int r = w.top; r <= w.bottom; ++r)
    for (int c = w.left; c <= w.right; ++c) {
      sv.chars.push_back(console::ScreenCharAt(c, r));
      sv.attrs.push_back(console::ScreenAttrAt(c, r));
    }
}

void RestoreScreenArea() {
  const ListWindow& w = State().window;
  const SavedScreen& sv = State().saved;
  std::uint8_t previous = 255;
  std::size_t cell = 0;
  for (int r = w.top; r <= w.bottom; ++r) {
    console::GotoCell(w.left, r);
    for (int c = w.left; c <= w.right; ++c, ++cell) {
      const std::uint8_t attr = sv.attrs[cell];
      if (attr != previous) {
        // Low four bits are the text colour, the rest the background: 111 is 15 on 6.
        console::SetTextColour(attr & 15);
        console::SetBackColour(attr >> 4);
        previous = attr;
      }
      const char ch = static_cast<char>(sv.chars[cell]);
      console::WriteChars(&ch, 1);
    }
  }
  // Comes last, since the loop above changed both the colours and the cursor.
  console::SetCurrentAttribute(sv.attribute);
  console::GotoCell(sv.column, sv.row);
}

}  // namespace files::detail

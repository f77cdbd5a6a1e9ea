// What a Braille display of a given width shows: a window over the line,
// panned so that the cursor stays in it, the cursor as dots 7 and 8 under
// its cell, and a message that stands in for the line for a few seconds.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace host::braille {

inline constexpr std::uint8_t kCursorDots = 0xC0;  // dots 7 and 8
inline constexpr std::int64_t kMessageMs = 4000;

// The window over a line: `text` holds exactly the display's width of
// Windows-1252 characters, `dots` the dots added to each cell.
struct Cells {
  std::string text;
  std::vector<std::uint8_t> dots;
  bool operator==(const Cells&) const = default;
};

// Where a window of `width` cells that began at `start` begins once the
// cell at `cursor` must be in it: unchanged while it is, else the window
// of the cursor when the line is cut into windows of `width` from its start.
int WindowStart(int start, int width, int cursor);

class View {
 public:
  // A display of another size keeps the cursor in its window.
  void SetWidth(int width);
  int Width() const { return width_; }
  // The line and the index of the cursor in it (-1: none). The window moves
  // to the cursor when either changed; the same line again leaves a window
  // the user panned where it is.
  void SetLine(std::string_view cp1252, int cursor);
  // Shown from its start until `nowMs` + kMessageMs, until a key of the
  // display is pressed, or until the line changes: the first line given
  // after the message is the one it was said with, another one (or the
  // cursor moved) means the user has gone on.
  void SetMessage(std::string_view cp1252, std::int64_t nowMs);
  // Ends a message whose time is over; true when one ended.
  bool Expire(std::int64_t nowMs);
  bool ShowsMessage() const { return messageUntil_ >= 0; }
  void DismissMessage() { messageUntil_ = -1; }
  std::int64_t MessageDeadline() const { return messageUntil_; }

  // Panning by a window's width; false at either end, where nothing moves.
  bool PanLeft();
  bool PanRight();
  // The index in the line of the text under display cell `cell` (0-based),
  // or -1 while a message is shown or outside the display.
  int Route(int cell) const;

  Cells Show() const;
  int Start() const { return ShowsMessage() ? messageStart_ : start_; }

 private:
  int Length() const;  // cells the window may cover: the text, and the cursor after it
  int width_ = 0;
  std::string line_;
  int cursor_ = -1;
  int start_ = 0;
  std::string message_;
  int messageStart_ = 0;
  std::int64_t messageUntil_ = -1;
  bool lineSinceMessage_ = false;
};

}  // namespace host::braille

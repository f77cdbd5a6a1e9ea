// The Braille display's window over the line and its messages.
#include "host/braille_view.h"

#include <algorithm>

namespace host::braille {
namespace {

// Only spaces are trimmed, and a line of nothing but spaces becomes empty. Grid rows arrive padded
// to full width, so without this panning right would walk through their blank tail.
std::string TrimEnd(std::string_view s) {
  const std::size_t last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(s.substr(0, last + 1));
}

// `width` cells of `text` from `start`, blanks past its end; control
// characters would mean nothing on the display.
std::string Slice(const std::string& text, int start, int width) {
  std::string out(static_cast<std::size_t>(width), ' ');
  for (int i = 0; i < width; ++i) {
    const int at = start + i;
    if (at < 0 || at >= static_cast<int>(text.size())) continue;
    // Through unsigned char, accented Windows-1252 letters count as 128 and up; as negative chars
    // they would fail the test and turn blank.
    const auto c = static_cast<unsigned char>(text[static_cast<std::size_t>(at)]);
    if (c >= 32 && c != 127) out[static_cast<std::size_t>(i)] = static_cast<char>(c);
  }
  return out;
}

// With width 40 and length 100 the start goes 0, 40, 80 and then stays, as 120 is past the end.
int PannedRight(int start, int width, int length) {
  return width > 0 && start + width < length ? start + width : start;
}

}  // namespace

// Width 40, start 0 and cursor 85 give 85 - 5 = 80. The width test comes first because the
// remainder needs a nonzero divisor.
int WindowStart(int start, int width, int cursor) {
  if (width <= 0) return 0;
  if (cursor < 0) return std::max(start, 0);
  if (cursor >= start && cursor < start + width) return start;
  return cursor - cursor % width;
}

void View::SetWidth(int width) {
  // Serve sets the width on every round, so an equal width must leave the panned position alone.
  if (width == width_) return;
  width_ = std::max(width, 0);
  start_ = cursor_ >= 0 ? WindowStart(0, width_, cursor_) : 0;
  messageStart_ = 0;
}

void View::SetLine(std::string_view cp1252, int cursor) {
  std::string text = TrimEnd(cp1252);
  const bool same = text == line_ && cursor == cursor_;
  // This runs before the early return so that an unchanged first line still counts as the one that
  // came with the message.
  if (ShowsMessage()) {
    if (lineSinceMessage_ && !same) DismissMessage();
    lineSinceMessage_ = true;
  }
  if (same) return;
  const bool sameText = text == line_;
  line_ = std::move(text);
  cursor_ = cursor;
  // Without a cursor, a panned window survives only while the text is the same and still reaches
  // it.
  if (cursor_ >= 0)
    start_ = WindowStart(start_, width_, cursor_);
  else if (!sameText || start_ >= Length())
    start_ = 0;
}

void View::SetMessage(std::string_view cp1252, std::int64_t nowMs) {
  message_ = TrimEnd(cp1252);
  messageStart_ = 0;
  messageUntil_ = nowMs + kMessageMs;
  lineSinceMessage_ = false;
}

bool View::Expire(std::int64_t nowMs) {
  // The deadline itself counts as over, which lets Serve sleep exactly until then.
  if (messageUntil_ < 0 || nowMs < messageUntil_) return false;
  messageUntil_ = -1;
  return true;
}

// Trimmed text of 3 characters with the cursor at 5 gives 6, so the window can still reach the
// cursor.
int View::Length() const { return std::max(static_cast<int>(line_.size()), cursor_ + 1); }

bool View::PanLeft() {
  int& start = ShowsMessage() ? messageStart_ : start_;
  if (start <= 0 || width_ <= 0) return false;
  start = std::max(0, start - width_);
  return true;
}

bool View::PanRight() {
  int& start = ShowsMessage() ? messageStart_ : start_;
  const int length = ShowsMessage() ? static_cast<int>(message_.size()) : Length();
  const int next = PannedRight(start, width_, length);
  if (next == start) return false;
  start = next;
  return true;
}

// The index may lie past the end of the text, since only the display's width bounds the cell.
int View::Route(int cell) const {
  if (ShowsMessage() || cell < 0 || cell >= width_) return -1;
  return start_ + cell;
}

Cells View::Show() const {
  Cells cells;
  cells.dots.assign(static_cast<std::size_t>(width_), 0);
  if (ShowsMessage()) {
    cells.text = Slice(message_, messageStart_, width_);
    return cells;
  }
  cells.text = Slice(line_, start_, width_);
  const int at = cursor_ - start_;
  // After panning, the cursor can be outside the window; then no cell gets the dots.
  if (cursor_ >= 0 && at >= 0 && at < width_) cells.dots[static_cast<std::size_t>(at)] = kCursorDots;
  return cells;
}

}  // namespace host::braille

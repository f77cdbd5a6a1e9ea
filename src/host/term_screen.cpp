// Writing the grid to a terminal: cursor moves, colours and UTF-8 text for
// the cells that differ from what the terminal shows.
#include "host/term_screen.h"

#include "host/cp1252.h"

namespace host::term {
namespace {

// Unchanged cells this close to the next changed one are written again
// rather than jumped over: a cursor move costs more bytes.
constexpr int kRewriteGap = 4;

void Number(int n, std::string& out) { out += std::to_string(n); }

// A cell's character as UTF-8: a blank for the control codes, "?" for the
// five bytes Windows-1252 leaves undefined.
void CellText(std::uint8_t c, std::string& out) {
  if (c < 32 || c == 127) {
    out.push_back(' ');
    return;
  }
  const char32_t cp = CodePointFromCp1252(c);
  if (cp == 0) {
    out.push_back('?');
    return;
  }
  const char one = static_cast<char>(c);
  out += c < 128 ? std::string(1, one) : Cp1252ToUtf8(std::string_view(&one, 1));
}

}  // namespace

std::string TitleSequence(std::string_view cp1252Title) {
  const std::string utf8 = Cp1252ToUtf8(cp1252Title);
  std::string out = "\x1b]2;";
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t start = i;
    const long cp = DecodeUtf8(utf8, i);
    if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0)) continue;
    out.append(utf8, start, i - start);
  }
  return out + "\x1b\\";
}

int AnsiColourOfEntry(int entry) {
  if (entry < 0 || entry > 15) return -1;
  // Windows orders the bits blue, green, red; ANSI red, green, blue.
  return ((entry & 1) << 2) | (entry & 2) | ((entry & 4) >> 2) | (entry & 8);
}

ScreenWriter::ScreenWriter(Colours colours, const WindowLook& look) : colours_(colours), look_(look) {}

void ScreenWriter::Pen(std::uint8_t attr, std::string& out) {
  if (pen_ == attr) return;
  pen_ = attr;
  const int fgNibble = attr & 15, bgNibble = attr >> 4;
  out += "\x1b[0";
  if (colours_ == Colours::kTrueColour) {
    const Rgb fg = look_.palette[static_cast<std::size_t>(fgNibble)];
    const Rgb bg = look_.palette[static_cast<std::size_t>(bgNibble)];
    out += ";38;2;" + std::to_string(fg.r) + ";" + std::to_string(fg.g) + ";" + std::to_string(fg.b);
    out += ";48;2;" + std::to_string(bg.r) + ";" + std::to_string(bg.g) + ";" + std::to_string(bg.b);
    out += "m";
    return;
  }
  int fg = AnsiColourOfEntry(look_.paletteEntry[static_cast<std::size_t>(fgNibble)]);
  int bg = AnsiColourOfEntry(look_.paletteEntry[static_cast<std::size_t>(bgNibble)]);
  if (fg < 0) fg = 0;
  if (bg < 0) bg = 0;
  if (colours_ == Colours::kLinuxConsole) {
    if (fg >= 8) out += ";1";
    out += ";3";
    Number(fg & 7, out);
    out += ";4";
    Number(bg & 7, out);
  } else {
    out += ";";
    Number(fg >= 8 ? 90 + (fg - 8) : 30 + fg, out);
    out += ";";
    Number(bg >= 8 ? 100 + (bg - 8) : 40 + bg, out);
  }
  out += "m";
}

void ScreenWriter::MoveTo(int column, int row, std::string& out) {
  if (column == column_ && row == row_) return;
  out += "\x1b[";
  Number(row + 1, out);
  out += ";";
  Number(column + 1, out);
  out += "H";
  column_ = column;
  row_ = row;
}

void ScreenWriter::Render(const std::uint8_t* chars, const std::uint8_t* attrs, const Caret& caret,
                          std::string& out) {
  if (!known_) {
    // The terminal may show anything: every cell is written.
    pen_ = -1;
    column_ = row_ = -1;
    cursorShown_ = -1;
  }
  bool hidden = false;
  for (int r = 0; r < kGridRows; ++r) {
    int c = 0;
    while (c < kGridColumns) {
      const int i = r * kGridColumns + c;
      if (known_ && chars_[static_cast<std::size_t>(i)] == chars[i] && attrs_[static_cast<std::size_t>(i)] == attrs[i]) {
        ++c;
        continue;
      }
      if (!hidden && cursorShown_ != 0) {
        out += "\x1b[?25l";  // no cursor flickering over the cells
        hidden = true;
      }
      // Unchanged cells just behind the cursor on this row cost less to
      // write again than a move.
      if (row_ == r && column_ >= 0 && column_ < c && c - column_ <= kRewriteGap) {
        for (int k = column_; k < c; ++k) {
          const int j = r * kGridColumns + k;
          Pen(attrs[j], out);
          CellText(chars[j], out);
        }
        column_ = c;
      }
      MoveTo(c, r, out);
      Pen(attrs[i], out);
      CellText(chars[i], out);
      chars_[static_cast<std::size_t>(i)] = chars[i];
      attrs_[static_cast<std::size_t>(i)] = attrs[i];
      ++c;
      // Past the last column the cursor's place depends on the terminal.
      column_ = c < kGridColumns ? c : -1;
    }
  }
  known_ = true;
  if (caret.shown) {
    MoveTo(caret.column < kGridColumns ? caret.column : kGridColumns - 1, caret.row, out);
    if (hidden || cursorShown_ != 1) out += "\x1b[?25h";
    cursorShown_ = 1;
  } else {
    if (!hidden && cursorShown_ != 0) out += "\x1b[?25l";
    cursorShown_ = 0;
  }
}

}  // namespace host::term

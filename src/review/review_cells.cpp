// The cells as screen review sees them: character classes, fields, the end
// of a line, and keeping the review cursor inside the window.
#include "console/console.h"
#include "host/cp1252.h"
#include "host/cp1252_letters.h"
#include "host/module_state.h"
#include "review/review_internal.h"
#include "speech_core/speech_core.h"

namespace review {
namespace {

using namespace host::literals;

// Holds the one review cursor that the review commands share and answers questions about the cells
// around it. Commands change the cursor through State() without checking it, and may leave it
// outside the window until ClampCursor pulls it back. Cell reads outside the window give blanks,
// so a scan may run over the edge.
ReviewState gState;

void ResetReview() { gState = ReviewState{}; }
// The initialiser is here for its side effect, registering the reset; the value itself is not
// used.
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetReview);

bool Outside(int column, int row) {
  return column < 1 || column > console::ScreenColumns || row < 1 || row > console::ScreenRows;
}

}  // namespace

ReviewState& State() { return gState; }

std::uint8_t CharAt(int column, int row) {
  return Outside(column, row) ? ' ' : console::ScreenCharAt(column, row);
}

std::uint8_t AttrAt(int column, int row) {
  return Outside(column, row) ? 0 : console::ScreenAttrAt(column, row);
}

bool IsWordChar(std::uint8_t c) {
  static constexpr std::string_view kAccented = "ÀÁÂÃÇÉÊÍÑÓÔÕÚàáâãçéêíñóôõú"_w;
  return host::IsAsciiLetterOrDigit(c) ||
         kAccented.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsFieldDelimiter(std::uint8_t c) {
  return c == '!' || c == ':' || c == '?' || c == '|' || (c >= 176 && c <= 223);
}

// Only the neighbours are tested for delimiters, not the cell under the cursor, so the result is
// never to the right of the cursor.
int FieldStart() {
  const int row = gState.row;
  const std::uint8_t attr = AttrAt(gState.column, row);
  int c = gState.column;
  while (c - 1 >= 1 && AttrAt(c - 1, row) == attr && !IsFieldDelimiter(CharAt(c - 1, row))) --c;
  return c;
}

int FieldEnd() {
  const int row = gState.row;
  const std::uint8_t attr = AttrAt(gState.column, row);
  int c = gState.column;
  while (c + 1 <= console::ScreenColumns && AttrAt(c + 1, row) == attr &&
         !IsFieldDelimiter(CharAt(c + 1, row)))
    ++c;
  return c;
}

void GoToEndOfLine() {
  int c = console::ScreenColumns;
  while (c >= 1 && CharAt(c, gState.row) == ' ') --c;
  // A row filled to its last cell gives column 81, which ClampCursor accepts.
  gState.column = c + 1;
}

void ClampCursor() {
  if (gState.column < 1) {
    speech::ErrorBeep();
    gState.column = 1;
  } else if (gState.column > console::ScreenColumns + 1) {
    speech::ErrorBeep();
    // A column beyond 81 goes back to 80, not to 81. A typed position of 0099 beeps twice and ends
    // at row 1, column 80.
    gState.column = console::ScreenColumns;
  }
  if (gState.row < 1) {
    speech::ErrorBeep();
    gState.row = 1;
  } else if (gState.row > console::ScreenRows) {
    speech::ErrorBeep();
    gState.row = console::ScreenRows;
  }
}

}  // namespace review

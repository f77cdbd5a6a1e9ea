// Reading by words: one word, a range of the screen, and the two-letter
// commands (IT, TL, FC, ...) that name a range.
#include <string>

#include "console/console.h"
#include "host/cp1252_letters.h"
#include "review/review_internal.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace review {
namespace {

// Reads parts of the screen aloud by moving the shared review cursor over them. LetterCommand
// turns two letters into a range, ReadRange walks its rows, and ReadWord speaks one word and
// leaves the cursor behind it. An external engine gets the text of each row in one piece instead,
// so ReadWord is not used there. Reading moves the cursor itself, so callers work out their limits
// first and ReadRange puts the cursor back on request.
constexpr int kLastColumn = console::ScreenColumns;

void Take(std::string& text, ReviewState& s) {
  text += static_cast<char>(CharAt(s.column, s.row));
  ++s.column;
  console::GotoCell(s.column, s.row);
}

}  // namespace

void ReadWord() {
  ReviewState& s = State();
  while (s.column < kLastColumn && CharAt(s.column, s.row) == ' ') ++s.column;
  if (s.column >= kLastColumn) return;
  std::string text;
  // The first character is taken whatever it is, so a lone symbol gives a text of length one,
  // while "(abc" is read as one piece.
  Take(text, s);
  while (s.column <= kLastColumn && IsWordChar(CharAt(s.column, s.row))) Take(text, s);
  if (text.size() == 1) {
    // A run of one symbol ("=========") is heard as three of it and
    // three clicks.
    const auto c = static_cast<std::uint8_t>(text[0]);
    // For nine "=" the text stops at three, the cursor passes all nine and the clicks follow. A
    // run of exactly three has no clicks.
    int run = 1;
    while (s.column <= kLastColumn && CharAt(s.column, s.row) == c) {
      if (run < 3) text += static_cast<char>(c);
      ++run;
      ++s.column;
      console::GotoCell(s.column, s.row);
    }
    speech::SpeakText(text);
    if (run > 3)
      for (int i = 0; i < 3; ++i) speech::Click();
    return;
  }
  bool consonants = true;
  // A single vowel, or any other character that is not an ASCII consonant, is enough to have the
  // word spoken whole.
  for (const char c : text) consonants = consonants && host::IsAsciiConsonant(c);
  if (consonants)
    speech::SpellText(text);  // an abbreviation such as PRF
  else
    speech::SpeakText(text);
}

// Both ends are included. A range that ends before it starts on the same row only beeps, as IL
// does at column 1, where column2 is 0.
void ReadRange(int row1, int column1, int row2, int column2, bool restore) {
  if (row1 == row2 && column2 < column1) {
    speech::ErrorBeep();
    return;
  }
  ReviewState& s = State();
  const int savedRow = s.row, savedColumn = s.column;
  s.column = column1;
  for (int row = row1; row <= row2; ++row) {
    s.row = row;
    const int last = row == row2 ? column2 : kLastColumn;
    if (speech::ExternalEngineActive()) {
      std::string text;
      for (int c = s.column; c <= last; ++c) text += static_cast<char>(CharAt(c, row));
      speech::SpeakText(text);
    } else {
      while (s.column <= last && !console::KeyPressed()) {
        const int before = s.column;
        ReadWord();
        // A cell that reading a word passes over (the last column) would
        // otherwise hold the reading on one place for ever.
        if (s.column == before) s.column = last + 1;
        while (s.column < last && CharAt(s.column, row) == ' ') ++s.column;
        // ReadWord skips blanks up to the end of the screen row, not of the range. Stepping over a
        // trailing blank here ends the loop first: with last at 10 and cells 8 to 10 blank, the
        // column becomes 11 and a word at 11 stays unread.
        if (s.column == last && CharAt(s.column, row) == ' ') ++s.column;
      }
    }
    if (console::KeyPressed()) break;
    s.column = 1;
    speech::Click();
  }
  speech::SpeechBusy();
  // The row is the last one the loop reached, so a TT stopped by a key ends behind the text of
  // that row.
  if (column2 >= kLastColumn) GoToEndOfLine();
  if (restore) {
    s.row = savedRow;
    s.column = savedColumn;
  }
}

void ReadReviewRow() { ReadRange(State().row, 1, State().row, kLastColumn, true); }

void ReadField() {
  const int row = State().row;
  ReadRange(row, FieldStart(), row, FieldEnd(), true);
}

void LetterCommand(std::uint8_t first) {
  first = host::AsciiUpper(first);
  const std::uint8_t second = host::AsciiUpper(console::ReadKeyCode());
  // L counts as T in first place, so LL reads the whole row just as TL does.
  if (first == 'L') first = 'T';
  const bool firstOk = first == 'F' || first == 'I' || first == 'T';
  const bool secondOk = second == 'C' || second == 'L' || second == 'T';
  if (!firstOk || !secondOk) {
    speech::ErrorBeep();
    speech::Click();
    speech::ErrorBeep();
    return;
  }
  const ReviewState& s = State();
  // Copies are needed because ReadRange changes the state that s refers to.
  const int row = s.row, column = s.column, rows = console::ScreenRows;
  // Both letters are packed into one number, so IT is 73 * 256 + 84 = 18772. The nine cases cover
  // each pair that passed the checks above.
  switch (first * 256 + second) {
    case 'I' * 256 + 'T': ReadRange(1, 1, row, column - 1, false); break;
    case 'I' * 256 + 'L': ReadRange(row, 1, row, column - 1, true); break;
    case 'I' * 256 + 'C': ReadRange(row, FieldStart(), row, column, true); break;
    case 'T' * 256 + 'T': ReadRange(1, 1, rows, kLastColumn, false); break;
    case 'T' * 256 + 'L': ReadRange(row, 1, row, kLastColumn, true); break;
    case 'T' * 256 + 'C': ReadField(); break;
    case 'F' * 256 + 'T': ReadRange(row, column, rows, kLastColumn, false); break;
    case 'F' * 256 + 'L': ReadRange(row, column, row, kLastColumn, true); break;
    case 'F' * 256 + 'C': ReadRange(row, column, row, FieldEnd(), true); break;
  }
}

}  // namespace review

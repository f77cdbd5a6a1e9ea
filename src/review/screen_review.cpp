// The screen review loop: one key, one command, until Esc.
#include "review/screen_review.h"

#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "host/cp1252_letters.h"
#include "host/braille.h"
#include "review/review_internal.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace review {
namespace {

// Runs a loop that reads a key, lets one command move the shared review cursor or speak, then
// clamps the cursor and shows it on the console. Keys with the extended prefix go to ExtendedKey,
// the others to CharacterKey, whose false result ends the loop. Commands may step outside the
// window: moving left from column 1 leaves 0, and ClampCursor makes it 1 again with a beep.
void Left() {
  ReviewState& s = State();
  if (s.column > 1)
    speech::SpeakCharacter(CharAt(s.column - 1, s.row));
  else
    speech::ErrorBeep();
  --s.column;
}

// Speaks the cell under the cursor and then moves, whereas Left speaks the cell it moves to. At
// column 81 a blank is spoken, the column becomes 82 and ClampCursor sets it to 80.
void Right() {
  ReviewState& s = State();
  if (s.column <= console::ScreenColumns + 1)
    speech::SpeakCharacter(CharAt(s.column, s.row));
  else
    speech::ErrorBeep();
  ++s.column;
}

void RowUp() {
  ReviewState& s = State();
  // The column goes to 1 even when there is no row above. The row is checked here, before it
  // changes, so the top row beeps and is not read again.
  s.column = 1;
  if (s.row <= 1) {
    speech::ErrorBeep();
    s.row = 1;
    return;
  }
  --s.row;
  ReadReviewRow();
}

void RowDown() {
  ReviewState& s = State();
  s.column = 1;
  if (s.row >= console::ScreenRows) {
    speech::ErrorBeep();
    s.row = console::ScreenRows;
    return;
  }
  ++s.row;
  speech::Click();
  ReadReviewRow();
}

// A routing key of the Braille display, which shows the review row.
void RouteTo() {
  int index = 0;
  if (!host::TakeBrailleRoute(index)) return;
  ReviewState& s = State();
  // The index counts from 0 and columns from 1, so index 4 is column 5.
  s.column = index + 1;
  speech::SpeakCharacter(CharAt(s.column, s.row));
}

void Unknown() {
  speech::ErrorBeep();
  speech::Click();
  speech::ErrorBeep();
}

void ExtendedKey(std::uint8_t scan) {
  ReviewState& s = State();
  switch (scan) {
    case console::kKeyShiftTab: PreviousField(); break;
    case console::kKeyF1:
      // With an external engine, a key already waiting drops this word and the cursor stays where
      // it is.
      if (!(speech::ExternalEngineActive() && console::KeyPressed())) ReadWord();
      // ReadWord may stop at or after the last column. The click marks the end of the row, and the
      // cursor goes behind its last non-blank cell.
      if (s.column >= console::ScreenColumns) {
        speech::Click();
        GoToEndOfLine();
      }
      break;
    case console::kKeyF5: AskAndSearch(); break;
    case console::kKeyF6: GoToPosition(); break;
    case console::kKeyHome: s.column = 1; break;
    case console::kKeyUp: RowUp(); break;
    case console::kKeyPgUp:
      s.row = 1;
      s.column = 1;
      ReadReviewRow();
      break;
    case console::kKeyLeft: Left(); break;
    case console::kKeyRight: Right(); break;
    case console::kKeyEnd: GoToEndOfLine(); break;
    case console::kKeyDown: RowDown(); break;
    case console::kKeyPgDn:
      s.row = console::ScreenRows;
      s.column = 1;
      ReadReviewRow();
      break;
    case console::kKeyCtrlF1: ReadField(); break;
    case console::kKeyCtrlF5: SearchAgain(); break;
    case console::kKeyCtrlLeft: WordLeft(); break;
    case console::kKeyCtrlRight: WordRight(); break;
    case console::kKeyCtrlPgDn: GoToLastLetter(); break;
    case console::kKeyCtrlPgUp: GoToFirstLetter(); break;
    case host::kBrailleRouteScan: RouteTo(); break;
    default: Unknown(); break;
  }
}

// Returns false on Esc.
bool CharacterKey(std::uint8_t key) {
  ReviewState& s = State();
  switch (key) {
    case console::kKeyEsc: return false;
    case console::kKeySpace: ReadReviewRow(); break;
    case console::kKeyEnter:
      // Moves down without reading. On the last row this goes one too far, and ClampCursor brings
      // it back with a beep.
      ++s.row;
      s.column = 1;
      speech::Click();
      break;
    case console::kKeyBackspace: Left(); break;
    case console::kKeyTab: NextField(); break;
    case console::KeyCtrl('C'): CopyScreen(); break;
    case console::KeyCtrl('K'):
    case console::KeyCtrl('L'): speech::SpeakText(std::to_string(s.row) + " " + std::to_string(s.column)); break;
    default:
      // A letter only starts a command; LetterCommand waits for the second key itself.
      if (host::IsAsciiLetter(key))
        LetterCommand(key);
      else
        Unknown();
  }
  return true;
}

}  // namespace

void ScreenReview() {
  speech::ErrorBeep();
  ReviewState& s = State();
  // The console cursor follows the review cursor during the loop, so its place is kept here and
  // restored after Esc.
  const int savedColumn = console::CursorColumn();
  const int savedRow = console::CursorRow();
  s.column = savedColumn;
  s.row = savedRow;
  while (true) {
    console::GotoCell(s.column, s.row);
    const std::uint8_t key = console::ReadKeyCode();
    if (key == console::kKeyExtended)
      ExtendedKey(console::ReadKeyCode());
    else if (!CharacterKey(key))
      break;
    // Must run after each command and before the next GotoCell, because the commands leave range
    // checks to it.
    ClampCursor();
  }
  speech::ErrorBeep();
  speech::ErrorBeep();
  console::GotoCell(savedColumn, savedRow);
}

}  // namespace review

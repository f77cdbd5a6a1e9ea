// The screen review loop: one key, one command, until Esc.
#include "review/screen_review.h"

#include <string>

#include "console/console.h"
#include "host/braille.h"
#include "review/review_internal.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace review {
namespace {

void Left() {
  ReviewState& s = State();
  if (s.column > 1)
    speech::SpeakCharacter(CharAt(s.column - 1, s.row));
  else
    speech::ErrorBeep();
  --s.column;
}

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
    case 15: PreviousField(); break;
    case 59:  // F1
      if (!(speech::ExternalEngineActive() && console::KeyPressed())) ReadWord();
      if (s.column >= console::ScreenColumns) {
        speech::Click();
        GoToEndOfLine();
      }
      break;
    case 63: AskAndSearch(); break;  // F5
    case 64: GoToPosition(); break;  // F6
    case 71: s.column = 1; break;    // Home
    case 72: RowUp(); break;
    case 73:  // PgUp
      s.row = 1;
      s.column = 1;
      ReadReviewRow();
      break;
    case 75: Left(); break;
    case 77: Right(); break;
    case 79: GoToEndOfLine(); break;
    case 80: RowDown(); break;
    case 81:  // PgDn
      s.row = console::ScreenRows;
      s.column = 1;
      ReadReviewRow();
      break;
    case 94: ReadField(); break;  // Ctrl+F1
    case 98: SearchAgain(); break;  // Ctrl+F5
    case 115: WordLeft(); break;
    case 116: WordRight(); break;
    case 118: GoToLastLetter(); break;   // Ctrl+PgDn
    case 132: GoToFirstLetter(); break;  // Ctrl+PgUp
    case host::kBrailleRouteScan: RouteTo(); break;
    default: Unknown(); break;
  }
}

// Returns false on Esc.
bool CharacterKey(std::uint8_t key) {
  ReviewState& s = State();
  switch (key) {
    case 27: return false;
    case 32: ReadReviewRow(); break;
    case 13:
      ++s.row;
      s.column = 1;
      speech::Click();
      break;
    case 8: Left(); break;
    case 9: NextField(); break;
    case 3: CopyScreen(); break;
    case 11:
    case 12: speech::SpeakText(std::to_string(s.row) + " " + std::to_string(s.column)); break;
    default:
      if ((key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z'))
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
  const int savedColumn = console::CursorColumn();
  const int savedRow = console::CursorRow();
  s.column = savedColumn;
  s.row = savedRow;
  while (true) {
    console::GotoCell(s.column, s.row);
    const std::uint8_t key = console::ReadKeyCode();
    if (key == 0)
      ExtendedKey(console::ReadKeyCode());
    else if (!CharacterKey(key))
      break;
    ClampCursor();
  }
  speech::ErrorBeep();
  speech::ErrorBeep();
  console::GotoCell(savedColumn, savedRow);
}

}  // namespace review

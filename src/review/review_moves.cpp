// Moving the review cursor: by words and fields, to a typed position, to a
// searched text, to the first and last letter; and copying the screen.
#include <string>

#include "console/console.h"
#include "console/key_codes.h"
#include "host/cp1252.h"
#include "host/cp1252_letters.h"
#include "review/review_internal.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace review {
namespace {

using namespace host::literals;

constexpr int kColumns = console::ScreenColumns;

std::string RowText(int row) {
  std::string text;
  for (int c = 1; c <= kColumns; ++c) text += static_cast<char>(CharAt(c, row));
  return text;
}

void Search() {
  ReviewState& s = State();
  if (!s.searchText.empty()) {
    for (int row = s.row; row <= console::ScreenRows; ++row) {
      // On the cursor's own row the search starts after the cursor.
      const std::size_t from = row == s.row ? static_cast<std::size_t>(s.column) : 0;
      if (from >= static_cast<std::size_t>(kColumns)) continue;
      const std::size_t at = RowText(row).find(s.searchText, from);
      if (at == std::string::npos) continue;
      s.row = row;
      s.column = static_cast<int>(at) + 1;
      speech::Click();
      return;
    }
  }
  speech::ErrorBeep();
  speech::ErrorBeep();
}

}  // namespace

void WordLeft() {
  ReviewState& s = State();
  int c = s.column - 1;
  while (c >= 1 && CharAt(c, s.row) == ' ') --c;
  if (c < 1) {
    speech::ErrorBeep();
    s.column = 1;
    return;
  }
  while (c >= 1 && CharAt(c, s.row) != ' ') --c;
  if (c >= 1)
    speech::Click();
  else
    speech::ErrorBeep();  // the word starts at column 1
  s.column = c + 1;
}

void WordRight() {
  ReviewState& s = State();
  int c = s.column;
  while (c < kColumns + 1 && CharAt(c, s.row) != ' ') ++c;
  while (c < kColumns + 1 && CharAt(c, s.row) == ' ') ++c;
  s.column = c;
  if (c < kColumns + 1) {
    speech::Click();
  } else {
    speech::ErrorBeep();
    GoToEndOfLine();
  }
}

void NextField() {
  ReviewState& s = State();
  s.column = FieldEnd() + 2;
  if (s.column <= kColumns)
    speech::Click();
  else
    GoToEndOfLine();
}

void PreviousField() {
  ReviewState& s = State();
  s.column = FieldStart() - 2;
  speech::Click();
}

void GoToPosition() {
  speech::SpeakText("Entre linha e coluna"_w);
  int digits[4] = {};
  for (int& d : digits) {
    const std::uint8_t key = console::ReadKeyCode();
    speech::SpeakCharacter(key);
    if (key < '0' || key > '9') {
      speech::ErrorBeep();
      speech::ErrorBeep();
      return;
    }
    d = key - '0';
  }
  ReviewState& s = State();
  s.row = digits[0] * 10 + digits[1];
  s.column = digits[2] * 10 + digits[3];
}

void AskAndSearch() {
  speech::SpeakText("Qual texto"_w);
  ReviewState& s = State();
  s.searchText.clear();
  while (true) {
    const std::uint8_t key = console::ReadKeyCode();
    if (key == console::kKeyEsc) return;
    if (key == console::kKeyEnter) break;
    if (key == console::kKeyExtended) {
      console::ReadKeyCode();  // an arrow or function key is no character
    } else if (key == console::kKeyBackspace) {
      if (s.searchText.empty()) continue;
      const auto removed = static_cast<std::uint8_t>(s.searchText.back());
      s.searchText.pop_back();
      speech::PlayPrompt("_DEL");
      speech::SpeakCharacter(removed);
    } else {
      s.searchText += static_cast<char>(key);
      speech::SpeakCharacter(key);
    }
  }
  Search();
}

void SearchAgain() { Search(); }

namespace {

// Puts the review cursor on the first letter of the screen, or the last when
// scanning backwards, and reads its row; beeps when there is none.
void GoToLetter(bool backwards) {
  ReviewState& s = State();
  for (int i = 0; i < console::ScreenRows * kColumns; ++i) {
    const int cell = backwards ? console::ScreenRows * kColumns - 1 - i : i;
    const int row = cell / kColumns + 1;
    const int c = cell % kColumns + 1;
    if (host::IsAsciiLetter(CharAt(c, row))) {
      s.row = row;
      s.column = c;
      ReadReviewRow();
      return;
    }
  }
  speech::ErrorBeep();
}

}  // namespace

void GoToFirstLetter() { GoToLetter(false); }
void GoToLastLetter() { GoToLetter(true); }

void CopyScreen() {
  std::string text;
  for (int row = 1; row <= console::ScreenRows; ++row) text += RowText(row) + "\r\n";
  console::CopyToClipboard(text);
}

}  // namespace review

// Screen review's parts, shared by its files and its tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace review {

struct ReviewState {
  int row = 1;
  int column = 1;          // 1..81; 81 is the place after the last column
  std::string searchText;  // kept between uses of the mode
};
ReviewState& State();

// Cells outside the window read as a blank with attribute 0.
std::uint8_t CharAt(int column, int row);
std::uint8_t AttrAt(int column, int row);

bool IsWordChar(std::uint8_t c);
bool IsFieldDelimiter(std::uint8_t c);

// The field around the review column: cells of the same attribute as the
// one under the cursor, without delimiters.
int FieldStart();
int FieldEnd();
// The column after the review row's last non-blank cell (1 when blank).
void GoToEndOfLine();
// Clamps the review cursor to the window, with an error beep for each
// coordinate that was out.
void ClampCursor();

// Reads the word at the review cursor and moves past it.
void ReadWord();
// Reads from (row1, column1) to (row2, column2) by words.
void ReadRange(int row1, int column1, int row2, int column2, bool restore);
void ReadReviewRow();
void ReadField();
// A two-letter command whose first letter was `first`; reads the second.
void LetterCommand(std::uint8_t first);

void WordLeft();
void WordRight();
void NextField();
void PreviousField();
void GoToPosition();
void AskAndSearch();
void SearchAgain();
void GoToFirstLetter();
void GoToLastLetter();
void CopyScreen();

}  // namespace review

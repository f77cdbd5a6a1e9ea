// The held lines and their origins changed together, so that a file line
// held as several lines, the text past the store and what the user never
// touched all go back to the file as they were.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "editor/document.h"
#include "editor/line_store.h"

namespace editor {

struct HeldLines {
  Lines& lines;
  Origins& origins;
  std::string& unloaded;  // text past the store, written after the lines
  LineEnd usualEnd;
};

// Inserts an empty line at `index` (0-based). Inserting inside a file line
// held as several lines splits that file line there.
void InsertEmptyLine(HeldLines held, std::size_t index);

// Removes the line at `index`; a one-line document keeps one empty line.
// A file line held as several lines stays one line without it. Returns the
// index of the line that is current afterwards.
int RemoveHeldLine(HeldLines held, std::size_t index);

// Drops empty lines at the end, keeping at least one line; the lines before
// text that was never loaded are not at the end of the file and stay.
void DropTrailingEmptyHeldLines(HeldLines held);

// Ascending by LineLess of whole file lines: the held lines of one long file
// line move together.
void SortHeldLines(HeldLines held);

// The current line's text becomes before + pasted[0]; the other pasted
// lines follow it, the last one followed by `after`, which keeps the place
// of the line in the file. `pasted` holds at least two lines.
void InsertPastedLines(HeldLines held, std::size_t index, const std::string& before,
                       const std::vector<std::string>& pasted, const std::string& after);

// The text of a line that was only visited, not changed, keeps the blanks
// at its end that the line editor does not give back.
std::string KeepTrailingBlanks(const std::string& held, std::string edited);

}  // namespace editor

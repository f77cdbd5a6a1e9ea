// The operations on the document's lines that do not talk: comparing and
// sorting them, finding text, and removing a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

using Lines = std::vector<std::string>;

// Byte by byte as unsigned codes; on a common prefix the shorter is smaller
// (so "B" < "a" < "ab" < "b").
bool LineLess(const std::string& a, const std::string& b);
// Ascending by LineLess. Lines are moved, never copied.
void SortAscending(Lines& lines);
// Drops empty lines at the end, keeping at least one line.
void DropTrailingEmptyLines(Lines& lines);

// The first line from index `from` (0-based) on that holds `text` (its
// first 255 characters, case-sensitive); an empty text finds the first
// empty line. -1 when there is none.
int FindLine(const Lines& lines, int from, std::string_view text);

// How a search compares: byte for byte, or regardless of case and accents
// ("gama" finds "Gama", "acao" finds "AÇÃO").
enum class SearchMatch { kExact, kLoose };
// The Windows-1252 character as the loose search sees it: small, without
// its accent ("Ã" is "a", "Ç" is "c"); one byte for one, so that positions
// hold.
char LooseCharacter(char c);
// The first line from `from` on (forward) or from `from` back to the first
// (backward) that holds `text`, as FindLine says, compared as `match` says.
int FindLineForward(const Lines& lines, int from, std::string_view text, SearchMatch match);
int FindLineBackward(const Lines& lines, int from, std::string_view text, SearchMatch match);

// Removes the line at `index`; a one-line document keeps one empty line.
// Returns the index of the line that is current afterwards.
int RemoveLine(Lines& lines, int index);

}  // namespace editor

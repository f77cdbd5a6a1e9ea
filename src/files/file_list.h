// The chooser's list of files: what the folder search finds for a mask,
// each entry with its long and short name and its mark, in folded order.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// One listed file (TMySearchRec): the search record and the mark.
struct SearchRec {
  // The name the chooser answers with: Windows-1252 when the host name fits
  // it, else the host name's bytes, which the file services take as they are.
  std::string longName;
  std::string shortName;  // 8.3 alias
  std::uint64_t size = 0;
  bool marked = false;
  // The name shown and spoken: Windows-1252, one host::kForeignCharacter
  // ("caractere") for each character the code page lacks, so that a
  // Cyrillic or Chinese name is never garbled.
  // Empty: the long name.
  std::string shownName;
  bool isFolder = false;  // a folder (".." is the one above)

  const std::string& Shown() const { return shownName.empty() ? longName : shownName; }
};

// What the chooser lists: ".." first (unless the folder is the root), then
// the folders, then the files that match the mask, each part sorted.
// Hidden names (beginning with ".") only when asked for.
struct Choices {
  std::vector<SearchRec> list;
  int files = 0;  // how many of them are files
};
Choices ListChoices(std::string_view mask, bool withHidden);

// Windows wildcard matching without regard to case: "*" any run, "?" one
// character; a mask ending in "." and stars also matches names without a dot.
bool MaskMatches(std::string_view mask, std::string_view name);

// The mask the list searches with: "*" appended when it holds a ".",
// otherwise "*.*" (so *.txt searches *.txt* and carta searches carta*.*).
std::string SearchMask(std::string_view mask);

// The sort key of a long name: a..z upper-cased, accented letters of both
// Windows-1252 and code page 437 folded to their plain capitals, other
// bytes from 128 up to 254.
std::string FoldedKey(std::string_view name);
void SortFileList(std::vector<SearchRec>& list);

// The files of the current folder that match the search mask: no folders,
// no hidden files (names beginning with "."), sorted. Empty when nothing
// matches or the folder cannot be read.
std::vector<SearchRec> ListMatchingFiles(std::string_view mask);

}  // namespace files

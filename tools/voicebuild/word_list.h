// Word lists: what each recording says. A list is UTF-8 text:
//
//   # a comment
//   @folder kopavi/som/letras     the folder of the data root the list fills
//   _65        a                  a recording name, then what it says
//   _e         [[i]]              espeak phonemes between [[ and ]]
//
// The name is the file name without ".wav"; the text is the rest of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace voicebuild {

struct WordEntry {
  std::string name;
  std::string text;
  int line = 0;
};

struct WordList {
  std::string folder;  // relative to the data root, "/" separated
  std::vector<WordEntry> entries;
};

// Parses one list; on failure returns false and says why in `error`
// ("line 7: ..."). Names are letters, digits, "_" and "#" only; folders are
// relative paths without "." or ".." components; names are unique.
bool ParseWordList(std::string_view content, WordList& list, std::string& error);

// Reads and parses a file; the error names the file.
bool LoadWordList(const std::string& path, WordList& list, std::string& error);

}  // namespace voicebuild

// The engine's list files (rules, exceptions, abbreviations, diphones): one
// entry a line, read through the host layer by one reader.
#pragma once

#include <climits>
#include <cstddef>
#include <functional>
#include <string_view>

#include "host/load_failure.h"

namespace mbrola {

struct ListFormat {
  bool trim = true;            // blanks and control characters around a line are cut first
  std::string_view comments;   // a line beginning with one of these holds no entry
  std::size_t longestLine = std::string_view::npos;  // a longer line holds no entry
  int maxEntries = INT_MAX;    // the lines after this many entries are not read
};

// Hands each line of the file that may hold an entry (not empty, no
// comment, not too long) to `take`, which answers whether it made an entry
// of it. True when the file was read; what failed when it could not be.
host::LoadResult ReadListFile(std::string_view fileName, const ListFormat& format,
                              const std::function<bool(std::string_view line)>& take);

}  // namespace mbrola

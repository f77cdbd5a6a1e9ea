// The one reader of the engine's list files.
#include "mbrola_engine/list_file.h"

#include "mbrola_engine/latin1.h"

namespace mbrola {

host::LoadResult ReadListFile(std::string_view fileName, const ListFormat& format,
                              const std::function<bool(std::string_view line)>& take) {
  const auto lines = ReadLines(fileName);
  if (!lines) return host::UnreadableFile(fileName);
  int entries = 0;
  for (const std::string& raw : *lines) {
    // Counts only the lines that `take` accepted; comments and refused lines do not use up the
    // limit.
    if (entries >= format.maxEntries) break;
    // Measured before trimming, so surrounding blanks count towards the length.
    if (raw.size() > format.longestLine) continue;
    const std::string_view line = format.trim ? Trim(raw) : std::string_view(raw);
    // The empty test must come first, as it guards line[0].
    if (line.empty() || format.comments.find(line[0]) != std::string_view::npos) continue;
    if (take(line)) ++entries;
  }
  return {};
}

}  // namespace mbrola

// Inserting, removing and sorting held lines with their origins.
#include "editor/held_lines.h"

#include <algorithm>
#include <numeric>

namespace editor {
namespace {

void MatchOrigins(HeldLines& h) { h.origins.resize(h.lines.size()); }

}  // namespace

void InsertEmptyLine(HeldLines held, std::size_t index) {
  MatchOrigins(held);
  if (index > 0) held.origins[index - 1].continues = false;
  held.lines.insert(held.lines.begin() + static_cast<std::ptrdiff_t>(index), std::string());
  held.origins.insert(held.origins.begin() + static_cast<std::ptrdiff_t>(index), LineOrigin());
}

int RemoveHeldLine(HeldLines held, std::size_t index) {
  MatchOrigins(held);
  if (held.lines.size() <= 1) {
    held.lines.assign(1, std::string());
    if (!held.origins.empty()) held.origins[0].continues = false;
    return 0;
  }
  LineOrigin removed = std::move(held.origins[index]);
  if (index > 0 && held.origins[index - 1].continues) {
    // The file line goes on without this part.
    LineOrigin& before = held.origins[index - 1];
    before.continues = removed.continues;
    if (!removed.continues) {
      before.end = removed.end;
      before.rest = std::move(removed.rest);
    }
  } else if (!removed.rest.empty()) {
    // What of the line never fitted in the store stays in the file, where
    // the text that was never loaded begins.
    const LineEnd end = removed.end == LineEnd::kNone ? held.usualEnd : removed.end;
    const bool lastOfFile = held.unloaded.empty() && removed.end == LineEnd::kNone;
    held.unloaded.insert(0, removed.rest + std::string(lastOfFile ? "" : LineEndBytes(end)));
  }
  held.lines.erase(held.lines.begin() + static_cast<std::ptrdiff_t>(index));
  held.origins.erase(held.origins.begin() + static_cast<std::ptrdiff_t>(index));
  return std::min(static_cast<int>(index), static_cast<int>(held.lines.size()) - 1);
}

void DropTrailingEmptyHeldLines(HeldLines held) {
  if (!held.unloaded.empty()) return;
  MatchOrigins(held);
  while (held.lines.size() > 1 && held.lines.back().empty() && held.origins.back().rest.empty())
    RemoveHeldLine(held, held.lines.size() - 1);
}

void SortHeldLines(HeldLines held) {
  MatchOrigins(held);
  struct FileLine {
    std::size_t first, count;
    std::string text;
  };
  std::vector<FileLine> fileLines;
  for (std::size_t i = 0; i < held.lines.size(); ++i) {
    if (i == 0 || !held.origins[i - 1].continues) fileLines.push_back({i, 0, std::string()});
    fileLines.back().count++;
    fileLines.back().text += held.lines[i];
  }
  std::stable_sort(fileLines.begin(), fileLines.end(),
                   [](const FileLine& a, const FileLine& b) { return LineLess(a.text, b.text); });
  Lines lines;
  Origins origins;
  lines.reserve(held.lines.size());
  origins.reserve(held.origins.size());
  for (const FileLine& l : fileLines)
    for (std::size_t i = l.first; i < l.first + l.count; ++i) {
      lines.push_back(std::move(held.lines[i]));
      origins.push_back(std::move(held.origins[i]));
    }
  // The last held line of a file line always ends it, so nothing continues
  // past the end.
  origins.back().continues = false;
  held.lines = std::move(lines);
  held.origins = std::move(origins);
}

void InsertPastedLines(HeldLines held, std::size_t index, const std::string& before,
                       const std::vector<std::string>& pasted, const std::string& after) {
  MatchOrigins(held);
  const auto at = static_cast<std::ptrdiff_t>(index);
  // Both ends keep the characters of the old line, so its origin goes with
  // each; the file line's end, and what follows it, go with the last.
  LineOrigin first = held.origins[index];
  LineOrigin last = std::move(held.origins[index]);
  first.continues = false;
  first.end = LineEnd::kNone;
  first.rest.clear();
  held.lines[index] = before + pasted.front();
  held.origins[index] = std::move(first);
  std::vector<std::string> added(pasted.begin() + 1, pasted.end());
  added.back() += after;
  Origins addedOrigins(added.size());
  addedOrigins.back() = std::move(last);
  held.lines.insert(held.lines.begin() + at + 1, added.begin(), added.end());
  held.origins.insert(held.origins.begin() + at + 1, addedOrigins.begin(), addedOrigins.end());
}

std::string KeepTrailingBlanks(const std::string& held, std::string edited) {
  const std::size_t last = held.find_last_not_of(' ');
  const std::size_t kept = last == std::string::npos ? 0 : last + 1;
  if (kept < held.size() && edited.size() == kept && held.compare(0, kept, edited) == 0) return held;
  return edited;
}

}  // namespace editor

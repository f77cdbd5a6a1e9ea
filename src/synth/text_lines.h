// Splitting the text of a data file into lines, LF or CRLF.
#pragma once

#include <string_view>

namespace synth {

// Calls f(line) for every line, without its line end; stops when f
// answers false.
template <typename F>
void ForEachLine(std::string_view text, F&& f) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!f(line)) return;
    start = end + 1;
  }
}

}  // namespace synth

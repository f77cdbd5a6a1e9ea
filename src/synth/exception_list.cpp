// Reading, sorting and searching the exception list.
#include "synth/exception_list.h"

#include <algorithm>
#include <vector>

#include "host/files.h"
#include "synth/text_lines.h"
#include "synth/translator.h"

namespace synth {

namespace {

std::vector<palavra_alias>& List() {
  static std::vector<palavra_alias> list;
  return list;
}

// Binary search in byte order; -1 when absent.
int Find(std::string_view word) {
  const auto& list = List();
  int low = 0;
  int high = static_cast<int>(list.size()) - 1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    const int cmp = word.compare(list[static_cast<std::size_t>(middle)].Word);
    if (cmp == 0) return middle;
    if (cmp > 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return -1;
}

}  // namespace

void ClearExceptionList() { List().clear(); }

void LoadExceptionsFromText(std::string_view text) {
  auto& list = List();
  list.clear();
  ForEachLine(text, [&](std::string_view line) {
    if (list.size() >= static_cast<std::size_t>(kMaxExceptions)) return false;
    line = line.substr(0, 255);
    if (line.empty()) return true;
    // The "|=|" tail gives a line without "=" a word ending in "|", which no
    // word of a text can equal. It is kept whole even past 255 characters,
    // so a long line without "=" cannot turn into a real word.
    std::string s(line);
    s += "|=|";
    const std::size_t eq = s.find('=');
    const std::size_t bar = s.find('|', eq + 1);
    list.push_back({s.substr(0, eq), s.substr(eq + 1, bar - eq - 1)});
    return true;
  });
  std::stable_sort(list.begin(), list.end(),
                   [](const palavra_alias& a, const palavra_alias& b) { return a.Word < b.Word; });
}

int ExceptionCount() { return static_cast<int>(List().size()); }
const palavra_alias& ExceptionAt(int index) { return List()[static_cast<std::size_t>(index)]; }

std::string ReplaceException(std::string_view word) {
  std::string w(word);
  std::string suffix;
  for (;;) {
    const int found = Find(w);
    if (found >= 0) {
      w = List()[static_cast<std::size_t>(found)].Alias;
      break;
    }
    if (w.empty() || (w.back() != 's' && w.back() != 'm')) break;
    suffix.insert(suffix.begin(), w.back());
    w.pop_back();
    if (w.empty()) break;
  }
  return w + suffix;
}

host::LoadResult LoadExceptionList(std::string_view windowsPath) {
  List().clear();
  const auto text = host::ReadWholeFile(windowsPath);
  if (!text) return host::UnreadableFile(windowsPath);
  LoadExceptionsFromText(*text);
  return {};
}

}  // namespace synth

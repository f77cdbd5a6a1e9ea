// The word list reader.
#include "word_list.h"

#include <fstream>
#include <set>
#include <sstream>
#include <utility>

#include "host/cp1252_letters.h"

namespace voicebuild {
namespace {

// Turns a word list into a folder and its entries, one line at a time. Loading reads the whole
// file into memory and hands it to the parser, which trims each line, skips blanks and comments,
// and splits the rest at the first space or tab. The first bad line ends the parse, leaving the
// entries before it in the list; loading then puts the path before the parser's message.
std::string_view Trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

bool ValidName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = host::IsAsciiLetterOrDigit(c) || c == '_' || c == '#';
    if (!ok) return false;
  }
  return true;
}

// A folder below the data root: no absolute path, no way out of it.
bool ValidFolder(std::string_view folder) {
  if (folder.empty() || folder.front() == '/') return false;
  std::size_t start = 0;
  // The test is <= so that a trailing slash is caught: "a/" has size 2, the second round starts at
  // 2 and finds an empty part. With < it would pass.
  while (start <= folder.size()) {
    const std::size_t end = std::min(folder.find('/', start), folder.size());
    const std::string_view part = folder.substr(start, end - start);
    if (part.empty() || part == "." || part == ".." || part.find('\\') != std::string_view::npos)
      return false;
    start = end + 1;
  }
  return true;
}

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

}  // namespace

bool ParseWordList(std::string_view content, WordList& list, std::string& error) {
  list = WordList{};
  std::set<std::string, std::less<>> seen;
  int number = 0;
  std::size_t pos = 0;
  while (pos < content.size()) {
    // A last line without a line feed ends at the content's size instead of npos.
    const std::size_t end = std::min(content.find('\n', pos), content.size());
    const std::string_view line = Trim(content.substr(pos, end - pos));
    pos = end + 1;
    // Counted before blank and comment lines are skipped, so the number matches the file's own
    // lines.
    ++number;
    // A name may therefore contain "#" but cannot begin with it, although ValidName would accept
    // that.
    if (line.empty() || line.front() == '#') continue;
    const std::size_t split = line.find_first_of(" \t");
    const std::string_view head = line.substr(0, split);
    // A line with only a head has no split, and substr(npos) would throw. "_65  a" gives head
    // "_65" and rest "a".
    const std::string_view rest = split == std::string_view::npos ? "" : Trim(line.substr(split));
    const std::string where = "line " + std::to_string(number) + ": ";
    if (head == "@folder") {
      // ValidFolder refuses an empty folder, so a non-empty one means the line was already seen;
      // the check after the loop relies on this too.
      if (!list.folder.empty()) return Fail(error, where + "a second @folder");
      if (!ValidFolder(rest)) return Fail(error, where + "bad folder \"" + std::string(rest) + "\"");
      list.folder = rest;
      continue;
    }
    if (!ValidName(head)) return Fail(error, where + "bad recording name \"" + std::string(head) + "\"");
    if (rest.empty()) return Fail(error, where + "\"" + std::string(head) + "\" says nothing");
    if (!seen.insert(std::string(head)).second)
      return Fail(error, where + "\"" + std::string(head) + "\" given twice");
    list.entries.push_back({std::string(head), std::string(rest), number});
  }
  if (list.folder.empty()) return Fail(error, "no @folder line");
  return true;
}

bool LoadWordList(const std::string& path, WordList& list, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = path + ": cannot be read";
    return false;
  }
  std::ostringstream content;
  content << file.rdbuf();
  if (!ParseWordList(content.str(), list, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace voicebuild

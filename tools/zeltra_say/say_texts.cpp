// Reading zeltra-say's texts from the command line or a file.
#include "say_texts.h"

#include <cstdio>

#include "host/cp1252.h"
#include "host/files.h"

namespace say {
namespace {

bool ReadStandardInput(std::string& out) {
  char piece[65536];
  std::size_t n;
  while ((n = std::fread(piece, 1, sizeof piece, stdin)) > 0) out.append(piece, n);
  return std::ferror(stdin) == 0;
}

}  // namespace

std::vector<std::string> FileLines(const std::string& contents) {
  // A file that is not valid UTF-8 is taken as Windows-1252, as the editor takes it.
  const std::string text = host::IsValidUtf8(contents) ? host::Utf8ToCp1252(contents) : contents;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::optional<std::vector<std::string>> TextsToSpeak(const Options& options) {
  // No text at all, or -f -: standard input, as Unix tools read it.
  if (options.textFile == "-" || (options.textFile.empty() && options.texts.empty())) {
    std::string contents;
    if (!ReadStandardInput(contents)) return std::nullopt;
    return FileLines(contents);
  }
  if (!options.textFile.empty()) {
    const auto contents = host::ReadWholeFile(options.textFile);
    if (!contents) return std::nullopt;
    return FileLines(*contents);
  }
  std::vector<std::string> texts;
  for (const auto& t : options.texts) texts.push_back(host::Utf8ToCp1252(t));
  return texts;
}

}  // namespace say

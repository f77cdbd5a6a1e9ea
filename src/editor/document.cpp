// Splitting a file into store lines and joining them back.
#include "editor/document.h"

#include "host/cp1252.h"
#include "host/oem.h"

namespace editor {

DocumentText SplitText(std::string_view bytes, bool oem) {
  DocumentText doc;
  std::string text;
  if (oem) {
    doc.encoding = FileEncoding::kBytes;
    text = host::OemToChar(bytes);
  } else if (host::IsValidUtf8(bytes) && host::Utf8FitsCp1252(bytes)) {
    doc.encoding = FileEncoding::kUtf8;
    text = host::Utf8ToCp1252(bytes);
  } else {
    doc.encoding = FileEncoding::kBytes;
    text.assign(bytes);
  }
  if (text.empty()) return doc;

  doc.lines.clear();
  const auto stop = [&](std::size_t from, bool midLine) {
    doc.overflow = true;
    doc.unloaded = text.substr(from);
    doc.unloadedContinuesLastLine = midLine;
  };
  // A Ctrl+Z where a store line begins ends the text shown; what follows it
  // is kept as it was read and goes back after the held lines on a save
  // under the same name, so nothing of the file is lost.
  const auto endOfFile = [&](std::size_t at, bool midLine) {
    doc.unloaded = text.substr(at);
    doc.unloadedContinuesLastLine = midLine;
  };
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::size_t first = pos;  // carriage returns are dropped, so look past them
    while (first < end && text[first] == '\r') ++first;
    if (first < end && text[first] == 26) {
      endOfFile(first, false);
      break;
    }
    if (doc.lines.size() >= kMaxLines) {
      stop(pos, false);
      break;
    }
    doc.lines.emplace_back();
    bool ended = false;
    for (std::size_t i = pos; i < end; ++i) {
      if (text[i] == '\r') continue;
      if (doc.lines.back().size() == kMaxLineLength) {
        if (doc.lines.size() >= kMaxLines) {
          stop(i, true);
          ended = true;
          break;
        }
        if (text[i] == 26) {  // the cut would put Ctrl+Z where a line begins
          endOfFile(i, true);
          ended = true;
          break;
        }
        doc.lines.emplace_back();
      }
      doc.lines.back().push_back(text[i]);
    }
    if (ended) break;
    pos = end + 1;
  }
  if (doc.lines.empty()) doc.lines.emplace_back();
  return doc;
}

std::string JoinText(const std::vector<std::string>& lines, FileEncoding encoding, std::string_view unloaded,
                     bool unloadedContinuesLastLine) {
  std::size_t size = unloaded.size();
  for (const std::string& l : lines) size += l.size() + 2;
  std::string out;
  out.reserve(size);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    const bool last = i + 1 == lines.size();
    if (!(last && !unloaded.empty() && unloadedContinuesLastLine)) out += "\r\n";
  }
  out += unloaded;
  return encoding == FileEncoding::kUtf8 ? host::Cp1252ToUtf8(out) : out;
}

}  // namespace editor

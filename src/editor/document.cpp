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
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] != 26) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    if (doc.lines.size() >= kMaxLines) {
      stop(pos, false);
      break;
    }
    doc.lines.emplace_back();
    bool full = false;
    for (std::size_t i = pos; i < end; ++i) {
      if (text[i] == '\r') continue;
      if (doc.lines.back().size() == kMaxLineLength) {
        if (doc.lines.size() >= kMaxLines) {
          stop(i, true);
          full = true;
          break;
        }
        doc.lines.emplace_back();
      }
      doc.lines.back().push_back(text[i]);
    }
    if (full) break;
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

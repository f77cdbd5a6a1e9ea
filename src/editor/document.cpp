// Splitting a file into store lines and joining them back.
#include "editor/document.h"

#include <algorithm>

#include "host/cp1252.h"
#include "host/oem.h"

namespace editor {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Builds the held lines of one file line at a time.
class Splitter {
 public:
  Splitter(DocumentText& doc, FileEncoding encoding) : doc_(doc), encoding_(encoding) {}

  // Adds one file line (its bytes without the line end). False when the
  // store filled up inside it: the rest of the line went to the last held
  // line's `rest`.
  bool AddFileLine(std::string_view bytes, LineEnd end) {
    StartHeldLine();
    std::size_t i = 0;
    while (i < bytes.size()) {
      if (doc_.lines.back().size() == kMaxLineLength) {
        if (doc_.lines.size() >= static_cast<std::size_t>(kMaxLines)) {
          Finish();
          doc_.origins.back().rest.assign(bytes.substr(i));
          doc_.origins.back().end = end;
          return false;
        }
        Finish();
        doc_.origins.back().continues = true;
        StartHeldLine();
      }
      const std::size_t from = i;
      doc_.lines.back().push_back(Decode(bytes, i));
      raw_.append(bytes.substr(from, i - from));
      ends_.push_back(static_cast<std::uint16_t>(raw_.size()));
    }
    Finish();
    doc_.origins.back().end = end;
    return true;
  }

 private:
  char Decode(std::string_view bytes, std::size_t& i) const {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (encoding_ != FileEncoding::kUtf8 || b < 0x80) {
      ++i;
      return encoding_ == FileEncoding::kOem ? static_cast<char>(host::OemToCharByte(b)) : static_cast<char>(b);
    }
    const long cp = host::DecodeUtf8(bytes, i);  // the whole file is valid UTF-8
    const int held = cp < 0 ? -1 : host::Cp1252FromCodePoint(static_cast<char32_t>(cp));
    return held < 0 ? kForeignCharacter : static_cast<char>(held);
  }

  void StartHeldLine() {
    doc_.lines.emplace_back();
    doc_.origins.emplace_back();
    raw_.clear();
    ends_.clear();
  }

  // The held line is complete: its origin notes its bytes when they are
  // not the held text itself.
  void Finish() {
    LineOrigin& o = doc_.origins.back();
    o.shown = doc_.lines.back();
    if (raw_ != o.shown) {
      o.raw = raw_;
      o.ends = ends_;
    }
  }

  DocumentText& doc_;
  FileEncoding encoding_;
  std::string raw_;
  std::vector<std::uint16_t> ends_;
};

std::string EncodeCharacter(char c, FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::kUtf8: return host::Cp1252ToUtf8(std::string_view(&c, 1));
    case FileEncoding::kOem: return std::string(1, static_cast<char>(host::CharToOemByte(static_cast<unsigned char>(c))));
    case FileEncoding::kBytes: break;
  }
  return std::string(1, c);
}

std::string_view PieceOf(const LineOrigin& o, std::size_t i) {
  const std::size_t from = i == 0 ? 0 : o.ends[i - 1];
  return std::string_view(o.raw).substr(from, o.ends[i] - from);
}

// For each character of `text`, the character of `shown` it is kept from,
// or -1 for a character the user put there: the longest common subsequence
// of the part between their common beginning and end.
std::vector<int> KeptFrom(std::string_view shown, std::string_view text) {
  std::vector<int> from(text.size(), -1);
  std::size_t head = 0;
  while (head < shown.size() && head < text.size() && shown[head] == text[head]) {
    from[head] = static_cast<int>(head);
    ++head;
  }
  std::size_t tail = 0;
  while (tail < shown.size() - head && tail < text.size() - head &&
         shown[shown.size() - 1 - tail] == text[text.size() - 1 - tail]) {
    from[text.size() - 1 - tail] = static_cast<int>(shown.size() - 1 - tail);
    ++tail;
  }
  const std::size_t n = shown.size() - head - tail, m = text.size() - head - tail;
  if (n == 0 || m == 0) return from;
  // Lengths of common subsequences of the suffixes; lines are at most 250
  // characters, so the table stays small.
  std::vector<std::uint16_t> len((n + 1) * (m + 1), 0);
  const auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return len[i * (m + 1) + j]; };
  for (std::size_t i = n; i-- > 0;)
    for (std::size_t j = m; j-- > 0;)
      at(i, j) = shown[head + i] == text[head + j] ? static_cast<std::uint16_t>(at(i + 1, j + 1) + 1)
                                                   : std::max(at(i + 1, j), at(i, j + 1));
  std::size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (shown[head + i] == text[head + j]) {
      from[head + j] = static_cast<int>(head + i);
      ++i;
      ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      ++i;
    } else {
      ++j;
    }
  }
  return from;
}

}  // namespace

std::string_view LineEndBytes(LineEnd end) {
  switch (end) {
    case LineEnd::kCrLf: return "\r\n";
    case LineEnd::kCr: return "\r";
    case LineEnd::kNone:
    case LineEnd::kLf: break;
  }
  return "\n";
}

DocumentText SplitText(std::string_view bytes, bool oem) {
  DocumentText doc;
  TextFormat& f = doc.format;
  if (oem) {
    f.encoding = FileEncoding::kOem;
  } else if (host::IsValidUtf8(bytes)) {
    f.encoding = FileEncoding::kUtf8;
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
      f.byteOrderMark = true;
      bytes.remove_prefix(kByteOrderMark.size());
    }
  } else {
    f.encoding = FileEncoding::kBytes;
  }
  doc.lines.clear();
  Splitter splitter(doc, f.encoding);
  std::size_t counts[4] = {};
  LineEnd lastEnd = LineEnd::kNone;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    // A Ctrl+Z where a line begins ends the text shown; what follows it is
    // kept as it was read and goes back after the held lines on a save under
    // the same name, so nothing of the file is lost.
    if (bytes[pos] == 26) {
      doc.unloaded.assign(bytes.substr(pos));
      break;
    }
    if (doc.lines.size() >= static_cast<std::size_t>(kMaxLines)) {
      doc.overflow = true;
      doc.unloaded.assign(bytes.substr(pos));
      break;
    }
    // Line ends are ASCII in every encoding read, and no byte of a longer
    // UTF-8 sequence looks like one.
    const std::size_t stop = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
    std::size_t next = stop;
    LineEnd end = LineEnd::kNone;
    if (stop < bytes.size()) {
      if (bytes[stop] == '\n') end = LineEnd::kLf;
      else if (stop + 1 < bytes.size() && bytes[stop + 1] == '\n') end = LineEnd::kCrLf;
      else end = LineEnd::kCr;
      next = stop + (end == LineEnd::kCrLf ? 2 : 1);
    }
    ++counts[static_cast<int>(end)];
    lastEnd = end;
    if (!splitter.AddFileLine(bytes.substr(pos, stop - pos), end)) {
      doc.overflow = true;
      doc.unloaded.assign(bytes.substr(next));
      break;
    }
    pos = next;
  }
  if (doc.lines.empty()) {
    f.noLines = true;
    doc.lines.emplace_back();
    doc.origins.emplace_back();
  } else {
    f.finalEnd = lastEnd != LineEnd::kNone || !doc.unloaded.empty();
  }
  // The usual end is the commonest one; LF when the file has none.
  f.usualEnd = LineEnd::kLf;
  for (LineEnd e : {LineEnd::kCrLf, LineEnd::kCr})
    if (counts[static_cast<int>(e)] > counts[static_cast<int>(f.usualEnd)]) f.usualEnd = e;
  return doc;
}

std::string EncodeLine(std::string_view text, const LineOrigin* origin, FileEncoding encoding) {
  if (origin && text == origin->shown) return origin->raw.empty() ? std::string(text) : origin->raw;
  std::string out;
  out.reserve(text.size());
  if (!origin || origin->raw.empty()) {
    if (encoding == FileEncoding::kBytes) return std::string(text);
    for (char c : text) out += EncodeCharacter(c, encoding);
    return out;
  }
  const std::vector<int> from = KeptFrom(origin->shown, text);
  for (std::size_t j = 0; j < text.size(); ++j)
    out += from[j] >= 0 ? std::string(PieceOf(*origin, static_cast<std::size_t>(from[j])))
                        : EncodeCharacter(text[j], encoding);
  return out;
}

std::string JoinText(const std::vector<std::string>& lines, const Origins& origins, const TextFormat& format,
                     std::string_view unloaded) {
  std::string out;
  if (format.byteOrderMark) out = kByteOrderMark;
  // A file without lines that is still one empty line stays without lines.
  const bool stillEmpty = format.noLines && lines.size() == 1 && lines[0].empty() &&
                          (origins.empty() || origins[0].rest.empty());
  for (std::size_t i = 0; !stillEmpty && i < lines.size(); ++i) {
    const LineOrigin* o = i < origins.size() ? &origins[i] : nullptr;
    out += EncodeLine(lines[i], o, format.encoding);
    if (o) out += o->rest;
    const bool last = i + 1 == lines.size();
    if (o && o->continues && !last) continue;
    if (last && unloaded.empty() && !format.finalEnd) break;
    out += LineEndBytes(o && o->end != LineEnd::kNone ? o->end : format.usualEnd);
  }
  out += unloaded;
  return out;
}

}  // namespace editor

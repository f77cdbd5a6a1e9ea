// Splitting a file into store lines and joining them back.
#include "editor/document.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "host/cp1252.h"
#include "host/oem.h"

namespace editor {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Builds the held lines of one file line at a time. A run of bytes that
// stand for themselves (ASCII in UTF-8, every byte of a Windows-1252 file)
// is copied at once. A held line's bytes are one stretch of the file line,
// taken whole when it ends; where each character's bytes end is noted only
// from its first character that is not its own byte.
class Splitter {
 public:
  Splitter(DocumentText& doc, FileEncoding encoding) : doc_(doc), encoding_(encoding) {}

  // Adds one file line (its bytes without the line end). False when the
  // store filled up inside it (the rest of the line went to the last held
  // line's `rest`), or, reading UTF-8, at a malformed sequence (`Malformed`).
  bool AddFileLine(std::string_view bytes, LineEnd end) {
    StartHeldLine(bytes, 0);
    std::size_t i = 0;
    while (i < bytes.size()) {
      std::string& line = doc_.lines.back();
      if (line.size() == kMaxLineLength) {
        if (doc_.lines.size() >= static_cast<std::size_t>(kMaxLines)) {
          Finish(bytes, i);
          doc_.origins.back().rest.assign(bytes.substr(i));
          doc_.origins.back().end = end;
          return false;
        }
        Finish(bytes, i);
        doc_.origins.back().continues = true;
        StartHeldLine(bytes, i);
        continue;
      }
      const std::size_t run = PlainRun(bytes.substr(i, kMaxLineLength - line.size()));
      if (run > 0) {
        line.append(bytes.substr(i, run));
        i += run;
        if (!plain_) NoteEnds(run, i);
        continue;
      }
      const std::size_t from = i;
      const int held = Decode(bytes, i);
      if (held < 0) {
        malformed_ = true;
        return false;
      }
      if (plain_) {
        // The first character that is not its own byte: each one before it was.
        plain_ = false;
        NoteEnds(line.size(), from);
      }
      line.push_back(static_cast<char>(held));
      ends_[endCount_++] = static_cast<std::uint16_t>(i - lineStart_);
    }
    Finish(bytes, i);
    doc_.origins.back().end = end;
    return true;
  }

  // A UTF-8 file held a malformed sequence: it is not UTF-8.
  bool Malformed() const { return malformed_; }

 private:
  // `n` characters of a byte each, the last of them ending before byte `to`.
  void NoteEnds(std::size_t n, std::size_t to) {
    const std::size_t first = to - lineStart_ - n + 1;
    for (std::size_t k = 0; k < n; ++k) ends_[endCount_ + k] = static_cast<std::uint16_t>(first + k);
    endCount_ += n;
  }

  // How many of the bytes at the start of `bytes` are held as themselves.
  std::size_t PlainRun(std::string_view bytes) const {
    if (encoding_ == FileEncoding::kBytes) return bytes.size();
    std::size_t n = 0;
    if (encoding_ == FileEncoding::kUtf8) {
      // Eight bytes at a time: the first with its high bit set ends the run.
      for (std::uint64_t word; std::endian::native == std::endian::little && n + 8 <= bytes.size(); n += 8) {
        std::memcpy(&word, bytes.data() + n, 8);
        if (const std::uint64_t high = word & 0x8080808080808080ull)
          return n + static_cast<std::size_t>(std::countr_zero(high)) / 8;  // little-endian
      }
      while (n < bytes.size() && static_cast<unsigned char>(bytes[n]) < 0x80) ++n;
    } else {
      while (n < bytes.size() && host::OemToCharByte(static_cast<unsigned char>(bytes[n])) ==
                                     static_cast<unsigned char>(bytes[n]))
        ++n;
    }
    return n;
  }

  // One character that is not held as its own byte; -1 for malformed UTF-8.
  int Decode(std::string_view bytes, std::size_t& i) const {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (encoding_ != FileEncoding::kUtf8) {
      ++i;
      return host::OemToCharByte(b);
    }
    long cp;
    if (b >= 0xC2 && b <= 0xDF && i + 1 < bytes.size() && (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80) {
      // Two bytes, as every accented letter of Portuguese ("ç", "ã"): always well formed.
      cp = ((b & 0x1F) << 6) | (static_cast<unsigned char>(bytes[i + 1]) & 0x3F);
      i += 2;
    } else {
      cp = host::DecodeUtf8(bytes, i);
      if (cp < 0) return -1;
    }
    const int held = host::Cp1252FromCodePoint(static_cast<char32_t>(cp));
    return held < 0 ? static_cast<unsigned char>(kForeignCharacter) : held;
  }

  // A held line from byte `from` of the file line; it holds at most as many
  // characters as there are bytes left.
  void StartHeldLine(std::string_view bytes, std::size_t from) {
    doc_.lines.emplace_back().reserve(std::min(bytes.size() - from, kMaxLineLength));
    doc_.origins.emplace_back();
    plain_ = true;
    lineStart_ = from;
    endCount_ = 0;
  }

  // The held line is complete at byte `to`: its origin notes its bytes when
  // they are not the held text itself.
  void Finish(std::string_view bytes, std::size_t to) {
    LineOrigin& o = doc_.origins.back();
    o.shown = doc_.lines.back();
    if (!plain_) {
      o.raw.assign(bytes.substr(lineStart_, to - lineStart_));
      o.ends.assign(ends_.begin(), ends_.begin() + static_cast<std::ptrdiff_t>(endCount_));
    }
  }

  DocumentText& doc_;
  FileEncoding encoding_;
  bool plain_ = true;  // so far every character of the held line is its own byte
  bool malformed_ = false;
  std::size_t lineStart_ = 0;  // where the held line's bytes begin in the file line
  // Where each character's bytes end in the held line's bytes; a held line
  // has at most 250 characters.
  std::array<std::uint16_t, kMaxLineLength> ends_;
  std::size_t endCount_ = 0;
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

namespace {

// Where the line from `pos` stops: its first CR or LF, else the end.
// (find_first_of looks each byte up in the set with a call of its own.)
std::size_t LineStop(std::string_view bytes, std::size_t pos) {
  const char* const from = bytes.data() + pos;
  const std::size_t left = bytes.size() - pos;
  const void* feed = std::memchr(from, '\n', left);
  const std::size_t n = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - from) : left;
  const void* cr = std::memchr(from, '\r', n);
  return pos + (cr ? static_cast<std::size_t>(static_cast<const char*>(cr) - from) : n);
}

// The split in one encoding. Reading UTF-8, false at the first malformed
// sequence, in the lines or in the text kept unloaded: the file is then
// Windows-1252 after all, and split again as that.
bool SplitAs(std::string_view bytes, FileEncoding encoding, DocumentText& doc) {
  TextFormat& f = doc.format;
  f.encoding = encoding;
  if (encoding == FileEncoding::kUtf8 && bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    f.byteOrderMark = true;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  doc.lines.clear();
  // Room for every line at once: at least one held line per line feed.
  std::size_t feeds = 1;
  for (std::size_t at = 0; feeds < kMaxLines;) {
    const void* feed = std::memchr(bytes.data() + at, '\n', bytes.size() - at);
    if (!feed) break;
    at = static_cast<std::size_t>(static_cast<const char*>(feed) - bytes.data()) + 1;
    ++feeds;
  }
  doc.lines.reserve(std::min<std::size_t>(feeds, kMaxLines));
  doc.origins.reserve(std::min<std::size_t>(feeds, kMaxLines));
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
    const std::size_t stop = LineStop(bytes, pos);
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
      if (splitter.Malformed()) return false;
      doc.overflow = true;
      doc.unloaded.assign(bytes.substr(next));
      break;
    }
    pos = next;
  }
  // What was not split must be UTF-8 too for the file to be UTF-8.
  if (encoding == FileEncoding::kUtf8 &&
      (!host::IsValidUtf8(doc.unloaded) || (!doc.origins.empty() && !host::IsValidUtf8(doc.origins.back().rest))))
    return false;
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
  return true;
}

}  // namespace

// UTF-8 is decoded as the lines are split, in one pass over the file; a file
// found not to be UTF-8 on the way is split again as Windows-1252.
DocumentText SplitText(std::string_view bytes, bool oem) {
  DocumentText doc;
  if (oem) {
    SplitAs(bytes, FileEncoding::kOem, doc);
  } else if (!SplitAs(bytes, FileEncoding::kUtf8, doc)) {
    doc = DocumentText();
    SplitAs(bytes, FileEncoding::kBytes, doc);
  }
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

// The edited file as text lines: splitting a file's bytes into the lines of
// the store, and joining them back into the bytes to write, so that what the
// user did not change is written back exactly as the file held it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/cp1252.h"

namespace editor {

inline constexpr int kMaxLines = 5000;
inline constexpr std::size_t kMaxLineLength = 250;

// What the held Windows-1252 text stands for on disk. UTF-8 (also plain
// ASCII, and every new file) is converted both ways; a file that is not
// valid UTF-8 is Windows-1252 and held as it is; "/D" reads code page 437.
enum class FileEncoding { kUtf8, kBytes, kOem };

// A file line's own end; kNone for the last line of a file without one, and
// for lines the user added (they take the file's usual end).
enum class LineEnd : std::uint8_t { kNone, kLf, kCrLf, kCr };

// The held byte that stands for a character of a UTF-8 file that Windows-1252
// lacks ("日", "→"): one cell on screen, one character to the speech, and the
// character itself goes back to the file. The code page leaves it undefined.
inline constexpr char kForeignCharacter = host::kForeignCharacter;

// Where a held line came from, so that a save writes what the user did not
// change exactly as it was read.
struct LineOrigin {
  std::string shown;  // the held text as loaded
  // The file's bytes of the held text, one piece per held character, when
  // they are not simply the held text itself (UTF-8 beyond ASCII, code
  // page 437); `ends` holds where each character's piece ends.
  std::string raw;
  std::vector<std::uint16_t> ends;
  // The file line goes on in the next held line: a line longer than 250
  // characters is held as several, and written back as one.
  bool continues = false;
  LineEnd end = LineEnd::kNone;
  // The end of a file line that did not fit in the store (the 5000th held
  // line cut inside a long line): written back after this line's text.
  std::string rest;
};
using Origins = std::vector<LineOrigin>;

// "\n", "\r\n" or "\r"; LF for kNone.
std::string_view LineEndBytes(LineEnd end);

// What the file is as a whole.
struct TextFormat {
  FileEncoding encoding = FileEncoding::kUtf8;
  bool byteOrderMark = false;
  LineEnd usualEnd = LineEnd::kLf;  // the commonest end; new lines get it
  bool finalEnd = true;             // the last line ends with a line end
  bool noLines = false;             // empty, missing, or a Ctrl+Z at its start
};

struct DocumentText {
  std::vector<std::string> lines{std::string()};  // never empty
  Origins origins;                                // one per held line
  TextFormat format;
  // Set when the file has more lines than the store holds. The text that
  // did not fit, or that follows a Ctrl+Z ending the file, is kept as it was
  // read (with its own line ends), so that saving under the same name writes
  // it back after the held lines. It always begins where a file line begins.
  bool overflow = false;
  std::string unloaded;
};

// A line ends at a line feed, a carriage return and line feed, or a lone
// carriage return; a Ctrl+Z where a file line would begin ends the text
// shown; a line longer than 250 characters continues on the next store
// lines. In OEM mode the bytes are code page 437.
DocumentText SplitText(std::string_view bytes, bool oem);

// The bytes of the held lines in the file's encoding and line ends, then,
// when given, the text that was never loaded. Lines without an origin (added
// by the user, or more lines than origins) are written from their text.
std::string JoinText(const std::vector<std::string>& lines, const Origins& origins, const TextFormat& format,
                     std::string_view unloaded = {});

// One held line written in the file's encoding: the characters that the user
// kept are the file's own bytes; the others are encoded anew.
std::string EncodeLine(std::string_view text, const LineOrigin* origin, FileEncoding encoding);

}  // namespace editor

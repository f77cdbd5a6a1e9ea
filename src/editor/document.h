// The edited file as text lines: splitting a file's bytes into the lines of
// the store, and joining them back into the bytes to write.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace editor {

inline constexpr int kMaxLines = 5000;
inline constexpr std::size_t kMaxLineLength = 250;

// How the file's bytes relate to the Windows-1252 text held: UTF-8 that
// fits Windows-1252 is converted both ways; anything else is held as it is.
enum class FileEncoding { kUtf8, kBytes };

struct DocumentText {
  std::vector<std::string> lines{std::string()};  // never empty
  FileEncoding encoding = FileEncoding::kUtf8;
  // Set when the file has more lines than the store holds. The text that
  // did not fit, or that follows a Ctrl+Z ending the file, is kept as it was
  // read (with its own line ends), so that saving under the same name writes
  // it back after the held lines.
  bool overflow = false;
  std::string unloaded;
  bool unloadedContinuesLastLine = false;  // cut inside a long file line
};

// A line ends at a line feed (a carriage return before it, and any other
// lone carriage return, is dropped); a Ctrl+Z where a store line would
// begin ends the text shown; a line longer than 250 characters continues on the next store
// lines. In OEM mode the bytes are code page 437 and become Windows-1252.
DocumentText SplitText(std::string_view bytes, bool oem);

// Every line followed by carriage return and line feed; then, when given,
// the text that was never loaded; in the file's encoding.
std::string JoinText(const std::vector<std::string>& lines, FileEncoding encoding,
                     std::string_view unloaded = {}, bool unloadedContinuesLastLine = false);

}  // namespace editor

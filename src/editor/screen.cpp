// The editor's screen: 24 lines with the current one on row 13, and the
// status row.
#include <string>

#include "console/console.h"
#include "host/cp1252.h"
#include "editor/editor_state.h"
#include "editor/messages.h"
#include "editor/program.h"

namespace editor {
namespace {

// The file name has the columns from 20 up to the blank before column 50,
// where the help reminder starts. A longer name keeps its end, the part
// that names the file itself: "...tos/cartas/carta-ao-banco.txt".
constexpr std::size_t kNameColumns = 29;

std::string StatusFileName(std::string_view held) {
  // A name the code page cannot hold is kept as the host's UTF-8 bytes:
  // shown one cell a character, as the file list shows it.
  const std::string name = host::IsValidUtf8(held) && !host::Utf8FitsCp1252(held) ? host::Utf8ToCp1252(held, host::kForeignCharacter) : std::string(held);
  if (name.size() <= kNameColumns) return name;
  return "..." + name.substr(name.size() - (kNameColumns - 3));
}

}  // namespace

void PaintScreen() {
  const EditorState& s = State();
  const int count = static_cast<int>(s.lines.size());
  for (int row = 1; row <= 24; ++row) {
    console::GotoCell(1, row);
    const int line = s.current + row - 13;
    // Only what fits the row: a longer line would wrap into the rows below
    // and, near the bottom, scroll the whole screen.
    if (line >= 1 && line <= count)
      console::WriteChars(std::string_view(s.lines[static_cast<std::size_t>(line - 1)]).substr(0, console::ScreenColumns));
    console::ClearToLineEnd();
  }
  console::GotoCell(1, 25);
  console::ClearToLineEnd();
  console::SetBackColour(1);
  console::GotoCell(10, 25);
  console::WriteChars(std::to_string(s.current));
  console::GotoCell(20, 25);
  console::WriteChars(StatusFileName(s.fileName));
  console::GotoCell(50, 25);
  console::WriteChars(MessageText("MEAPTF9"));
  console::SetBackColour(0);
}

}  // namespace editor

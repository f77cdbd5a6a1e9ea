// Changing the line editor's text in place: deleting a character, and
// copying to and pasting from the clipboard.
#include <algorithm>
#include <optional>
#include <vector>

#include "console/console.h"
#include "host/module_state.h"
#include "line_editor/line_editor.h"
#include "line_editor/line_editor_internal.h"
#include "speech_core/speech_core.h"

namespace speech::line_editor {

void DeleteCharacter(Field& f, bool sayDelete) {
  if (!f.editable || f.cursor > f.maxLength) return;
  const auto removed = static_cast<std::uint8_t>(f.text[static_cast<std::size_t>(f.cursor - 1)]);
  f.text.erase(static_cast<std::size_t>(f.cursor - 1), 1);
  f.text += ' ';
  Paint(f);
  if (sayDelete) PlayPrompt("_DEL");
  SpeakCharacter(removed);
}

void Copy(const Field& f) {
  if (HasSelection(f)) {
    const int start = SelectionStart(f);
    console::CopyToClipboard(std::string_view(f.text).substr(
        static_cast<std::size_t>(start - 1), static_cast<std::size_t>(SelectionStop(f) - start)));
    return;
  }
  const std::size_t last = f.text.find_last_not_of(' ');
  const std::string line = last == std::string::npos ? std::string() : f.text.substr(0, last + 1);
  console::CopyToClipboard(line + "\r\n");
}

namespace {

// Enough for a whole document of 5000 lines of 250 characters with their
// line ends; a longer clipboard text could not fit anywhere.
constexpr std::size_t kClipboardCapacity = 5000 * 252 + 2;

std::optional<PastedLines> gPasted;

void ResetPasted() { gPasted.reset(); }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetPasted);

// The clipboard's lines, without their line ends (CRLF, LF or CR); one line
// end at the very end ends the last line and adds none. Control characters
// would move the console cursor or beep when shown.
std::vector<std::string> ClipboardLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      if (i + 1 < text.size()) lines.emplace_back();
      continue;
    }
    lines.back().push_back(static_cast<unsigned char>(c) < 32 || c == 127 ? '?' : c);
  }
  return lines;
}

std::string WithoutTrailingBlanks(std::string s) {
  const std::size_t last = s.find_last_not_of(' ');
  s.resize(last == std::string::npos ? 0 : last + 1);
  return s;
}

}  // namespace

void RefuseFull() {
  ErrorBeep();
  PlayPrompt("_CPOCHEI");
}

void Paste(Field& f) {
  if (!f.editable) return;  // a field that cannot be edited is not pasted into
  std::vector<char> buffer(kClipboardCapacity, '\0');
  console::PasteFromClipboard(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
  const std::string all(buffer.data());
  const bool tooLong = all.size() + 1 >= buffer.size();
  std::vector<std::string> lines = ClipboardLines(all);

  const bool replace = f.firstKey && ReplaceSwitch();
  const std::string base = replace ? std::string(f.text.size(), ' ') : f.text;
  int start = f.cursor, stop = f.cursor;
  if (HasSelection(f)) {
    start = SelectionStart(f);
    stop = SelectionStop(f);
  }
  const std::string head = base.substr(0, static_cast<std::size_t>(start - 1));
  const std::string tail = stop <= f.maxLength ? base.substr(static_cast<std::size_t>(stop - 1)) : std::string();

  // Several lines go to a caller that inserts them as lines; it checks
  // that they fit.
  if (lines.size() > 1 && MultiLinePasteSwitch() && !tooLong) {
    gPasted = PastedLines{head, std::move(lines), WithoutTrailingBlanks(tail)};
    f.lastCode = kEditPasteLines;
    f.done = true;
    return;
  }
  // What does not fit is refused whole: nothing of the field is pushed out.
  const std::string& clip = lines.front();
  if (tooLong || head.size() + clip.size() + WithoutTrailingBlanks(tail).size() > static_cast<std::size_t>(f.maxLength)) {
    RefuseFull();
    return;
  }
  if (replace) {
    Click();
    Click();
  }
  if (HasSelection(f)) f.cursor = start;
  std::string text = head + clip + tail;
  text.resize(static_cast<std::size_t>(f.maxLength), ' ');
  f.text = text;
  f.anchor = start;
  f.selectionEnd = std::min(start + static_cast<int>(clip.size()), f.maxLength + 1);
}

}  // namespace speech::line_editor

namespace speech {

std::optional<PastedLines> TakePastedLines() {
  std::optional<PastedLines> out = std::move(line_editor::gPasted);
  line_editor::gPasted.reset();
  return out;
}

}  // namespace speech

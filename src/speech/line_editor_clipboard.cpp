// Changing the line editor's text in place: deleting a character, and
// copying to and pasting from the clipboard.
#include <algorithm>
#include <vector>

#include "console/console.h"
#include "speech/line_editor_internal.h"
#include "speech/speech_core.h"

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

void Paste(Field& f) {
  if (!f.editable) return;  // a field that cannot be edited is not pasted into
  std::vector<char> buffer(static_cast<std::size_t>(f.maxLength) + 1, '\0');
  console::PasteFromClipboard(buffer.data(), static_cast<std::uint32_t>(buffer.size()));
  std::string clip(buffer.data());
  clip = clip.substr(0, clip.find_first_of("\r\n"));
  // Control characters would move the console cursor or beep when shown.
  for (char& c : clip)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';

  if (f.firstKey && ReplaceSwitch()) {
    Click();
    Click();
    f.text.assign(f.text.size(), ' ');
  }
  int start = f.cursor, stop = f.cursor;
  if (HasSelection(f)) {
    start = SelectionStart(f);
    stop = SelectionStop(f);
    f.cursor = start;
  }
  std::string text = f.text.substr(0, static_cast<std::size_t>(start - 1)) + clip;
  if (stop <= f.maxLength) text += f.text.substr(static_cast<std::size_t>(stop - 1));
  text.resize(static_cast<std::size_t>(f.maxLength), ' ');
  f.text = text;
  f.anchor = start;
  f.selectionEnd = std::min(start + static_cast<int>(clip.size()), f.maxLength + 1);
}

}  // namespace speech::line_editor

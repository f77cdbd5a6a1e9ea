// Asking for a file name: typed at the cursor, or picked from the list of
// a folder's files when the name holds a wildcard or typing ended on a key
// other than Enter.
#include <string>

#include "console/console.h"
#include "files/chooser.h"
#include "files/file_list.h"
#include "files/list_window.h"
#include "host/cp1252.h"
#include "host/paths.h"
#include "host/text_file.h"
#include "line_editor/line_editor.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace files {
namespace {

using namespace host::literals;

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// A host folder as the system holds its names (Windows-1252 when it fits).
std::string SystemFolder(const std::string& hostPath) {
  if (host::IsValidUtf8(hostPath) && host::Utf8FitsCp1252(hostPath)) return host::Utf8ToCp1252(hostPath);
  return hostPath;
}

bool ChangeFolder(std::string_view systemName) {
  return host::SetCurrentFolder(host::TextFileHostPath(systemName));
}

constexpr std::string_view kNoMatchText = "nenhum arquivo com esse nome";

// The list of the current folder, said: how many names it holds, and
// that no file matches when none does. The index starts on the first file.
void Relist(std::string_view mask, bool hidden, int& index, int& files) {
  detail::ChooserState& s = detail::State();
  Choices choices = ListChoices(mask, hidden);
  s.list = std::move(choices.list);
  files = choices.files;
  index = static_cast<int>(s.list.size()) - files;
  if (index >= static_cast<int>(s.list.size())) index = 0;
}

void SayCount(int files) {
  const int count = static_cast<int>(detail::State().list.size());
  if (files == 0) speech::SayPrompt(kNoMatchPrompt, kNoMatchText);
  if (count == 0) return;
  if (count == 1) {
    speech::SayPrompt(kOneNamePrompt, "um nome na lista");
    return;
  }
  speech::SpeakText(std::to_string(count));
  speech::SayPrompt(kNamesPrompt, "nomes na lista");
}

}  // namespace

std::string BrowseFiles(int left, int top, int right, int bottom, std::string_view pattern) {
  const std::string remembered = host::CurrentFolder();
  std::size_t cut = pattern.find_last_of("\\/:");
  const std::string folder(cut == std::string_view::npos ? std::string_view() : pattern.substr(0, cut + 1));
  const std::string mask(pattern.substr(folder.size()));
  if (!folder.empty() && !ChangeFolder(folder)) return {};

  detail::ChooserState& s = detail::State();
  bool hidden = false;
  int index = 0, files = 0;
  Relist(mask, hidden, index, files);
  if (s.list.empty()) {
    SayCount(files);
    host::SetCurrentFolder(remembered);
    return std::string(kNoMatchAnswer);
  }
  // The list stays on the screen: it ends on the last row at the latest,
  // and then leaves the last cell of the screen alone.
  if (bottom > console::ScreenRows) bottom = console::ScreenRows;
  if (top > bottom) top = bottom;
  if (right == 80 && bottom == 25) right = 79;
  detail::SetWindow(left, top, right, bottom);
  detail::SaveScreenArea();
  SayCount(files);
  for (;;) {
    index = ChooseFromList(index);
    std::string enter;
    // The entry the list stood on, for "." and Backspace.
    const int at = s.current;
    const bool atEntry = at >= 0 && at < static_cast<int>(s.list.size());
    const std::string current = atEntry ? s.list[static_cast<std::size_t>(at)].longName : std::string();
    if (index == kShowHidden) {
      hidden = !hidden;
      speech::SayPrompt(hidden ? kHiddenShownPrompt : kHiddenLeftPrompt,
                        hidden ? "arquivos ocultos à vista"_w : "arquivos ocultos escondidos");
    } else if (index == kFolderUp) {
      enter = "..";
    } else if (index >= 0 && s.list[static_cast<std::size_t>(index)].isFolder) {
      enter = s.list[static_cast<std::size_t>(index)].longName;
    } else {
      break;
    }
    if (!enter.empty() && !ChangeFolder(enter)) {  // a folder that may not be entered
      speech::ErrorBeep();
      index = atEntry ? at : 0;
      continue;
    }
    const bool toggled = index == kShowHidden;
    Relist(mask, hidden, index, files);
    if (s.list.empty()) {  // only at the root, with nothing in it
      ChangeFolder("..");
      Relist(mask, hidden, index, files);
    }
    // Shown or hidden names: the entry stays under the cursor when it is
    // still listed.
    for (int i = 0; toggled && i < static_cast<int>(s.list.size()); ++i)
      if (s.list[static_cast<std::size_t>(i)].longName == current) index = i;
    detail::RestoreScreenArea();
    detail::SetWindow(left, top, right, bottom);
    SayCount(files);
  }
  const std::string listFolder = host::CurrentFolder();

  std::string result;
  if (index == -2) {
    result = kTabAnswer;
  } else if (index >= 0) {
    result = s.list[static_cast<std::size_t>(index)].longName;
    if (listFolder != remembered) {
      const std::string shown = SystemFolder(listFolder);
      result = shown + (shown.empty() || IsSeparator(shown.back()) ? "" : "/") + result;
    }
  }
  s.list.clear();
  detail::RestoreScreenArea();
  host::SetCurrentFolder(remembered);
  return result;
}

std::string AskFileName(int rows) {
  for (;;) {
    std::string text;
    const std::uint8_t key = speech::EditLineToEdge(text, console::CursorColumn(), console::CursorRow(), 255, true);
    if (key == speech::kEditEsc) return {};
    if (key == speech::kEditEnter && text.empty()) return {};
    // A name typed and ended with Enter is a Linux name, used exactly:
    // blanks at its end, "\" and "c:" are characters of the name.
    if (key == speech::kEditEnter && text.find('*') == std::string::npos && !host::FolderExists(host::TextFileHostPath(text)))
      return text;
    text = Trim(text);
    const bool isFolder = !text.empty() && host::FolderExists(host::TextFileHostPath(text));
    if (isFolder && !IsSeparator(text.back()) && text.back() != ':') {
      // A Linux path keeps its own separator.
      text += text.find('/') != std::string::npos && text.find('\\') == std::string::npos ? "/" : "\\";
    }
    const std::size_t cut = text.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
    if (text.empty()) text = "*.*";
    // A folder's name is entered, never opened as a new file.
    if (key != speech::kEditEnter || isFolder || text.find('*') != std::string::npos)
      text = BrowseFiles(console::CursorColumn(), console::CursorRow(), 80, console::CursorRow() + rows - 1, text);
    if (text == kTabAnswer) {
      speech::Click();
      speech::Click();
      continue;
    }
    if (text == kNoMatchAnswer) continue;  // said already; the name is typed again
    if (text.find_first_of("\\/:") != std::string::npos) return text;
    return folder + text;
  }
}

}  // namespace files

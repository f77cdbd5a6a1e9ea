// Start-up: speech, the banner, the file name, and reading the file.
#include <string>

#include "console/console.h"
#include "editor/editor_state.h"
#include "editor/messages.h"
#include "editor/program.h"
#include "files/chooser.h"
#include "host/oem.h"
#include "host/text_file.h"
#include "host/window.h"
#include "speech/speech_core.h"
#include "speech/text_speaking.h"

namespace editor {
namespace {

std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

bool IsOemSwitch(std::string_view p) { return speech::UpperCaseText(p) == "/D"; }

}  // namespace

EditorState& State() {
  static EditorState state;
  return state;
}

void ResetState() { State() = EditorState(); }

void SetEditorTitle(std::string_view name) {
  host::SetWindowTitle("Quiled Editor " + std::string(name));
}

std::string ConvertOemLine(std::string_view text) { return host::OemToChar(text); }

FileArguments ParseFileArguments(const std::vector<std::string>& params) {
  FileArguments out;
  bool named = false;
  for (const std::string& raw : params) {
    const std::string p = Trim(raw);
    if (IsOemSwitch(p)) {
      out.oem = true;
    } else if (!named) {
      out.name = p;
      named = true;
    }
  }
  return out;
}

void ReadDocument() {
  EditorState& s = State();
  s.lines.assign(1, std::string());
  s.current = 1;
  s.searchText = kNoSearchYet;
  s.loadedName = s.fileName;
  s.origins.assign(1, LineOrigin());
  s.unloaded.clear();
  s.savedBytes.clear();
  s.savedName = s.fileName;
  // A new file has LF line ends, in UTF-8, or in code page 437 with "/D".
  s.format = TextFormat();
  s.format.encoding = s.oem ? FileEncoding::kOem : FileEncoding::kUtf8;
  s.format.noLines = true;

  const auto bytes = host::ReadTextFile(s.fileName);
  if (!bytes) {
    SayMessage("MEARQNOV", 1);
    SayMessage("MEAPTF9", -1);
    return;
  }
  DocumentText doc = SplitText(*bytes, s.oem);
  s.lines = std::move(doc.lines);
  s.origins = std::move(doc.origins);
  s.format = doc.format;
  s.unloaded = std::move(doc.unloaded);
  s.savedBytes = *bytes;
  if (doc.overflow) {
    SayMessage("MESEMMEM", 1);
    SayMessage("METENTER", 1);
  }
}

void LoadDocument(const std::vector<std::string>& params) {
  EditorState& s = State();
  console::ClearScreen();
  SetEditorTitle("");
  s.programFolder = speech::ReadConfigValue("QUILED", "DIRQUILED");
  if (s.programFolder.empty()) s.programFolder = "c:\\kopavi\\som\\quiled";
  speech::SpeechStartup(0, s.programFolder);
  SayMessage("METITULO", 1);

  const FileArguments args = ParseFileArguments(params);
  s.oem = args.oem;
  s.fileName = args.name;
  if (s.fileName.empty()) {
    while (console::KeyPressed()) console::ReadKeyCode();
    SayMessage("MENOMARQ", 1);
    s.fileName = files::AskFileName(15);
    if (s.fileName.empty()) {
      SayMessage("MECANC", 1);
      speech::SpeechShutdown();
      console::CloseConsoleAndExit();
    }
  }
  SetEditorTitle(s.fileName);
  ReadDocument();
}

}  // namespace editor

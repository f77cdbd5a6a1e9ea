// Start-up: speech, the banner, the file name, and reading the file.
#include <cstdio>
#include <string>

#include "console/console.h"
#include "editor/editor_state.h"
#include "editor/messages.h"
#include "editor/program.h"
#include "files/chooser.h"
#include "host/document_names.h"
#include "host/module_state.h"
#include "host/oem.h"
#include "host/safe_save.h"
#include "host/text_file.h"
#include "host/window.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace editor {
namespace {

std::string Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  // This search cannot fail, as the one above has already found a character to keep. For "  /D " a
  // is 2 and b is 3, so b - a + 1 takes the two characters "/D".
  const std::size_t b = s.find_last_not_of(" \t");
  return std::string(s.substr(a, b - a + 1));
}

bool IsOemSwitch(std::string_view p) { return speech::UpperCaseText(p) == "/D"; }

}  // namespace


// The one state that loading, saving, painting and undo share. It is built on the first call, so
// it can be used whatever order the files' static objects are set up in.
EditorState& State() {
  static EditorState state;
  return state;
}

// Assigns over the existing object instead of replacing it, so references taken from State() stay
// valid and see the fresh values.
void ResetState() { State() = EditorState(); }
namespace {
// The constant exists for its initializer, which registers the reset before main runs; nothing
// reads its value.
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetState);
}  // namespace

void SetEditorTitle(std::string_view name) {
  host::SetWindowTitle("Quiled Editor " + std::string(name));
}

std::string ConvertOemLine(std::string_view text) { return host::OemToChar(text); }

// The switch counts at any position, and names after the first are ignored: {"/d", "a.txt",
// "b.txt"} gives the name "a.txt" with oem set.
FileArguments ParseFileArguments(const std::vector<std::string>& params) {
  FileArguments out;
  bool named = false;
  for (const std::string& raw : params) {
    const std::string p = Trim(raw);
    if (IsOemSwitch(p)) {
      out.oem = true;
    } else if (!named) {
      // A Linux name is used exactly, blanks and all; only a parameter
      // that is nothing but blanks names no file.
      out.name = p.empty() ? p : raw;
      // Set even when the name came out empty, so a blank first parameter uses up the place of the
      // name: {" ", "a.txt"} leaves it empty, and LoadDocument then asks for one.
      named = true;
    }
  }
  return out;
}

namespace {

// Reads the document's file. One that exists but cannot be read is said,
// with the reason on standard error, and is never written over. An
// emergency copy left by an earlier run is said as well.
host::LoadedFile LoadDocumentFile() {
  EditorState& s = State();
  if (s.hostName.empty()) s.hostName = host::LinuxNameOf(s.fileName);
  // loadedHost tells DocumentBytes which file the unloaded text belongs to; stampHost tells
  // SaveDocument which file the stamp and the unreadable mark describe. Both must follow the name
  // actually read.
  s.loadedHost = s.stampHost = s.hostName;
  s.savedName = s.hostName;
  s.discarded = s.closeRequested = false;
  host::LoadedFile file = host::LoadFile(s.hostName);
  s.stamp = file.stamp;
  s.unreadable = file.status == host::LoadStatus::kUnreadable;
  if (s.unreadable) {
    std::fprintf(stderr, "quiled: não foi possível ler %s: %s\n", s.hostName.c_str(), file.reason.c_str());
    SayMessage("MENAOLER", 1);
    SayMessage("MEUSEF2", 1);
  }
  for (const std::string& copy : host::EmergencyCopiesOf(s.hostName)) {
    std::fprintf(stderr, "quiled: há uma cópia de emergência deste arquivo: %s\n", copy.c_str());
    SayMessage("MESALVO", 0);
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is shown.
    const std::string shown = host::DisplayNameOf(copy.substr(copy.rfind('/') + 1));
    console::WriteLine(shown);
    speech::SpeakText(shown);
  }
  return file;
}

}  // namespace

// Everything is first reset to a document of one empty line, so the early return for a missing or
// unreadable file leaves a state the editor can work on. Lines and origins are always set
// together, one origin for each line.
void ReadDocument() {
  EditorState& s = State();
  s.lines.assign(1, std::string());
  s.current = 1;
  s.searchText = kNoSearchYet;
  s.loadedName = s.fileName;
  s.origins.assign(1, LineOrigin());
  s.unloaded.clear();
  s.savedBytes.clear();
  // A new file has LF line ends, in UTF-8, or in code page 437 with "/D".
  s.format = TextFormat();
  s.format.encoding = s.oem ? FileEncoding::kOem : FileEncoding::kUtf8;
  s.format.noLines = true;

  const host::LoadedFile file = LoadDocumentFile();
  // An unreadable file needs no message here, since LoadDocumentFile has already given it.
  if (file.status != host::LoadStatus::kLoaded) {
    if (file.status == host::LoadStatus::kMissing) {
      SayMessage("MEARQNOV", 1);
      SayMessage("MEAPTF9", -1);
    }
    return;
  }
  DocumentText doc = SplitText(file.bytes, s.oem);
  s.lines = std::move(doc.lines);
  s.origins = std::move(doc.origins);
  s.format = doc.format;
  s.unloaded = std::move(doc.unloaded);
  // HasUnsavedChanges compares what a save would write with these bytes, so they are kept exactly
  // as read.
  s.savedBytes = file.bytes;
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
  // Speech must start before the first SayMessage, and it needs the program folder, hence the
  // folder is settled above.
  speech::SpeechStartup(0, s.programFolder);
  s.indentSpeech = ParseIndentSpeech(speech::ReadConfigValue("QUILED", "RECUO"));
  s.searchMatch = speech::UpperCaseText(speech::ReadConfigValue("QUILED", "BUSCA")) == "AMPLA"
                      ? SearchMatch::kLoose
                      : SearchMatch::kExact;
  SayMessage("METITULO", 1);

  const FileArguments args = ParseFileArguments(params);
  s.oem = args.oem;
  std::string name = args.name;  // a Linux name
  // Keys typed before the question are thrown away so that they do not answer it.
  if (name.empty()) {
    while (console::KeyPressed()) console::ReadKeyCode();
    SayMessage("MENOMARQ", 1);
    const std::string answer = files::AskFileName(15);
    if (answer.empty()) {
      SayMessage("MECANC", 1);
      speech::SpeechShutdown();
      console::CloseConsoleAndExit();
    }
    name = host::LinuxNameOf(answer);
  }
  // hostName is the path used on disk, fileName the form shown to the user. Both must be set
  // before ReadDocument, which loads from the first and remembers the second.
  s.hostName = host::DocumentPath(name);
  s.fileName = host::DisplayNameOf(name);
  SetEditorTitle(s.fileName);
  ReadDocument();
}

}  // namespace editor

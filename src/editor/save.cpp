// Saving the document. The file on disk is replaced only by a complete new
// copy (or written in place after a copy of it was made), so a failed save
// leaves it as it was; a file that could not be read, or that another
// program changed since, is not written over without the user's word.
#include <cstdio>

#include "console/console.h"
#include "console/key_codes.h"
#include "editor/editor_state.h"
#include "editor/messages.h"
#include "editor/program.h"
#include "host/document_names.h"
#include "host/safe_save.h"
#include "speech_core/speech_core.h"

namespace editor {
namespace {

// Two names of one file: the same name, or the same file on disk.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  const host::FileStamp x = host::StampOf(a), y = host::StampOf(b);
  return x.exists && y.exists && x.device == y.device && x.inode == y.inode;
}

void SayFailure(const std::string& reason) {
  std::fprintf(stderr, "quiled: não foi possível gravar %s: %s\n", State().hostName.c_str(), reason.c_str());
  console::ClearScreen();
  SayMessage("MEERRGRV", 1);
  SayMessage("MEUSEF2", 1);
  speech::WaitWhileBusy();
}

// "Gravar assim mesmo?" answered on its line; only S or s says yes.
bool OverwriteConfirmed() {
  console::ClearScreen();
  SayMessage("MEARQALT", 0);
  const std::uint8_t key = speech::ReadKeyWithEcho();
  if (key == console::kKeyExtended) console::ReadKeyCode();  // an extended key is not an answer
  const char ch = static_cast<char>(key);
  console::WriteChars(&ch, 1);
  console::WriteLine();
  return key == 'S' || key == 's';
}

}  // namespace

std::string DocumentBytes() {
  const EditorState& s = State();
  // Text of the file that was never loaded (past the 5000 lines, or after a
  // Ctrl+Z) goes back after the held lines when it is saved under its own
  // name: nothing the user did not delete is lost.
  const bool ownFile = !s.unloaded.empty() && SameFile(s.hostName, s.loadedHost);
  return JoinText(s.lines, s.origins, s.format, ownFile ? std::string_view(s.unloaded) : std::string_view());
}

bool HasUnsavedChanges() {
  const EditorState& s = State();
  return s.hostName != s.savedName || DocumentBytes() != s.savedBytes;
}

bool SaveDocument() {
  EditorState& s = State();
  if (s.hostName.empty()) s.hostName = host::LinuxNameOf(s.fileName);
  const bool known = SameFile(s.hostName, s.stampHost);
  if (known && s.unreadable) {
    SayFailure("o arquivo existe mas não pôde ser lido, e não é gravado por cima");
    return false;
  }
  const std::string bytes = DocumentBytes();
  host::SaveResult r = host::SaveFile(s.hostName, bytes, known ? &s.stamp : nullptr);
  if (r.status == host::SaveStatus::kChangedOnDisk) {
    std::fprintf(stderr, "quiled: %s: %s\n", s.hostName.c_str(), r.reason.c_str());
    if (!OverwriteConfirmed()) {
      SayMessage("MECANC", 1);
      return false;
    }
    r = host::SaveFile(s.hostName, bytes, nullptr);
  }
  if (r.status != host::SaveStatus::kSaved) {
    if (r.restored && known) s.stamp = r.stamp;  // the file holds what was read, under a new time
    SayFailure(r.reason);
    return false;
  }
  s.stamp = r.stamp;
  s.stampHost = s.hostName;
  s.unreadable = false;
  s.savedBytes = bytes;
  s.savedName = s.hostName;
  console::ClearScreen();
  SayMessage("MEARQGRV", 1);
  return true;
}

}  // namespace editor

// The program's run: start-up, the command loop, the save question, the end.
#include "editor/program.h"

#include <cstdlib>

#include "console/console.h"
#include "console/key_codes.h"
#include "editor/editor_state.h"
#include "editor/messages.h"
#include "host/host.h"
#include "host/signals.h"
#include "line_editor/line_editor.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace editor {

void FinishProgram() {
  speech::PlayPrompt("MEOK");
  speech::WaitWhileBusy();
  speech::SpeechShutdown();
  console::PauseMs(500);
  console::CloseConsoleAndExit();
}

namespace {

// Speech that cannot start ends the program: the user reads why and
// presses Enter, and the exit status says so. Ctrl+F4 to a voice whose
// database is missing ends it the same way.
void EndWhenSpeechCannotStart(const speech::StartupFailure& failure) {
  speech::ShowStartupFailure(failure);
  console::SetExitCode(1);
  console::CloseConsoleAndExit();
}

// Ctrl+Break, a signal, or a key script that ended while a key is awaited:
// the program ends at once, and every exit handler (the emergency copy of
// the edits among them) runs.
[[noreturn]] void EndAtOnce(int exitCode) { std::exit(exitCode); }

}  // namespace

void RunProgram(const std::vector<std::string>& params) {
  console::SetQuitHandler(EndAtOnce);
  speech::SetStartupFailureHandler(EndWhenSpeechCannotStart);
  host::CatchEndSignals();
  LoadDocument(params);
  // From here on every way out keeps the edits; registered last, so that it
  // runs before the console and the host shut down.
  console::SetCloseRequestHandler(RequestClose);
  std::atexit(KeepUnsavedEdits);
  host::SetDisplayLostHandler(KeepUnsavedEdits);
  for (;;) {
    speech::SetReplaceOnFirstKey(false);
    CommandLoop();
    EditorState& s = State();
    if (s.closeRequested) {
      s.closeRequested = false;
      while (console::KeyPressed()) console::ReadKeyCode();  // what the close queued
    }
    if (!HasUnsavedChanges()) break;  // nothing to save: no question
    SayMessage("MEQUERGV", 0);
    std::uint8_t key = speech::ReadKeyWithEcho();
    if (key == console::kKeyExtended) console::ReadKeyCode();  // an extended key is not an answer
    const char ch = static_cast<char>(key);
    console::WriteChars(&ch, 1);
    console::WriteLine();
    if (key == 'N' || key == 'n') {
      s.discarded = true;
      break;
    }
    if (SaveDocument()) break;
  }
  FinishProgram();
}

}  // namespace editor

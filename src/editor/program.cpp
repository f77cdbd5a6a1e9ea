// The program's run: start-up, the command loop, the save question, the end.
#include "editor/program.h"

#include "console/console.h"
#include "editor/editor_state.h"
#include "editor/messages.h"
#include "speech/line_editor.h"
#include "speech/speech_core.h"
#include "speech/text_speaking.h"

namespace editor {

void FinishProgram() {
  speech::PlayPrompt("MEOK");
  speech::WaitWhileBusy();
  speech::SpeechShutdown();
  console::PauseMs(500);
  console::CloseConsoleAndExit();
}

void RunProgram(const std::vector<std::string>& params) {
  LoadDocument(params);
  for (;;) {
    speech::SetReplaceOnFirstKey(false);
    CommandLoop();
    if (State().oem && !HasUnsavedChanges()) break;
    SayMessage("MEQUERGV", 0);
    std::uint8_t key = speech::ReadKeyWithEcho();
    if (key == 0) console::ReadKeyCode();  // an extended key is not an answer
    const char ch = static_cast<char>(key);
    console::WriteChars(&ch, 1);
    console::WriteLine();
    if (key == 'N' || key == 'n') break;
    if (SaveDocument()) break;
  }
  FinishProgram();
}

}  // namespace editor

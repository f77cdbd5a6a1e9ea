// The editor's message catalogue: every message has a key; SayMessage
// writes its text and says it, by the recording named after the key when
// the program folder has one, else by speaking the text.
#pragma once

#include <string>
#include <string_view>

namespace editor {

// The text of a key (Windows-1252), or "--> Mensagem inválida: " + key.
std::string MessageText(std::string_view key);

// Line ends 0 or more: write the text at the cursor, then end the line that
// many times. Negative: nothing is written, the message is only heard.
void SayMessage(std::string_view key, int lineEnds);

}  // namespace editor

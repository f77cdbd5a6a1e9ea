// OpenWord and PlayTouchTones: the line editor's F12 and Ctrl+\.
#include "launcher/launcher.h"

#include "audio/wave_player.h"
#include "console/console.h"
#include "host/cp1252.h"
#include "host/cp1252_letters.h"
#include "host/launch.h"
#include "host/paths.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace speech {
namespace {

using namespace host::literals;

constexpr std::string_view kNothingOpenedText = "Não foi possível abrir"_w;

bool StartsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// A path in the folder, with one backslash between them.
std::string InFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (path.empty() || (path.back() != '\\' && path.back() != '/')) path += '\\';
  path += name;
  return path;
}

}  // namespace

LaunchPlan PlanOpenWord(std::string_view word) {
  word = word.substr(0, 255);
  LaunchPlan plan;
  plan.folder = host::CurrentFolder();
  plan.parameters = std::string(word);
  if (StartsWith(word, "http://") || StartsWith(word, "https://") || StartsWith(word, "www.")) {
    plan.program = ReadConfigValue("ZELTRA", "PROG.HTM");
    if (plan.program.empty()) {
      // The desktop's browser needs the scheme that "www." leaves out.
      plan.program = StartsWith(word, "www.") ? "http://" + std::string(word) : std::string(word);
      plan.parameters.clear();
      plan.address = true;
    }
    return plan;
  }
  // A word without a "." has no extension: it is a document, never a
  // program looked up by name (so the word "exemplo" is not taken for EXE).
  const std::size_t dot = word.find('.');
  const std::string extension =
      dot == std::string_view::npos ? std::string() : UpperCaseText(word.substr(dot + 1, 3));
  if (extension == "EXE" || extension == "COM") {
    const bool absolute = StartsWith(word, "\\") ||
                          (word.size() >= 2 && word[1] == ':' && host::IsAsciiLetter(word[0]));
    plan.program = absolute ? std::string(word) : InFolder(plan.folder, word);
    plan.parameters.clear();
    return plan;
  }
  if (!extension.empty()) plan.program = ReadConfigValue("ZELTRA", "PROG." + extension);
  if (plan.program.empty()) {
    plan.program = std::string(word);
    plan.parameters.clear();
    plan.document = true;
  } else if (StartsWith(word, "-") || StartsWith(word, "+")) {
    // "-x.txt" would be an option to most programs, "+q.txt" a command to vi.
    plan.parameters = "./" + plan.parameters;
  }
  return plan;
}

void OpenWord(std::string_view word) {
  const LaunchPlan plan = PlanOpenWord(word);
  WaitWhileBusy();
  bool opened;
  if (plan.address)
    opened = host::OpenAddress(plan.program, plan.folder);
  else if (plan.document)
    opened = host::OpenDocument(plan.program, plan.folder);
  else
    opened = host::ShellOpen(plan.program, plan.parameters, plan.folder);
  if (!opened) SayPrompt(kNothingOpenedPrompt, kNothingOpenedText);
  WaitWhileBusy();
}

void PlayTouchTones(std::string_view text) {
  const bool fast = audio::FastRate();
  audio::SetFastRate(false);  // tones keep their own pitch and length
  for (const char c : UpperCaseText(text)) {
    if (console::KeyPressed()) break;
    if ((c >= '0' && c <= '9') || c == '#' || c == '*') {
      const char key = c == '*' ? 'X' : c;
      audio::WavePlayFile(LettersFolder() + "dtmf_" + key + ".wav");
      WaitWhileBusy();
      console::PauseMs(100);
    } else if (c == ',') {
      console::PauseMs(1000);
    }
  }
  audio::SetFastRate(fast);
}

}  // namespace speech

// zeltra-keyecho: each key typed in the console window is spoken and its
// KeyCode bytes shown, on the console and one per line on standard output,
// until Esc.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console.h"
#include "host/cp1252.h"
#include "host/host.h"
#include "host/window.h"
#include "speech_core/speech_core.h"

namespace {

using namespace host::literals;

int Usage() {
  std::fprintf(stderr,
               "usage: zeltra-keyecho [--headless --keys FILE] [--sound-log FILE] "
               "[--screen-log FILE]\n");
  return 2;
}

void Show(int code) {
  console::WriteLine(std::to_string(code));
  std::printf("%d\n", code);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  host::HostOptions options;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) return false;
      out = argv[++i];
      return true;
    };
    if (a == "--headless") headless = true;
    else if (a == "--keys" && value(options.keyScript)) continue;
    else if (a == "--sound-log" && value(options.soundLog)) continue;
    else if (a == "--screen-log" && value(options.screenLog)) continue;
    else return Usage();
  }
  if (!options.keyScript.empty()) headless = true;
  if (!headless && !host::HasDisplay()) {
    std::fprintf(stderr, "zeltra-keyecho: no display; use --headless --keys FILE\n");
    return 2;
  }
  options.window = headless ? host::WindowBackend::kHeadless : host::WindowBackend::kSdl;
  options.audio = headless ? host::AudioBackend::kInstant : host::AudioBackend::kSdl;
  if (!host::InitHost(options)) return 1;
  // Ctrl+Break and the quit message end the program at once.
  console::SetQuitHandler([](int exitCode) { std::exit(exitCode); });

  speech::SetSoundFolders("");
  console::ClearScreen();
  host::SetWindowTitle("Eco de teclas"_w);
  console::WriteLine("Eco de teclas: cada tecla é falada e seu código mostrado. Esc termina."_w);
  for (;;) {
    const std::uint8_t code = speech::ReadKeyWithEcho();
    Show(code);
    // An extended key's second byte is a scan code, not a character to say.
    if (code == 0) Show(console::ReadKeyCode());
    else if (code == 27) break;
  }
  console::CloseConsoleAndExit();
}

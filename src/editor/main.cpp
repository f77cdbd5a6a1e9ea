// quiled: the talking line editor.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/command_line.h"
#include "editor/program.h"
#include "host/cp1252.h"
#include "host/files.h"
#include "host/host.h"
#include "host/window.h"

#ifndef QUILED_VERSION
// Stands in when the build defines no version. It must stay a string literal, because the version
// line prints it through %s.
#define QUILED_VERSION "0"
#endif

int main(int argc, char** argv) {
  const editor::CommandLine cl = editor::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  // A command-line error is tested before help and version, so it wins over both: the usage text
  // then goes to standard error with status 2, while help that was asked for goes to standard
  // output with status 0.
  if (!cl.error.empty()) {
    std::fprintf(stderr, "quiled: %s\n%s", cl.error.c_str(), editor::UsageText());
    return 2;
  }
  if (cl.help) {
    std::fputs(editor::UsageText(), stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("quiled %s\n", QUILED_VERSION);
    return 0;
  }
  // Without a display the editor runs in the terminal it was started from.
  const bool terminal = !cl.headless && (cl.tty || !host::HasDisplay());
  if (terminal && !host::HasTerminal()) {
    std::fputs("quiled: nenhuma tela gráfica nem terminal encontrados.\n"
               "Rode o quiled numa sessão gráfica ou num terminal, ou sem janela com: "
               "quiled --headless --keys ROTEIRO [ARQUIVO]\n",
               stderr);
    return 1;
  }
  host::HostOptions options;
  // Headless wins over a request for the terminal, because `terminal` is false whenever
  // cl.headless is set. The audio choice looks at headless alone, so a terminal session still
  // plays through SDL.
  options.window = cl.headless ? host::WindowBackend::kHeadless
                   : terminal  ? host::WindowBackend::kTerminal
                               : host::WindowBackend::kSdl;
  options.audio = cl.headless ? host::AudioBackend::kInstant : host::AudioBackend::kSdl;
  options.keyScript = cl.keys;
  options.soundLog = cl.soundLog;
  options.screenLog = cl.screenLog;
  options.verbose = cl.verbose;
  if (!host::InitHost(options)) return 1;
  // The clipboard is filled after InitHost and before RunProgram, which never returns. The file is
  // taken as UTF-8 and converted, since the editor works in Windows-1252.
  if (!cl.clipboard.empty()) {
    const auto text = host::ReadWholeFile(cl.clipboard);
    if (!text) {
      std::fprintf(stderr, "quiled: não foi possível ler %s\n", cl.clipboard.c_str());
      return 1;
    }
    host::SetClipboardText(host::Utf8ToCp1252(*text));
  }
  editor::RunProgram(cl.params);
}

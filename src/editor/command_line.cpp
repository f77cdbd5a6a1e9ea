// Reading the command line.
#include "editor/command_line.h"

namespace editor {

// Turns the argument list into a CommandLine in one pass from left to right: words beginning with
// two dashes set options, and the rest, "/D" included, go to params in order. The first mistake
// ends the pass with its text in error, leaving the fields filled only up to that point.
const char* UsageText() {
  return "Uso: quiled [opções] [ARQUIVO] [/D]\n"
         "Editor de linhas falado.\n"
         "\n"
         "  ARQUIVO            o arquivo a editar; sem ele, o nome é pedido\n"
         "  /D                 o arquivo está na página de código OEM (437)\n"
         "  --headless         sem janela nem som (testes e automação)\n"
         "  --tty              no terminal, mesmo havendo tela gráfica\n"
         "  --keys ARQ         teclas lidas de um roteiro (UTF-8)\n"
         "  --sound-log ARQ    registra cada som numa linha\n"
         "  --screen-log ARQ   grava a tela ao terminar\n"
         "  --clipboard ARQ    a área de transferência começa com este texto\n"
         "  --verbose          diz o que o dispositivo de som deu\n"
         "  --help             mostra esta ajuda\n"
         "  --version          mostra a versão\n";
}

CommandLine ParseCommandLine(const std::vector<std::string>& args) {
  CommandLine out;
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (options && a == "--") { options = false; continue; }
    // One dash does not make an option, so "-x" is a parameter. After a bare "--" so is
    // everything: "-- --help" gives the parameter "--help".
    if (!options || a.size() < 3 || a.compare(0, 2, "--") != 0) {
      // A file name is a Linux name: its bytes are kept as they are.
      out.params.push_back(a);
      continue;
    }
    const std::size_t eq = a.find('=');
    // Without "=", eq is npos and the name is the whole word. The first "=" splits: "--keys=a=b"
    // gives "a=b".
    const std::string name = a.substr(0, eq);
    std::string* value = name == "--keys" ? &out.keys
                         : name == "--sound-log" ? &out.soundLog
                         : name == "--screen-log" ? &out.screenLog
                         : name == "--clipboard"  ? &out.clipboard
                                                   : nullptr;
    if (value) {
      // The next word is taken whatever it looks like, so "--keys --tty" names a file "--tty"; the
      // ++i keeps it from being parsed again.
      if (eq != std::string::npos) *value = a.substr(eq + 1);
      else if (i + 1 < args.size()) *value = args[++i];
      if (value->empty()) out.error = name + " precisa de um nome de arquivo";
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--tty") {
      out.tty = true;
    } else if (a == "--verbose") {
      out.verbose = true;
    } else if (a == "--help") {
      out.help = true;
    } else if (a == "--version") {
      out.version = true;
    } else {
      // Flags are compared as whole words, so "--tty=1" ends here too.
      out.error = "opção desconhecida: " + a;
    }
    if (!out.error.empty()) break;
  }
  return out;
}

}  // namespace editor

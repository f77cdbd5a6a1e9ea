// The catalogue's table and SayMessage.
#include "editor/messages.h"

#include "console/console.h"
#include "host/braille.h"
#include "host/cp1252.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace editor {
namespace {

using namespace host::literals;

// One row of the catalogue. Both members are views of constant characters, so the table is built
// at compile time and owns no memory; a text put together at run time cannot go in here.
struct Message {
  // The same key also names the recording SayMessage looks for, so renaming it here cuts the
  // message off from its recording as well as from its callers.
  std::string_view key;
  std::string_view text;
};

// Questions end in a blank and are written without a line end, so that the
// answer follows on the same line.
constexpr Message kMessages[] = {
    {"METITULO", "Quiled Editor"_w},
    {"MENOMARQ", "Informe o nome do arquivo "_w},
    {"MECANC", "Cancelado"_w},
    {"MEARQNOV", "Arquivo novo"_w},
    {"MESEMMEM", "Memória esgotada"_w},
    {"MEERRGRV", "Erro de gravacao"_w},
    {"MEUSEF2", "Use control F2 para trocar o nome"_w},
    {"MEARQGRV", "Arquivo gravado"_w},
    {"MECNFORD", "Aperte S para confirmar ordenação"_w},
    {"METXTBUS", "Informe o texto buscado "_w},
    {"MEAJU01", "As principais opções deste programa são"_w},
    {"MEAJU02", "ENTER insere linha"_w},
    {"MEAJU03", "F1  fala palavra"_w},
    {"MEAJU04", "F2  grava"_w},
    {"MEAJU05", "F3  informa linha atual"_w},
    {"MEAJU06", "F4  controle da soletragem"_w},
    {"MEAJU07", "F5  busca trecho"_w},
    {"MEAJU08", "F6  ordena arquivo"_w},
    {"MEAJU09", "F7  remove linha atual"_w},
    {"MEAJU10", "F8  Informa hora"_w},
    {"MEAJU11", "F9  ajuda"_w},
    {"MEAJU12", "ESC termina"_w},
    {"MEAJU13", "Ctrl+ENTER  insere linha antes da atual"_w},
    {"MEAJU14", "SETAS  linha anterior e seguinte; PGUP e PGDN  20 linhas"_w},
    {"MEAJU15", "Ctrl+PGUP, Ctrl+PGDN  primeira e última linha"_w},
    {"MEAJU16", "Ctrl+F1  fala a linha inteira"_w},
    {"MEAJU17", "Ctrl+F2  troca o nome do arquivo"_w},
    {"MEAJU18", "Ctrl+F4  velocidade da voz, de 1 a 5"_w},
    {"MEAJU19", "Ctrl+F5  busca de novo"_w},
    {"MEAJU20", "Ctrl+F8  informa a data"_w},
    {"MEAJU21", "F12  abre a palavra: endereço, programa ou documento"_w},
    {"MEAJU22", "Ctrl+\\  toca os números da linha como num telefone"_w},
    {"MEAJU23", "Ctrl+SETAS  palavra anterior e seguinte; Ctrl+BACKSPACE  apaga a palavra"_w},
    {"MEAJU24", "Shift+SETAS  selecionam; Ctrl+C  copia; Ctrl+V  cola"_w},
    {"MEAJU25", "Ctrl+Y  apaga a linha; Ctrl+D  até o fim; Ctrl+S  até o início"_w},
    {"MEAJU26", "Ctrl+U  desfaz as mudanças da linha; Ctrl+K  informa a coluna"_w},
    {"MEAJU27", "Ctrl+Alt+F9 ou Ctrl+Shift+Alt+F9  revisão da tela"_w},
    {"MEAJU28", "Ctrl+Alt+F11 ou Ctrl+Shift+Alt+F11  teclado Braille: liga, troca o modo"_w},
    {"MEAJU29", "Ctrl+Alt+F12 ou Ctrl+Shift+Alt+F12  desliga o teclado Braille"_w},
    {"MEAJU30", "Botão direito do mouse, mantido  lupa"_w},
    {"MEAJU31", "Ctrl+F3  lê até o fim"_w},
    {"MEAJU32", "Ctrl+Z  desfaz, Ctrl+Shift+Z refaz"_w},
    {"MEAJU33", "Shift+F4  eco de palavras"_w},
    {"MEAJU34", "Shift+F5  busca para trás"_w},
    {"MEAJU35", "F11  nível de pontuação"_w},
    {"MEAJU36", "Aqui: SETAS  releem uma linha; F9  lê tudo; ESC ou ENTER  sai"_w},
    {"METENTER", "Tecle Enter"_w},
    {"MECNFFIM", "Confirma fim (s/n) ? "_w},
    {"MEQUERGV", "Quer gravar o arquivo ? "_w},
    {"MEAPTF9", "Aperte F9 para ajuda"_w},
    {"MEESPERE", "Espere"_w},
    {"MEOK", "OK"_w},
    {"MENOVLIN", "Nova linha"_w},
    {"MELINHA", "Linha "_w},
    {"MENAOACH", "Não achou"_w},
    {"MELINREM", "Linha removida"_w},
    {"MELINCHE", "Linha cheia"_w},
    {"MEESPACO", "espaço"_w},
    {"MEESPACS", "espaços"_w},
    {"METAB", "tab"_w},
    {"METABS", "tabs"_w},
    {"MESEMREC", "sem recuo"_w},
    {"MEDE", "de"_w},
    {"MECOLUNA", "coluna"_w},
    {"MEINIDOC", "Início do documento"_w},
    {"MEFIMDOC", "Fim do documento"_w},
    {"MEDESFEI", "Desfeito:"_w},
    {"MEREFEI", "Refeito:"_w},
    {"MENADADS", "Nada a desfazer"_w},
    {"MENADARF", "Nada a refazer"_w},
    {"MELINALT", "linha alterada"_w},
    {"MEORDEN", "ordenação"_w},
    {"MECOLAG", "colagem"_w},
    // The file on disk: one that cannot be read, an emergency copy an
    // earlier run left, a file another program changed since it was read.
    {"MENAOLER", "O arquivo não pode ser lido"_w},
    {"MESALVO", "Há uma cópia de emergência: "_w},
    {"MEARQALT", "Arquivo alterado por outro programa. Gravar assim mesmo (s/n) ? "_w},
};

}  // namespace

// Searches the table from the top and returns a copy of the first match, so a second row with the
// same key would never be reached. It has no output of its own, which lets PaintScreen use it to
// put the F9 reminder on the status row in silence.
std::string MessageText(std::string_view key) {
  for (const Message& m : kMessages)
    if (m.key == key) return std::string(m.text);
  // An unknown key is no failure: the caller gets a text that can be shown and names the culprit,
  // so "MEXYZ" gives "--> Mensagem inválida: MEXYZ". A mistyped key is therefore noticed only when
  // its message comes up, not when the program is built.
  return std::string("--> Mensagem inválida: "_w) + std::string(key);
}

// Sends one message to Braille, then to the screen, then to the voice. It does not wait for the
// speech itself; a caller that needs the message heard to its end calls speech::WaitWhileBusy
// afterwards, as SayFailure does when a save fails.
void SayMessage(std::string_view key, int lineEnds) {
  const std::string text = MessageText(key);
  // Stands outside the test of lineEnds, so a message that is only heard, such as the ones Step
  // gives with -1, still reaches the Braille display.
  host::ShowMessageOnBraille(text);
  // Zero and negative differ: with 0 the text is written and the loop runs no times, leaving the
  // cursor right after the question for the answer; with 1 the next output starts on a new line;
  // with -1 the screen and the cursor stay untouched.
  if (lineEnds >= 0) {
    console::Write(text);
    for (int i = 0; i < lineEnds; ++i) console::WriteLine();
  }
  // The recording takes the place of the spoken text only, never of the written one. Changing a
  // text in the table therefore does not change what is heard while a recording for its key
  // exists. A key with neither row nor recording has its "Mensagem inválida" text spoken.
  if (speech::PromptExists(key))
    speech::PlayPrompt(key);
  else
    speech::SpeakText(text);
}

}  // namespace editor

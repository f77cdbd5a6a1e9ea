// The spoken names of the Windows-1252 bytes.
#include "mbrola_engine/character_names.h"

#include "host/cp1252.h"
#include "host/cp1252_letters.h"

namespace mbrola {
namespace {

using namespace host::literals;

// 32..126.
const std::string_view kAscii[95] = {
    "espaço"_w, "exclamação"_w, "aspas", "sustenido", "cifrão"_w, "porcento",
    "é comercial"_w, "apóstrofo"_w, "abre parênteses"_w, "fecha parênteses"_w, "asterisco",
    "mais", "vírgula"_w, "traço"_w, "ponto", "barra",
    "zéro"_w, "um", "dois", "três"_w, "quatro", "cinco", "seis", "séte"_w, "oito", "nóve"_w,
    "dois pontos", "ponto e vírgula"_w, "menor que", "igual", "maior que", "interrogação"_w,
    "arrôba"_w,
    "a", "bê"_w, " sê"_w, " dê"_w, "é"_w, "éfe"_w, "jê"_w, "agá"_w, "i", "jóta"_w, "cá"_w,
    "éle"_w, "ême"_w, "êne"_w, "ó"_w, "pê"_w, "quê"_w, "érre"_w, "ésse"_w, "tê"_w, "u",
    "vê"_w, "dábliu"_w, "xis", "ípsilon"_w, "zê"_w,
    "abre colchete", "barra invertida", "fecha colchete", "circunflexo", "sublinhado", "crase",
    "a", "bê"_w, " sê"_w, " dê"_w, "é"_w, "éfe"_w, "jê"_w, "agá"_w, "i", "jota", "cá"_w,
    "éle"_w, "ême"_w, "ene", "ó"_w, "pê"_w, "quê"_w, "érre"_w, "ésse"_w, "tê"_w, "u",
    "vê"_w, "dábliu"_w, "xis", "ípsilon"_w, "zê"_w,
    "abre chave", "barra vertical", "fecha chave", "til"};

// 161..220.
const std::string_view kHigh[60] = {
    "exclamação reversa"_w, "centavos de dólar"_w, "libras", "símbolo de moeda"_w, "iene",
    "barra interrompida", "parágrafo"_w, "trema", "copyright", "ordinal feminino",
    "Aspas esquerdas", "negação"_w, "hífen"_w, "Marca registrada", "mácron"_w, "grau",
    "mais ou menos", "elevado ao quadrado", "elevado ao cubo", "acento agudo", "mi", "pi",
    "ponto no meio", "cedilha", "expoente um", "ordinal masculino", "aspas direitas",
    "um quarto", "um meio", "três quartos"_w, "interrogação reversa"_w,
    "A grave", "A agudo", "A circunflexo", "A com til", "A com trema", "A bola", "A É"_w,
    "Cê cedilha"_w, "É grave"_w, "É agudo"_w, "É circunflexo"_w, "É com trema"_w, "I grave",
    "I agudo", "I circunflexo", "I com trema", "Dê cortado"_w, "N com til", "Ó grave"_w,
    "Ó agudo"_w, "Ó circunflexo"_w, "Ó com til"_w, "Ó tremado"_w, "vezes", "Ó cortado"_w,
    "U grave", "U agudo", "U circunflexo", "U com trema"};

}  // namespace

// Two tables cover the named ranges, each indexed by the byte minus the first code of its range.
// The small letters a to z have entries of their own and are not folded to capitals, so "J" is
// "jóta" but "j" is "jota".
std::string_view CharacterName(unsigned char c) {
  // ÷ sits among the small letters but is no letter: it would be named
  // like × ("vezes") by the rule below, the opposite of what it means.
  if (c == 0xF7) return "dividido por";
  // This has to come before the range tests, because the upper table ends at 220 and has no
  // entries for the small accented letters. 231 (ç) becomes 199 and so finds entry 38, "Cê
  // cedilha".
  if (c >= 224) c = host::ByteRuleUpper(c);  // a small accented letter is named like its capital
  // "@" is 64, which gives entry 32, "arrôba".
  if (c >= 32 && c <= 126) return kAscii[c - 32];
  // The first entry belongs to 161, so 192 (À) gives entry 31, "A grave".
  if (c >= 161 && c <= 220) return kHigh[c - 161];
  // What remains is the control codes below 32, 127 to 160, and 221 to 223, including any small
  // letter whose capital falls there.
  return {};
}

}  // namespace mbrola

// Word-wise work in the line editor: moving by words, speaking the next
// word, deleting a word, and picking the word that F12 opens.
#include <string>

#include "host/cp1252_letters.h"
#include "launcher/launcher.h"
#include "line_editor/line_editor_internal.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"

namespace speech::line_editor {
namespace {

bool IsDigit(char c) { return host::IsAsciiDigit(c); }
// Letters are A..Z, a..z and every code from 128 on.
bool IsLetter(char c) { return host::IsAsciiLetter(c) || static_cast<unsigned char>(c) >= 128; }
// Neither blank, digit nor letter: where a word search stops at the edges.
constexpr char kStop = '\x01';

}  // namespace

void WordRight(Field& f) {
  // Past the text: a blank, then the stop.
  const std::string t = f.text + ' ' + kStop;
  auto at = [&](int p) { return t[static_cast<std::size_t>(p - 1)]; };
  int p = f.cursor;
  if (at(p) != ' ') {
    if (IsDigit(at(p))) {
      while (IsDigit(at(p))) ++p;
    } else {
      ++p;
      while (IsLetter(at(p))) ++p;
    }
  }
  if (at(p) == ' ')
    while (at(p) == ' ') ++p;
  if (p > f.maxLength + 1) {
    const std::size_t last = f.text.find_last_not_of(' ');
    f.cursor = last == std::string::npos ? 1 : static_cast<int>(last) + 2;
    ErrorBeep();
    return;
  }
  f.cursor = p;
  Click();
}

void WordLeft(Field& f) {
  // Before the text: the stop at position -1, a blank at 0.
  const std::string t = std::string(1, kStop) + ' ' + f.text;
  auto at = [&](int p) { return t[static_cast<std::size_t>(p + 1)]; };
  int p = f.cursor - 1;
  while (p > 0 && at(p) == ' ') --p;
  if (p > 0 && IsDigit(at(p))) {
    while (IsDigit(at(p))) --p;
    ++p;
  } else if (p > 0 && IsLetter(at(p))) {
    while (IsLetter(at(p))) --p;
    ++p;
  }
  // A sign or a mark ("," "(") is a word of its own, so the cursor never
  // stays where it was.
  if (p < 1) {
    f.cursor = 1;
    ErrorBeep();
    return;
  }
  f.cursor = p;
  Click();
}

void SpeakNextWord(Field& f) {
  const std::string t = f.text + '\0';  // the sentinel ends the search
  auto at = [&](int p) { return t[static_cast<std::size_t>(p - 1)]; };
  auto upper = [](char c) { return host::ByteRuleUpper(c); };
  int p = f.cursor;
  while (at(p) == ' ') ++p;
  const char first = upper(at(p));
  if (first == '\0') {
    ErrorBeep();
    return;
  }
  std::string word;
  if (IsDigit(first) || first == '-') {
    // "-12" is read as a negative number.
    word += at(p++);
    while (IsDigit(at(p))) word += at(p++);
    SpeakText(word);
  } else if (IsLetter(upper(first))) {
    while (at(p) != '\0' && IsLetter(upper(at(p)))) word += at(p++);
    static constexpr std::string_view kConsonants = "BCDFGHJKLMNPQRSTVXZ";
    bool consonants = true;
    for (const char c : word) consonants = consonants && kConsonants.find(upper(c)) != std::string_view::npos;
    if (consonants)
      SpellText(word);  // an abbreviation such as "CPF"
    else
      SpeakText(word);
  } else {
    SpellText(std::string(1, at(p++)));
  }
  f.cursor = p;
}

void DeleteWord(Field& f) {
  if (f.cursor > 1 && At(f, f.cursor - 1) != ' ') WordLeft(f);
  const int start = f.cursor;
  WordRight(f);
  const int end = f.cursor;
  WordLeft(f);
  for (int i = 0; i < end - start; ++i) DeleteCharacter(f, i == 0);
}

void OpenWordAtCursor(const Field& f) {
  int from = f.cursor, to = f.cursor;
  while (from > 1 && At(f, from - 1) != ' ') --from;
  while (to <= f.maxLength && At(f, to) != ' ') ++to;
  std::string word = f.text.substr(static_cast<std::size_t>(from - 1),
                                   static_cast<std::size_t>(to - from));
  // Marks that wrap an address or a name in running text.
  static constexpr std::string_view kTrim = "\"(*-.<=>[_{";
  const std::size_t a = word.find_first_not_of(kTrim);
  if (a == std::string::npos) {
    ErrorBeep();
    return;
  }
  word = word.substr(a, word.find_last_not_of(kTrim) - a + 1);
  OpenWord(word);
}

}  // namespace speech::line_editor

// Speaking any text. The built-in route works a text off from its front,
// piece by piece: runs of digits as numbers or spelled, word groups through
// the translator and the synthesizer, symbols from their recordings with
// the pauses of punctuation. The external route hands the whole text over.
#include <string>
#include <string_view>

#include "console/console.h"
#include "engines/dispatcher.h"
#include "host/cp1252.h"
#include "host/cp1252_letters.h"
#include "host/module_state.h"
#include "numbers/number_speech.h"
#include "speaking/punctuation.h"
#include "speech_core/speech_core.h"
#include "speaking/text_speaking.h"
#include "speaking/voice_parameters.h"
#include "synth/synthesizer.h"
#include "synth/translator.h"

namespace speech {
namespace {

// Longer word groups go to the translator in parts of this size.
constexpr std::size_t kMaxWordGroup = 999;
// Digit runs longer than this are spelled: telephone and account numbers.
constexpr std::size_t kMaxSpokenDigits = 6;
// The same symbol more than this many times in a row clicks instead.
constexpr int kMaxRepeats = 3;

std::string gPhonemes;  // the translator's output for the last word group

void ResetPhonemes() { gPhonemes.clear(); }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetPhonemes);

bool IsDigit(char c) { return host::IsAsciiDigit(c); }
// Letters are A..Z, a..z and every code from 128 on (the accented letters
// of Windows-1252 among them), but the five the code page leaves undefined:
// the editor holds a character of a file that the code page lacks ("日") as
// one of them, and it is said as a symbol, from its recording ("caractere").
bool IsLetter(char c) {
  const auto b = static_cast<unsigned char>(c);
  return host::IsAsciiLetter(b) || (b >= 128 && host::CodePointFromCp1252(b) != 0);
}
bool IsPunctuation(char c) {
  return c == '(' || c == ')' || c == ',' || c == '.' || c == ':' || c == ';';
}

std::size_t RunLength(std::string_view text, bool (*inRun)(char)) {
  std::size_t n = 0;
  while (n < text.size() && inRun(text[n])) ++n;
  return n;
}

void SpeakDigits(std::string_view run) {
  if (run.find('-') != std::string_view::npos || run.size() > kMaxSpokenDigits) {
    SpellText(run);  // 555-1234 and 1234567 are read digit by digit
    return;
  }
  std::int32_t value = 0;
  for (char c : run) value = value * 10 + (c - '0');
  numbers::SpeakNumberWords(numbers::NumberToWords(value), 0);
}

// A word group past the translator's limit is cut at its last blank that
// fits, so that no word is split, and the rest comes as the next piece.
std::size_t WordGroupLength(std::string_view text) {
  const std::size_t n = RunLength(text, [](char c) { return IsLetter(c) || c == ' '; });
  if (n <= kMaxWordGroup) return n;
  const std::size_t blank = text.substr(0, kMaxWordGroup).find_last_of(' ');
  return blank == std::string_view::npos || blank == 0 ? kMaxWordGroup : blank;
}

void SpeakWordGroup(std::string_view group) {
  if (UpperCaseText(group) == "WWW") {
    SpellText(group);
    return;
  }
  gPhonemes = synth::TranslateToPhonemes(group);
  synth::SynthSpeak(gPhonemes, false);
}

// One piece's worth of state that lives for the whole text: the symbol
// last seen and how often in a row, letters and digits between them
// notwithstanding ("1.2.3.4.5.6": the fifth full stop is a click).
struct Repeats {
  char previous = ' ';
  int count = 0;
  // The blank-delimited word the last symbol was in, [wordFrom, wordTo),
  // and whether it is made only of signs: worked out once a word, so that
  // a long run of symbols costs no more than its length.
  std::size_t wordFrom = 0, wordTo = 0;
  bool wordOfSigns = false;
};

// Whether running text names the symbol at `at` of `whole`, the word
// around it looked at once per word.
bool Named(std::string_view whole, std::size_t at, Repeats& repeats) {
  if (at < repeats.wordFrom || at >= repeats.wordTo) {
    std::size_t from = whole.find_last_of(" \t", at);
    from = from == std::string_view::npos ? 0 : from + 1;
    std::size_t to = whole.find_first_of(" \t", at);
    if (to == std::string_view::npos) to = whole.size();
    repeats.wordFrom = from;
    repeats.wordTo = to;
    repeats.wordOfSigns = IsWordOfSigns(whole.substr(from, to - from));
  }
  return NamesSign(whole[at], repeats.wordOfSigns);
}

// The pause a mark makes in running text; the end of the text counts as a
// blank after it.
void PauseAfterMark(std::string_view text) {
  const char ch = text[0];
  const bool blankFollows = text.size() < 2 || text[1] == ' ';
  const PunctuationPauses& p = CurrentPauses();
  switch (ch) {
    case '(': case ')': case ':': case ';': PauseUnlessKey(p.colon); break;
    case ',': case '-': if (blankFollows) PauseUnlessKey(p.comma); break;
    case '.': if (blankFollows) PauseUnlessKey(p.fullStop); break;
    default: break;
  }
}

// A mark named or, below the level that names it, only paused.
void SpeakMark(std::string_view text, bool named) {
  if (named) {
    SpeakPunctuation(text);
    return;
  }
  if (text.empty() || console::KeyPressed()) return;
  WaitWhileBusy();
  PauseAfterMark(text);
}

// Speaks the symbol at position `at` of `whole` (`text` is what is left from
// there on, never empty).
void SpeakSymbol(std::string_view whole, std::string_view text, Repeats& repeats) {
  char ch = text[0];
  const bool named = Named(whole, whole.size() - text.size(), repeats);
  bool clicked = false;
  if (ch == repeats.previous) {
    if (++repeats.count > kMaxRepeats && named) {
      Click();
      clicked = true;
    }
  } else {
    repeats.count = 0;
    repeats.previous = ch;
  }

  if (ch == '-') {
    const char next = text.size() > 2 ? text[1] : ' ';
    if (next == ' ' || next == '-') SpeakMark(text, named);
    else if (IsDigit(next)) PlayPrompt("_MENOS");  // a minus sign: -5
    else if (named) SpeakCharacter('-');
    return;
  }
  if (text.starts_with("://")) {
    if (named) SpellText(":");  // an address's colon, without the colon's pause
    return;
  }
  if (clicked) ch = ' ';
  if (IsPunctuation(ch)) SpeakMark(text, named);
  else if (ch == ' ' || ch == '\t' || !named) return;
  else if (!console::KeyPressed()) SpeakCharacter(static_cast<std::uint8_t>(ch));
}

void SpeakBuiltIn(std::string_view original) {
  std::string buffer(original);
  buffer += ' ';
  std::string_view text = buffer;  // the front is worked off by moving the view
  BeginStoppableText();
  Repeats repeats;

  while (!StopRequested() && !text.empty()) {
    if (console::KeyPressed()) {
      StopSpeech();
      return;
    }
    while (text.starts_with('0') && !console::KeyPressed()) {
      PlayPrompt("_zero");
      text.remove_prefix(1);
    }
    if (text.empty() || text.starts_with('0')) continue;  // a key cut the zeros short
    if (text[0] >= '1' && text[0] <= '9') {
      const std::size_t n = RunLength(text, [](char c) { return IsDigit(c) || c == '-'; });
      SpeakDigits(text.substr(0, n));
      text.remove_prefix(n);
    } else if (IsLetter(text[0]) || text[0] == ' ') {
      const std::size_t n = WordGroupLength(text);
      SpeakWordGroup(text.substr(0, n));
      text.remove_prefix(n);
      // A hyphen inside a word is not spoken: "guarda-chuva" is two groups.
      if (text.size() >= 2 && text[0] == '-' && IsLetter(text[1])) text.remove_prefix(1);
    } else {
      SpeakSymbol(buffer, text, repeats);
      text.remove_prefix(1);
    }
  }
}

void SpeakExternal(std::string_view text) {
  WaitWhileBusy();
  if (console::KeyPressed()) return;
  engines::EngineSpeak(text);
  MarkSpeechPending();  // the next recorded sound waits for the engine
}

}  // namespace

void SayPrompt(std::string_view prompt, std::string_view text) {
  if (PromptExists(prompt)) PlayPrompt(prompt);
  else SpeakText(text);
}

void SpeakText(std::string_view text) {
  if (ExternalEngineActive()) SpeakExternal(text);
  else SpeakBuiltIn(text);
}

void SpeakPunctuation(std::string_view text) {
  if (text.empty() || console::KeyPressed()) return;
  WaitWhileBusy();
  const char ch = text[0];
  SpeakCharacter(static_cast<std::uint8_t>(ch));  // named here at every level
  PauseAfterMark(text);
}

}  // namespace speech

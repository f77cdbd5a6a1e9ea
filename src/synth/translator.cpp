// Text to phoneme text: words cut from the prepared text, exceptions put
// in, stress marked, then each word spelled or converted by the rules.
#include "host/cp1252_letters.h"
#include "synth/translator.h"

#include "synth/exception_list.h"
#include "synth/letter_classes.h"
#include "synth/letter_rules.h"
#include "synth/stress.h"

namespace synth {

namespace {

// Turns plain text into bracketed phoneme text, one word at a time. Each word is cut from the
// prepared text in lower case, exchanged if it is an exception, given a capital on its stressed
// vowel, and then either spelled or run through the letter rules. The capital is how stress
// travels from MarkStress to the output, so that step has to precede the conversion. The vowel
// count and mark flag gathered while cutting decide whether stress is looked for at all.
struct Word {
  std::string chars;
  int vowelCount = 0;
  bool marked = false;
};

// Cuts the next word from `text` at `pos` (0-based); false at the end.
bool NextWord(std::string_view text, std::size_t& pos, Word& word) {
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos >= text.size()) return false;
  word = Word{};
  const int first = host::AsciiLower(static_cast<unsigned char>(text[pos++]));
  word.chars += static_cast<char>(first);
  // A character that is not a letter is a word by itself, so "3a" is cut into "3" and "a".
  if (!host::IsAsciiLetter(first)) return true;
  if (host::IsAsciiVowel(first)) ++word.vowelCount;
  // A word longer than the buffer is cut here, and the next call takes the remainder as a new
  // word.
  while (pos < text.size() && word.chars.size() < static_cast<std::size_t>(kWordBufferSize)) {
    const int c = host::AsciiLower(static_cast<unsigned char>(text[pos]));
    if (!IsWordChar(c)) break;
    word.chars += static_cast<char>(c);
    if (host::IsAsciiVowel(c)) ++word.vowelCount;
    if (c == '\'' || c == '^' || c == '`' || c == '~') word.marked = true;
    ++pos;
  }
  return true;
}

bool ShouldSpell(const std::string& w) {
  if (!w.empty() && w[0] == kUnknownMark) return true;
  for (const char ch : w) {
    const int c = static_cast<unsigned char>(ch);
    // One character that is neither consonant nor separator, such as a vowel, is enough to send
    // the word to the rules.
    if (!host::IsAsciiConsonant(c) && !IsSeparator(c)) return false;
  }
  return true;
}

void SpellWord(const std::string& w, std::string& out) {
  for (const char c : w) {
    // "tv" becomes "[ /_t][ /_v]". In WalkPhonemes the blank ends an empty segment, leaving "_t"
    // and "_v" as separate recorded characters.
    out += "[ /_";
    out += c;
    out += ']';
  }
}

void ConvertWordByRules(const std::string& w, std::string& out) {
  const WordView view{&w};
  const int length = view.Length();
  out += '[';
  int position = 1;
  std::string output;
  while (position <= length) {
    const int here = view.At(position);
    const int c = host::AsciiUpper(here);
    // The output when no rule matches: the upper-cased character as a recorded one, advancing by
    // one.
    output = " /_";
    output += static_cast<char>(c);
    int advance = 1;
    for (int r = ChainHead(c); r >= 0; r = RuleAt(r).next) {
      const LetterRule& rule = RuleAt(r);
      // The first match wins, so within a chain the order of the rule file decides.
      if (RuleMatches(rule, view, position)) {
        output = rule.phonemes;
        // The loader refuses empty centres, so this is at least 1 and the loop must end.
        advance = static_cast<int>(rule.centre.size());
        break;
      }
    }
    // The stress mark on this letter passes to the first vowel it outputs.
    if (host::IsAsciiUpper(here) && host::IsAsciiVowel(here)) {
      for (char& o : output) {
        if (host::IsAsciiVowel(static_cast<unsigned char>(o))) {
          o = static_cast<char>(host::AsciiUpper(static_cast<unsigned char>(o)));
          break;
        }
      }
    }
    out += output;
    position += advance;
    // The walk drops these slashes and joins the sounds, so "[k/A/z/a]" is heard as "kAza"; in a
    // long run they are the places where it may cut.
    if (position <= length) out += '/';
  }
  out += ']';
}

}  // namespace

std::string TranslateToPhonemes(std::string_view text) {
  std::string result;
  const std::string prepared = PrepareText(text);
  std::size_t pos = 0;
  Word word;
  while (NextWord(prepared, pos, word)) {
    std::string w = ReplaceException(word.chars);
    if (w.size() > static_cast<std::size_t>(kWordBufferSize)) w.resize(kWordBufferSize);
    // The count and flag describe the word as it stood in the text, also when an exception has
    // replaced its letters.
    MarkStress(w, word.vowelCount, word.marked);
    if (ShouldSpell(w)) {
      SpellWord(w, result);
    } else {
      ConvertWordByRules(w, result);
    }
  }
  return result;
}

}  // namespace synth

// Context codes of the rule file. In a right context: # a vowel, % the end
// of the word, & one of L M N R Z, * a consonant other than L or R follows,
// + a front vowel, [ the end or a consonant other than H follows, \ an
// optional S. In a left context: # a vowel, % the start of the word, ] a
// back vowel, _ the start or a vowel, | one of N R S. Anything else is a
// letter that must be there.
#include "mbrola_engine/rule_context.h"

#include "host/cp1252.h"
#include "host/cp1252_letters.h"

namespace mbrola {
namespace {

using namespace host::literals;

bool In(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }

bool IsVowel(char c) { return In(c, "AEIOUaeiouÀÁÂÃÉÊÌÍÓÔÕÙÚÜàáâãéêìíóôõùúü"_w); }
bool IsFrontVowel(char c) { return In(c, "EIeiÉÍéí"_w); }
bool IsBackVowel(char c) { return In(c, "AOaoÁÂÓÔáâóô"_w); }
bool IsConsonant(char c) { return In(c, "BCDFGHJKLMNPQRSTVWXYZbcdfghjklmnpqrstvwxyzÇÑçñ"_w); }

}  // namespace

bool MatchesAt(std::string_view word, std::size_t pos, std::string_view match) {
  if (pos + match.size() > word.size()) return false;
  for (std::size_t k = 0; k < match.size(); ++k)
    if (host::AsciiUpper(word[pos + k]) != host::AsciiUpper(match[k])) return false;
  return true;
}

bool LeftContextHolds(std::string_view word, std::size_t pos, std::string_view context) {
  // at: the reading point plus one, so that 0 is "before the word's start".
  std::size_t at = pos;
  for (std::size_t k = context.size(); k-- > 0;) {
    const char code = context[k];
    const bool inside = at > 0;
    const char letter = inside ? word[at - 1] : '\0';
    switch (code) {
      case '#':
        if (!inside || !IsVowel(letter)) return false;
        --at;
        break;
      case '%':
        if (inside) return false;
        break;
      case ']':
        if (!inside || !IsBackVowel(letter)) return false;
        --at;
        break;
      case '_':
        if (inside) {
          if (!IsVowel(letter)) return false;
          --at;
        }
        break;
      case '|':
        if (!inside || !In(host::AsciiUpper(letter), "NRS")) return false;
        --at;
        break;
      default:
        if (!inside || host::AsciiUpper(letter) != host::AsciiUpper(code)) return false;
        --at;
    }
  }
  return true;
}

bool RightContextHolds(std::string_view word, std::size_t pos, std::string_view context) {
  std::size_t at = pos;
  for (const char code : context) {
    const bool inside = at < word.size();
    const char letter = inside ? word[at] : '\0';
    switch (code) {
      case '#':
        if (!inside || !IsVowel(letter)) return false;
        ++at;
        break;
      case '%':
        if (inside) return false;
        break;
      case '&':
        if (!inside || !In(host::AsciiUpper(letter), "LMNRZ")) return false;
        ++at;
        break;
      case '*':
        if (!inside || !IsConsonant(letter) || In(host::AsciiUpper(letter), "LR")) return false;
        break;
      case '+':
        if (!inside || !IsFrontVowel(letter)) return false;
        ++at;
        break;
      case '[':
        if (inside && (!IsConsonant(letter) || host::AsciiUpper(letter) == 'H')) return false;
        break;
      case '\\':
        if (inside && host::AsciiUpper(letter) == 'S') ++at;
        break;
      default:
        if (!inside || host::AsciiUpper(letter) != host::AsciiUpper(code)) return false;
        ++at;
    }
  }
  return true;
}

}  // namespace mbrola

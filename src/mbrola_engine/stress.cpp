// The stress finder. Without an accent mark, words ending in a, e, o (and
// as, es, os, am, em) stress the second-last syllable; words ending in i, u,
// im, om, um or another consonant stress the last vowel; the u of gu and qu
// before a vowel is passed over.
#include "mbrola_engine/stress.h"

#include "host/cp1252.h"
#include "mbrola_engine/latin1.h"

namespace mbrola {
namespace {

using namespace host::literals;

bool In(char c, std::string_view set) { return set.find(c) != std::string_view::npos; }
bool IsStressVowel(char c) { return In(c, "aeiouwyü"_w); }
bool IsAccented(char c) { return In(c, "àáâãéêíóôõú"_w); }
bool IsAeo(char c) { return In(c, "aeo"); }
bool IsGq(char c) { return c == 'g' || c == 'q'; }

}  // namespace

std::int32_t StressPosition(std::string_view upperWord) {
  const std::string word = Lower(upperWord);
  const auto n = static_cast<std::int32_t>(word.size());
  bool anyVowel = false;
  for (std::int32_t i = n; i >= 1; --i) {
    if (IsAccented(word[i - 1])) return i;
    anyVowel |= IsStressVowel(word[i - 1]);
  }
  if (!anyVowel) return 0;

  int state = 0;
  std::int32_t r = 0;
  for (std::int32_t i = n; i >= 1; --i) {
    const char x = word[i - 1];
    switch (state) {
      case 0:  // the word's end
        if (IsAeo(x)) { r = i; state = 1; }
        else if (x == 'u') { r = i; state = 10; }
        else if (x == 'i') { r = i; state = 20; }
        else if (x == 's') {}
        else if (x == 'm') state = 40;
        else state = 30;
        break;
      case 1:  // after a final a, e or o
        if (x == 'u') state = 4;
        else if (IsStressVowel(x)) return i;
        else state = 2;
        break;
      case 2:  // in the second-last syllable
        if (x == 'i' || x == 'u') { r = i; state = 3; }
        else if (IsAeo(x)) return i;
        break;
      case 3:  // an i or u found there
        if (IsAeo(x)) return i;
        if (x == 'u') state = 5;
        else return r;
        break;
      case 4:  // u before the final vowel: qua, gue
        if (IsGq(x)) { r = i + 2; state = 2; }
        else return i + 1;
        break;
      case 5:
        return IsGq(x) ? i + 2 : i + 1;
      case 10:  // final u
        return In(x, "aeio") ? i : r;
      case 20:  // final i
        if (IsAeo(x)) r = i;
        else if (x == 'u') state = 21;
        else return r;
        break;
      case 21:  // u before a final i: aqui
        return IsGq(x) ? i + 2 : i + 1;
      case 30:  // final consonant
        if (IsStressVowel(x)) return i;
        break;
      case 40:  // final m
        if (In(x, "iou")) return i;
        if (x == 'a' || x == 'e') { r = i; state = 1; }
        else state = 0;
        break;
    }
  }
  return r;
}

bool IsUnstressedWord(std::string_view w) {
  if (w.size() < 3) return true;
  for (std::string_view f : {"POR"_w, "DAS"_w, "DOS"_w, "COM"_w, "NÃO"_w, "SIM"_w})
    if (w == f) return true;
  return false;
}

}  // namespace mbrola

// The stress scan: from the word's end towards its front, a small state
// machine that knows the Portuguese default stress (penultimate syllable,
// last one after l, r, z, x, i, u and the like).
#include "host/cp1252_letters.h"
#include "synth/stress.h"

#include "synth/letter_classes.h"
#include "synth/letter_rules.h"

namespace synth {

namespace {

enum class State { kStart, kFinalConsonant, kFinalM, kFinalS, kFinalIU, kFinalAEO, kHiatusIU };

bool In(int c, const char* set) {
  for (; *set; ++set)
    if (c == static_cast<unsigned char>(*set)) return true;
  return false;
}

}  // namespace

void MarkStress(std::string& word, int vowelCount, bool marked) {
  if (marked || vowelCount == 0) return;
  const WordView w{&word};
  const int n = w.Length();
  if (vowelCount == 1 && w.At(n) != 'l') return;
  // An alias that writes its stressed vowel in capitals ("aInda") keeps it.
  for (int p = 1; p <= n; ++p)
    if (In(w.At(p), "AEIOU")) return;
  State state = State::kStart;
  for (int p = n; p >= 1; --p) {
    const int c = w.At(p);
    int mark = 0;  // the position to upper-case, once decided
    switch (state) {
      case State::kStart:
        if (In(c, "aeo")) state = State::kFinalAEO;
        else if (In(c, "iu")) state = State::kFinalIU;
        else if (In(c, "lnrxz")) state = State::kFinalConsonant;
        else if (c == 'm') state = State::kFinalM;
        else if (c == 's') state = State::kFinalS;
        break;
      case State::kFinalConsonant:
        if (host::IsAsciiVowel(c)) mark = p;
        break;
      case State::kFinalM:
        if (In(c, "ae")) state = State::kFinalAEO;
        else if (In(c, "iu")) state = State::kFinalIU;
        else if (c == 'o') mark = p;
        break;
      case State::kFinalS:
        if (In(c, "aeo")) state = State::kFinalAEO;
        else if (In(c, "iu")) state = State::kFinalIU;
        break;
      case State::kFinalIU:
        if (host::IsAsciiConsonant(c)) mark = p + 1;
        else if (c == '"') mark = p + 1;  // pingüim
        else if (w.At(p - 1) == 'u' && In(w.At(p - 2), "gq")) mark = p;  // apaguei, Paraguai
        else mark = p;
        break;
      case State::kFinalAEO:
        if (In(c, "aeo")) mark = p;
        else if (c == 'u' && In(w.At(p - 1), "gq") && In(w.At(p + 1), "ei")) break;  // abnegue
        else if (In(c, "iu")) state = State::kHiatusIU;
        break;
      case State::kHiatusIU: {
        const int after = w.At(p + 2);
        const bool closedSyllable =
            In(after, "lmnrz") && ((after == 'n' && w.At(p + 3) == 'h') ||
                                   (after == 'r' && w.At(p + 3) == 'r') ||
                                   (host::IsAsciiConsonant(w.At(p + 3)) && w.At(p + 3) != 'h'));
        // "rainha", "saindo": the i of a closed syllable takes the stress
        if (host::IsAsciiConsonant(c)) mark = p + 1;
        else if (c == 'u' && In(w.At(p - 1), "gq")) mark = p + 1;
        else if (c == '"') mark = p + 1;  // the said u of tranqüilo, lingüiça
        else if (closedSyllable) mark = p + 1;
        else mark = p;
        break;
      }
    }
    if (mark != 0) {
      // The mark lands one step after the row that decides it. A decision on
      // the first letter lands too (tigre, giro, aura), except in a word of
      // two letters ("oi", "ia" stay as they are).
      if ((p > 1 || n > 2) && mark >= 1 && mark <= n) {
        char& ch = word[static_cast<std::size_t>(mark - 1)];
        ch = static_cast<char>(host::AsciiUpper(static_cast<unsigned char>(ch)));
      }
      return;
    }
  }
}

}  // namespace synth

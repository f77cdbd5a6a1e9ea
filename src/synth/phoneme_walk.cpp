// Segments, groups and unit names of the diphone synthesizer.
#include "synth/phoneme_walk.h"

#include <string>

namespace synth {

namespace {

// Cuts phoneme text into segments, splits each into pronounceable groups and reports the resulting
// unit names, pauses and gaps to a walker. WalkPhonemes finds the segments, SpeakGroup divides
// them by recursion on ever shorter pieces, and SpeakPhonemes turns a piece that needs no more
// splitting into names. One stress flag is passed by reference through all three, so pieces must
// be spoken from left to right.
bool IsSynthConsonant(char c) {
  switch (c) {
    case 'b': case 'c': case 'd': case 'f': case 'g': case 'j': case 'k': case 'l': case 'm':
    case 'n': case 'p': case 'q': case 'r': case 's': case 't': case 'v': case 'x': case 'z':
      return true;
    default:
      return false;
  }
}

bool IsGlide(char c) { return c == 'w' || c == 'y'; }
bool IsVowelMark(char c) { return c == '^' || c == '~'; }

bool IsStressVowel(char c) {
  return c == 'A' || c == 'E' || c == 'I' || c == 'O' || c == 'U';
}

}  // namespace

int PunctuationPause(char c) {
  switch (c) {
    case ',': return 4000;
    case '.': return 8000;
    case ':': return 8000;
    case ';': return 6000;
    default: return 0;
  }
}

void SpeakPhonemes(std::string_view phonemes, double factor, bool& stressed, PhonemeWalker& walker) {
  const std::string_view p = phonemes.substr(0, static_cast<std::size_t>(kMaxUnitName));
  if (!p.empty() && p[0] == '_') {
    // A recorded character: "_s" is the recording of code 115.
    const unsigned code = p.size() > 1 ? static_cast<unsigned char>(p[1]) : 0;
    walker.Unit("_" + std::to_string(code), stressed, factor);
    return;
  }
  // Remembers whether this call raised the flag, so that it is lowered again at the end; a flag
  // already set by the caller survives a piece without a capital.
  bool groupStressed = false;
  std::string name = "$";
  for (const char c : p) {
    if (IsStressVowel(c)) {
      stressed = true;
      groupStressed = true;
    }
    if (c == '^' || c == '~') {
      // A mark closes the unit: "ma~" is reported as "$maTIL", and letters after the mark start a
      // new name.
      walker.Unit(name + (c == '^' ? "CIRC" : "TIL"), stressed, factor);
      name = "$";
    } else if (name.size() < static_cast<std::size_t>(kMaxUnitName)) {
      name += c;
    }
  }
  if (name != "$") walker.Unit(name, stressed, factor);
  if (groupStressed) stressed = false;
}

// The order of the tests matters, since each branch relies on the earlier ones having failed.
// Inner pieces get their own factor, which replaces x instead of multiplying it; the last piece
// keeps x.
void SpeakGroup(std::string_view s, double x, bool& stressed, PhonemeWalker& walker) {
  const std::size_t n = s.size();
  if (n == 0) return;
  if (n == 1) {
    SpeakPhonemes(s, x, stressed, walker);
    return;
  }
  auto at = [&](std::size_t i) { return s[i - 1]; };  // 1-based, as the table reads
  const std::string_view two = s.substr(0, 2);
  if (n > 2 && IsSynthConsonant(at(1)) && IsSynthConsonant(at(2)) && two != "dj" && two != "nh" &&
      two != "rr" && two != "ks" && s.substr(0, 3) != "tch") {
    SpeakPhonemes(s.substr(0, 1), 1.0, stressed, walker);
    SpeakGroup(s.substr(1), x, stressed, walker);
  } else if (n > 2 && s.substr(n - 2) == "rr") {
    // Split off as a pair before the final-consonant test below, which would cut it into two
    // single r.
    SpeakGroup(s.substr(0, n - 2), x, stressed, walker);
    SpeakPhonemes("rr", x, stressed, walker);
  } else if (n > 2 && IsSynthConsonant(at(n))) {
    SpeakGroup(s.substr(0, n - 1), x, stressed, walker);
    SpeakGroup(s.substr(n - 1), x, stressed, walker);
  } else if (IsGlide(at(n)) && IsSynthVowel(at(n - 1)) && n > 2) {
    // "kOw": kO shortened, then the diphthong Ow
    SpeakGroup(s.substr(0, n - 1), 0.6, stressed, walker);
    SpeakPhonemes(s.substr(n - 2), x, stressed, walker);
  } else if (IsGlide(at(n)) && at(n - 1) == '~' && n > 3) {
    // "ma~w": the vowel closed and short, then the nasal diphthong aw~
    std::string head(s.substr(0, n - 2));
    head += '^';
    SpeakGroup(head, 0.6, stressed, walker);
    // The glide goes before the mark because SpeakPhonemes ends a unit at the mark. "ma~w" becomes
    // "ma^" and "aw~", reported as "$maCIRC" at 0.6 and "$awTIL" at x.
    const std::string tail{at(n - 2), at(n), at(n - 1)};
    SpeakPhonemes(tail, x, stressed, walker);
  } else if (IsGlide(at(n)) && at(n - 1) == '^' && n > 3) {
    SpeakGroup(s.substr(0, n - 1), 0.6, stressed, walker);
    const std::string tail{at(n - 2), at(n), at(n - 1)};
    SpeakPhonemes(tail, x, stressed, walker);
  } else if (IsGlide(at(n)) && IsVowelMark(at(n - 1)) && n == 3) {
    const std::string moved{at(1), at(3), at(2)};
    SpeakPhonemes(moved, x, stressed, walker);
  } else if (s != "_s" && at(n) == 's') {
    // Longer groups ending in s were taken by the final-consonant branch, so this one sees two
    // characters: "as" gives "a" at 0.7, then "s".
    SpeakGroup(s.substr(0, n - 1), 0.7, stressed, walker);
    SpeakPhonemes("s", x, stressed, walker);
  } else {
    // A mark followed by a glide with nothing before them ("~w") lands here
    // too: there is no vowel to move, so the group is named as it stands.
    SpeakPhonemes(s, x, stressed, walker);
  }
}

void WalkPhonemes(std::string_view text, bool noPauses, PhonemeWalker& walker) {
  bool stressed = false;
  std::size_t pos = 0;
  const std::size_t len = text.size();
  while (pos < len) {
    if (text[pos] == '[') {
      stressed = false;
      ++pos;
    }
    std::string seg;
    auto add = [&](char c) {
      if (seg.size() < static_cast<std::size_t>(kMaxSegment)) seg += c;
    };
    while (pos < len && text[pos] != ' ' && text[pos] != ']') {
      const char c = text[pos];
      if (c == '/') {
        if (seg.size() > 8) break;  // a long run is cut at the next "/"
      } else if (c == '_') {
        add('_');
        // The character after "_" is taken as it stands, so a blank, "]" or "/" there does not end
        // the segment.
        if (pos + 1 < len) add(text[++pos]);
      } else {
        add(c);
      }
      ++pos;
    }
    ++pos;  // past the blank, "]" or "/" that ended the segment
    // With noPauses set, "_," is not turned into silence but goes on to be spoken as the unit
    // "_44".
    if (!noPauses && seg.size() == 2 && seg[0] == '_' && PunctuationPause(seg[1]) > 0) {
      walker.Pause(PunctuationPause(seg[1]));
      seg.clear();
    }
    SpeakGroup(seg, 1.0, stressed, walker);
    // A blank joins segments without a gap; after "]" or a cut at "/" the gap is added only if
    // text remains.
    if (pos < len && text[pos - 1] != ' ') walker.WordGap();
  }
}

}  // namespace synth

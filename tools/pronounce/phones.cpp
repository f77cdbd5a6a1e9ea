// The coarse alphabet. Vowels: a e E o O i u (E and O open), a~ e~ i~ o~ u~
// nasal, a trailing ' on the stressed vowel. Consonants: p b t d k g f v s z
// m n l, S (ch), Z (j), N (nh), L (lh), tS, dZ, r (tap and the r that
// closes a syllable), R (strong r). The merges, and why each is fair:
//  - espeak-ng's IPA writes final unstressed a as æ or ɐ, e as y or ɪ, o as
//    ʊ, the glides as ɪ, ʊ, j, w: a is one phone, i and u each cover the
//    vowel and its glide.
//  - espeak-ng writes a nasal vowel as vowel + ŋ before a consonant
//    (canto kˈɐ̃ŋtʊ, pente pˈeɪŋtʃy, campo kˈɐ̃mpʊ): vowel + ŋ, m or n
//    closing a syllable is the nasal vowel, and eɪŋ is e~ inside a word and
//    e~ i at its end (bem, homem).
//  - espeak-ng writes the l that closes a syllable as l (sol sˈɔl) and says
//    it as u, as we write it: it becomes u. lj is lh. ə (its notation for
//    the r of a cluster, porta pˈɔɾətæ) is dropped.
//  - the i the built-in rules put between two consonants (pacto: " ki",
//    advogado: " dji"), which espeak-ng's IPA leaves out, is dropped, and
//    tch, dj before it become t, d.
//  - a word of one syllable keeps no stress (DropLoneStress); in sentences no
//    word does, since espeak-ng takes it off the small words (para, uma,
//    onde) by rules of its own.
//  - Brazilians say the e that begins a word before s as e or as i (estado,
//    escola); both are one phone, e. Whether s or z ends a word depends on
//    the next word (antes de, os alunos): both are s there.
// MBROLA names are compared as names, with the merges of
// MergeMbrolaSpellings, two of them for pairs the voice lacks, which
// espeak-ng asks for all the same: z before a consonant is s2, and an
// before nh is a.
#include "phones.h"

#include <cctype>
#include <cstdint>

namespace pronounce {
namespace {

bool IsVowelPhone(std::string_view p) {
  return !p.empty() && std::string_view("aeEoOiu").find(p[0]) != std::string_view::npos &&
         (p.size() == 1 || p[1] == '~' || p[1] == '\'');
}
bool IsStressed(std::string_view p) { return !p.empty() && p.back() == '\''; }
bool IsNasal(std::string_view p) { return p.size() >= 2 && p[1] == '~'; }
std::string Bare(std::string_view p) {
  std::string b(p);
  if (IsStressed(b)) b.pop_back();
  return b;
}
void Nasalise(std::string& p) {
  if (!IsVowelPhone(p) || IsNasal(p)) return;
  const bool stressed = IsStressed(p);
  p = std::string(1, p[0]) + "~" + (stressed ? "'" : "");
}

// ---- the built-in translator's notation
const char* const kEpenthetic[] = {"bi", "ki", "gi", "pi", "fi", "vi", "dji", "tchi"};

void BuiltinPiece(std::string_view piece, Phones& out) {
  while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
  while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
  for (const char* e : kEpenthetic) {
    if (piece == e) {
      const std::string_view c = piece.substr(0, piece.size() - 1);
      out.push_back(c == "dj" ? "d" : c == "tch" ? "t" : std::string(c));
      return;
    }
  }
  std::size_t i = 0;
  while (i < piece.size()) {
    const std::string_view rest = piece.substr(i);
    const char c = piece[i];
    if (c == '_' && i + 1 < piece.size()) {
      out.push_back(std::string("_") + piece[i + 1]);
      i += 2;
    } else if (rest.starts_with("tch")) {
      out.push_back("tS"), i += 3;
    } else if (rest.starts_with("dj")) {
      out.push_back("dZ"), i += 2;
    } else if (rest.starts_with("lh")) {
      out.push_back("L"), i += 2;
    } else if (rest.starts_with("nh")) {
      out.push_back("N"), i += 2;
    } else if (rest.starts_with("rr")) {
      out.push_back("R"), i += 2;
    } else if (std::string_view("aeiouAEIOU").find(c) != std::string_view::npos) {
      const bool stressed = c >= 'A' && c <= 'Z';
      const char lower = static_cast<char>(stressed ? c - 'A' + 'a' : c);
      const char mark = i + 1 < piece.size() ? piece[i + 1] : '\0';
      std::string v(1, lower);
      if (mark == '~') v += '~';
      else if (mark != '^' && (lower == 'e' || lower == 'o')) v[0] = lower == 'e' ? 'E' : 'O';
      if (stressed) v += '\'';
      out.push_back(v);
      i += (mark == '~' || mark == '^') ? 2 : 1;
    } else if (c == 'x') {
      out.push_back("S"), ++i;
    } else if (c == 'j') {
      out.push_back("Z"), ++i;
    } else if (c == 'w') {
      out.push_back("u"), ++i;
    } else if (c == 'y') {
      out.push_back("i"), ++i;
    } else if (c == 'h' || c == ' ' || c == '^' || c == '~') {
      ++i;
    } else {
      out.push_back(std::string(1, c)), ++i;
    }
  }
}

// ---- espeak-ng's IPA
std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len && i + k < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += len;
  }
  return out;
}

bool IsIpaConsonant(char32_t c) {
  return std::u32string_view(U"pbtdkgɡfvszmnlʃʒɲʎɾrxhʁχɣŋ").find(c) != std::u32string_view::npos;
}

Phones IpaWord(std::u32string_view w) {
  Phones out;
  bool stress = false;
  auto vowel = [&](std::string v) {
    if (stress) v += '\'', stress = false;
    out.push_back(v);
  };
  for (std::size_t i = 0; i < w.size(); ++i) {
    const char32_t c = w[i];
    const char32_t next = i + 1 < w.size() ? w[i + 1] : U'\0';
    switch (c) {
      case U'ˈ': stress = true; break;
      case U'a': case U'æ': case U'ɐ': vowel("a"); break;
      case U'e': vowel("e"); break;
      case U'ɛ': vowel("E"); break;
      case U'o': vowel("o"); break;
      case U'ɔ': vowel("O"); break;
      case U'i': case U'ɪ': case U'y': case U'j': vowel("i"); break;
      case U'u': case U'ʊ': case U'w': vowel("u"); break;
      case U'ã': vowel("a~"); break;
      case U'ẽ': vowel("e~"); break;
      case U'ĩ': vowel("i~"); break;
      case U'õ': vowel("o~"); break;
      case U'ũ': vowel("u~"); break;
      case U'\u0303':
        if (!out.empty()) Nasalise(out.back());
        break;
      case U'm': case U'n': case U'ŋ':
        // m, n, ŋ closing a syllable: canto kˈɐ̃ŋtʊ, campo kˈɐ̃mpʊ
        if (!out.empty() && IsVowelPhone(out.back()) &&
            (next == U'\0' || (IsIpaConsonant(next) && next != U'ɾ' && next != U'l'))) {
          // eɪŋ: ẽ inside the word, ẽi at its end
          const std::size_t n = out.size();
          if (n >= 2 && Bare(out[n - 1]) == "i" && Bare(out[n - 2]) == "e") {
            const bool stressed = IsStressed(out[n - 2]) || IsStressed(out[n - 1]);
            out.pop_back();
            out.back() = std::string("e~") + (stressed ? "'" : "");
            if (i + 1 == w.size()) out.push_back("i");
          } else {
            Nasalise(out.back());
          }
        } else {
          out.push_back(c == U'm' ? "m" : "n");
        }
        break;
      case U't':
        if (next == U'ʃ') out.push_back("tS"), ++i;
        else out.push_back("t");
        break;
      case U'd':
        if (next == U'ʒ') out.push_back("dZ"), ++i;
        else out.push_back("d");
        break;
      case U'l':
        if (next == U'j') out.push_back("L"), ++i;
        else if (next == U'\0' || IsIpaConsonant(next)) vowel("u");
        else out.push_back("l");
        break;
      case U'ɫ': vowel("u"); break;
      case U'ʎ': out.push_back("L"); break;
      case U'ɲ': out.push_back("N"); break;
      case U'ʃ': out.push_back("S"); break;
      case U'ʒ': out.push_back("Z"); break;
      case U'ɾ': case U'r': out.push_back("r"); break;
      case U'x': case U'h': case U'ʁ': case U'χ': case U'ɣ': out.push_back("R"); break;
      case U'ɡ': case U'g': out.push_back("g"); break;
      case U'p': case U'b': case U'k': case U'f': case U'v': case U's': case U'z':
        out.push_back(std::string(1, static_cast<char>(c)));
        break;
      default: break;  // ˌ, ə, length marks and the like
    }
  }
  // ɐ̃ʊ̃, õɪ̃: the glide after a nasal vowel is written nasal too
  for (std::size_t k = 1; k < out.size(); ++k)
    if (IsNasal(out[k - 1]) && IsNasal(out[k]) && (out[k][0] == 'i' || out[k][0] == 'u'))
      out[k] = std::string(1, out[k][0]);
  return out;
}

}  // namespace

std::vector<Phones> FromBuiltin(std::string_view text) {
  std::vector<Phones> words;
  std::size_t pos = 0;
  while ((pos = text.find('[', pos)) != std::string_view::npos) {
    const std::size_t end = text.find(']', pos);
    const std::string_view block = text.substr(pos + 1, end == std::string_view::npos
                                                            ? std::string_view::npos
                                                            : end - pos - 1);
    Phones word;
    std::size_t start = 0;
    while (start <= block.size()) {
      std::size_t slash = block.find('/', start);
      // "_/" is a recorded slash, not a separator
      while (slash != std::string_view::npos && slash > start && block[slash - 1] == '_')
        slash = block.find('/', slash + 1);
      const std::size_t stop = slash == std::string_view::npos ? block.size() : slash;
      BuiltinPiece(block.substr(start, stop - start), word);
      start = stop + 1;
    }
    bool spoken = false;
    for (const std::string& p : word) spoken = spoken || p[0] != '_';
    if (spoken) words.push_back(std::move(word));
    if (end == std::string_view::npos) break;
    pos = end + 1;
  }
  return words;
}

std::vector<Phones> FromIpa(std::string_view ipa) {
  std::vector<Phones> words;
  const std::u32string all = Decode(ipa);
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find_first_of(U" \t\n_", start);
    if (end == std::u32string::npos) end = all.size();
    if (end > start) {
      Phones w = IpaWord(std::u32string_view(all).substr(start, end - start));
      if (!w.empty()) words.push_back(std::move(w));
    }
    start = end + 1;
  }
  return words;
}

std::vector<Phones> FromMbrolaList(const std::vector<std::string>& list) {
  std::vector<Phones> words;
  bool inWord = false;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string& line = list[i];
    if (line.starts_with(';')) {
      // a word line; a punctuation token's pause follows it, not phonemes
      inWord = i + 1 < list.size() && !list[i + 1].starts_with('_');
      if (inWord) words.emplace_back();
      continue;
    }
    if (line.empty()) {
      inWord = false;
      continue;
    }
    if (!inWord) continue;
    std::string name;
    for (char c : line)
      if (c != '>' && static_cast<unsigned char>(c) != 168) name += c;
    if (!name.empty()) words.back().push_back(name);
  }
  std::erase_if(words, [](const Phones& w) { return w.empty(); });
  return words;
}

Phones FromPho(const std::vector<std::string>& names) {
  Phones out;
  for (const std::string& n : names)
    if (!n.empty() && n[0] != '_') out.push_back(n);
  return out;
}

void DropLoneStress(Phones& word) {
  int nuclei = 0;
  for (std::size_t k = 0; k < word.size(); ++k) {
    if (!IsVowelPhone(word[k])) continue;
    const char v = word[k][0];
    const bool high = (v == 'i' || v == 'u') && !IsNasal(word[k]);
    const bool besideVowel = (k > 0 && IsVowelPhone(word[k - 1])) ||
                             (k + 1 < word.size() && IsVowelPhone(word[k + 1]));
    if (!high || IsStressed(word[k]) || !besideVowel) ++nuclei;
  }
  if (nuclei > 1) return;
  for (std::string& p : word)
    if (IsVowelPhone(p) && IsStressed(p)) p.pop_back();
}

void MergeVariants(Phones& word) {
  if (word.size() >= 2 && (word[0] == "i" || word[0] == "e") &&
      (word[1] == "s" || word[1] == "z" || word[1] == "S"))
    word[0] = "e";
  if (!word.empty() && word.back() == "z") word.back() = "s";
}

void DropStress(Phones& word) {
  for (std::string& p : word)
    if (IsVowelPhone(p) && IsStressed(p)) p.pop_back();
}

bool IsMbrolaConsonant(std::string_view p) {
  static const char* const kNames[] = {"b", "d", "f", "g", "k", "p", "t", "v", "j", "l", "lh", "m",
                                       "n", "nh", "r", "r2", "rr", "s", "s2", "x", "z", "m2"};
  for (const char* n : kNames)
    if (p == n) return true;
  return false;
}

void MergeMbrolaSpellings(Phones& word) {
  Phones out;
  for (std::size_t k = 0; k < word.size(); ++k) {
    const std::string& p = word[k];
    const std::string next = k + 1 < word.size() ? word[k + 1] : "";
    if (p == "z" && IsMbrolaConsonant(next)) {
      out.push_back("s2");  // mesmo: the voice has no z before a consonant
    } else if (p == "an" && next == "nh") {
      out.push_back("a");  // banho: nor an before nh
    } else if (p == "r2") {
      out.push_back("r");  // r closing a syllable: espeak-ng writes r where the voice lacks r2
    } else if (p == "@" && next == "w") {
      out.push_back("@"), ++k;  // ão: @ alone or @ w
    } else if (p == "@" && next == "y") {
      out.push_back("an");  // mãe: an y, or @ y where the voice lacks an-y
    } else if (p == "en" && k + 2 == word.size() && (next == "y" || next == "i")) {
      out.push_back("en"), ++k;  // bem: en, or en followed by its glide
    } else {
      out.push_back(p);
    }
  }
  word = std::move(out);
}

std::string Joined(const Phones& phones) {
  std::string s;
  for (const std::string& p : phones) {
    if (!s.empty()) s += ' ';
    s += p;
  }
  return s;
}

}  // namespace pronounce

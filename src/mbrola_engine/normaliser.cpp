// Text normalisation for the MBROLA engine.
#include "mbrola_engine/normaliser.h"

#include <cstdint>

#include "host/cp1252.h"
#include "host/cp1252_letters.h"
#include "mbrola_engine/abbreviations.h"
#include "mbrola_engine/character_names.h"
#include "mbrola_engine/number_words.h"

namespace mbrola {
namespace {

using namespace host::literals;

constexpr unsigned char kOrdinalMasculine = 186;  // º
constexpr unsigned char kOrdinalFeminine = 170;   // ª
constexpr std::int64_t kFifteenDigits = 100000000000000LL;  // 10^14

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsKeptMark(char c) {
  switch (c) {
    case ' ': case '!': case '(': case ')': case ',': case '.': case ':': case ';': case '?':
      return true;
    default:
      return false;
  }
}

// The bound check comes first because substr throws when pos is past the end; pos equal to the
// size is allowed and matches only an empty `what`.
bool At(std::string_view text, std::size_t pos, std::string_view what) {
  return pos <= text.size() && text.substr(pos).starts_with(what);
}

bool InSet(unsigned char c, std::string_view set) {
  return set.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

// Letters outside this set, such as ä, do not belong to words; NormaliseText reads them by their
// character names.
bool IsLetter(unsigned char c) {
  if (host::IsAsciiLetter(c)) return true;
  return InSet(c, "ÀÁÂÃÇÉÊÌÍÑÓÔÕÙÚÜàáâãçéêìíñóôõùúü"_w);
}

// Every ASCII letter but the five vowels counts, so Y and W are consonants too.
bool IsConsonant(unsigned char c) {
  if (InSet(c, "ÇÑçñ"_w)) return true;
  if (!host::IsAsciiLetter(c)) return false;
  return !InSet(c, "AEIOUaeiou");
}

// Moves pos past the word. It must start on a letter, or pos stays where it is and the result is
// empty.
std::string ReadWordAt(std::string_view text, std::size_t& pos) {
  const std::size_t start = pos;
  bool onlyConsonants = true;
  while (pos < text.size() && IsLetter(static_cast<unsigned char>(text[pos]))) {
    if (!IsConsonant(static_cast<unsigned char>(text[pos]))) onlyConsonants = false;
    ++pos;
    // A hyphen after a letter is part of the word, so "guarda-chuva" comes back whole.
    if (pos < text.size() && text[pos] == '-') ++pos;
  }
  std::string word(text.substr(start, pos - start));
  if (!onlyConsonants) return word;
  // A known abbreviation before a period is kept as written, because NormaliseText looks it up
  // again to expand it.
  if (At(text, pos, ".") && !FindAbbreviation(word).empty()) return word;
  // BRT -> bêérretê, read later as one word.
  std::string spelled;
  for (char c : word) spelled += CharacterName(static_cast<unsigned char>(c));
  return spelled;
}

// Must start on a digit; pos ends just past what was read, including an ordinal mark.
std::string ReadNumberAt(std::string_view text, std::size_t& pos) {
  const std::size_t n = text.size();
  // A run of digits with a hyphen (3344-5566) is read digit by digit.
  std::size_t end = pos;
  bool hyphen = false;
  while (end < n && (IsDigit(text[end]) || text[end] == '-')) hyphen |= text[end++] == '-';
  if (hyphen) {
    std::string out;
    for (std::size_t k = pos; k < end; ++k) {
      out += ' ';
      out += text[k] == '-' ? "traço"_w : UnitsWord(text[k] - '0');
    }
    pos = end;
    return out;
  }

  std::string zeros;
  // Stops at the last digit, so "007" gives two "zero" and the value 7, and "0" is left to
  // CardinalWords.
  while (pos + 1 < n && text[pos] == '0' && IsDigit(text[pos + 1])) {
    zeros += "zero ";
    ++pos;
  }

  std::int64_t value = 0;
  for (std::size_t j = pos; j < n;) {
    if (IsDigit(text[j])) {
      // Tested before each digit is added, so a value has at most 15 digits and cannot overflow; a
      // sixteenth digit is left for the caller's next round.
      if (value >= kFifteenDigits) break;  // the rest begins the next number
      value = value * 10 + (text[j] - '0');
      // pos follows digits only, so it never rests on a separator that was skipped.
      pos = ++j;
    } else if (text[j] == '.' && j + 3 < n && IsDigit(text[j + 1]) && IsDigit(text[j + 2]) &&
               IsDigit(text[j + 3]) && (j + 4 >= n || !IsDigit(text[j + 4]))) {
      ++j;  // a thousands separator: 1.000.000
    } else {
      break;
    }
  }

  // Returning at the end of the text also protects the read of text[pos] below.
  if (pos >= n || text[pos] == ' ') return zeros + CardinalWords(value);
  const auto c = static_cast<unsigned char>(text[pos]);
  if (c == kOrdinalMasculine || c == kOrdinalFeminine) {
    ++pos;
    return OrdinalWords(value, c == kOrdinalMasculine ? Gender::kMasculine : Gender::kFeminine);
  }
  // The period is what marks the ordinal: "2o." is one, while "2o" is a cardinal followed by the
  // word "o".
  if (At(text, pos, "o.") || At(text, pos, "a.")) {
    const Gender g = text[pos] == 'o' ? Gender::kMasculine : Gender::kFeminine;
    pos += 2;
    return OrdinalWords(value, g);
  }
  if (At(text, pos, "os.") || At(text, pos, "as.")) {
    const Gender g = text[pos] == 'o' ? Gender::kMasculine : Gender::kFeminine;
    pos += 3;
    return OrdinalWords(value, g) + 's';
  }
  return zeros + CardinalWords(value);
}

std::string NormaliseText(std::string_view input) {
  std::string single;
  if (input.size() == 1) {
    // A lone character is read by its name: "e" is the letter é.
    single = CharacterName(static_cast<unsigned char>(input[0]));
    // `single` is declared outside the block because the view now points into it.
    input = single;
  }
  const std::string_view text = input;
  const std::size_t n = text.size();
  std::string out;
  std::size_t p = 0;
  // Each branch moves p forward, which is what ends the loop; the two readers do so because they
  // are entered only on a digit or a letter.
  while (p < n) {
    const char c = text[p];
    // Looks from one byte back, so that p is on the dash itself: "a - b" becomes "a , b", with
    // both blanks kept.
    const std::size_t dashAt = p == 0 ? 0 : p - 1;
    if (At(text, dashAt, " - ")) {
      out += ',';  // a dash between blanks is a pause
      ++p;
    } else if (c == '-' && p + 1 < n && IsDigit(text[p + 1])) {
      out += "menos ";
      ++p;
    } else if (IsDigit(c)) {
      out += ReadNumberAt(text, p);
      out += ' ';
      // The part after the mark is a number of its own, leading zeros spoken: "3,05" reads 3,
      // "vírgula", "zero" and 5. "1.0000" also comes here, as four digits make no thousands group.
      while (p + 1 < n && (text[p] == ',' || text[p] == '.') && IsDigit(text[p + 1])) {
        out += text[p] == ',' ? "vírgula "_w : "ponto ";
        ++p;
        out += ReadNumberAt(text, p);
        out += ' ';
      }
    } else if (IsLetter(static_cast<unsigned char>(c))) {
      const std::string word = ReadWordAt(text, p);
      std::string expansion;
      // The blank is required, so an abbreviation that ends the text keeps its letters and its
      // period.
      if (At(text, p, ". ")) expansion = FindAbbreviation(word);
      if (!expansion.empty()) {
        out += expansion;  // the period goes, the blank stays
        ++p;
      } else {
        out += word;
      }
    } else if (At(text, p, "...")) {
      // Tested before the period inside a token, which would otherwise read the first dot as
      // "ponto".
      out += "... ";
      p += 3;
    } else if (c == '.' && p + 1 < n && text[p + 1] != ' ') {
      out += " ponto ";  // a period inside a token: site.com
      ++p;
    } else if (IsKeptMark(c)) {
      out += c;
      ++p;
    } else if (c == '\t' || c == '\n' || c == '\r') {
      ++p;
    } else {
      out += ' ';
      out += CharacterName(static_cast<unsigned char>(c));
      out += ' ';
      ++p;
    }
  }
  return out;
}

}  // namespace mbrola

// Letter classes and case of Windows-1252 text, by byte value: the one
// place every module asks whether a byte is a letter and what its other
// case is. Everything is inline and table-driven, so that the synthesizer,
// the translator and the text speaking pay no call for it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// ASCII. These take any int: a position outside a word (-1, say) is no
// letter and no digit, and comes back unchanged from the case mappings.
constexpr bool IsAsciiDigit(int c) { return c >= '0' && c <= '9'; }
constexpr bool IsAsciiUpper(int c) { return c >= 'A' && c <= 'Z'; }
constexpr bool IsAsciiLower(int c) { return c >= 'a' && c <= 'z'; }
constexpr bool IsAsciiLetter(int c) { return IsAsciiUpper(c) || IsAsciiLower(c); }
constexpr bool IsAsciiLetterOrDigit(int c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }
// A E I O U, either case.
constexpr bool IsAsciiVowel(int c) {
  switch (c | 0x20) {
    case 'a': case 'e': case 'i': case 'o': case 'u':
      return IsAsciiLetter(c);
    default:
      return false;
  }
}
// The other 21 letters, either case.
constexpr bool IsAsciiConsonant(int c) { return IsAsciiLetter(c) && !IsAsciiVowel(c); }

// a..z to A..Z and back; every other value unchanged, in the caller's type.
template <typename C>
constexpr C AsciiUpper(C c) {
  return IsAsciiLower(static_cast<int>(c)) ? static_cast<C>(c - 32) : c;
}
template <typename C>
constexpr C AsciiLower(C c) {
  return IsAsciiUpper(static_cast<int>(c)) ? static_cast<C>(c + 32) : c;
}

namespace cp1252_detail {

struct CaseTable {
  std::array<unsigned char, 256> upper{}, lower{};
};

// The code page's capital and small letters pair up 32 apart (À 192 and à
// 224, Þ 222 and þ 254) but for × and ÷, and for four pairs in 128..159:
// Š š, Œ œ, Ž ž and Ÿ ÿ. ß, ª, º and µ have no other case.
constexpr CaseTable MakeCaseTable(bool withHighPairs) {
  CaseTable t;
  for (int b = 0; b < 256; ++b) t.upper[b] = t.lower[b] = static_cast<unsigned char>(b);
  auto pair = [&t](int capital, int small) {
    t.upper[small] = static_cast<unsigned char>(capital);
    t.lower[capital] = static_cast<unsigned char>(small);
  };
  for (int b = 'A'; b <= 'Z'; ++b) pair(b, b + 32);
  for (int b = 0xC0; b <= 0xDE; ++b)
    if (b != 0xD7) pair(b, b + 32);
  if (withHighPairs) {
    pair(0x8A, 0x9A);
    pair(0x8C, 0x9C);
    pair(0x8E, 0x9E);
    pair(0x9F, 0xFF);
  }
  return t;
}

inline constexpr CaseTable kCp1252 = MakeCaseTable(true);
inline constexpr CaseTable kLatin1 = MakeCaseTable(false);

}  // namespace cp1252_detail

// The code page's own case, as Windows maps it: a↔A, à↔À, š↔Š, ÿ↔Ÿ.
constexpr unsigned char Cp1252Upper(unsigned char c) { return cp1252_detail::kCp1252.upper[c]; }
constexpr unsigned char Cp1252Lower(unsigned char c) { return cp1252_detail::kCp1252.lower[c]; }
constexpr char Cp1252Upper(char c) {
  return static_cast<char>(Cp1252Upper(static_cast<unsigned char>(c)));
}
constexpr char Cp1252Lower(char c) {
  return static_cast<char>(Cp1252Lower(static_cast<unsigned char>(c)));
}
// A capital letter of the code page: A..Z, À..Þ but ×, Š Œ Ž Ÿ.
constexpr bool IsCp1252Upper(unsigned char c) { return Cp1252Lower(c) != c; }
// A small letter that has a capital: a..z, à..þ but ÷, š œ ž ÿ.
constexpr bool IsCp1252Lower(unsigned char c) { return Cp1252Upper(c) != c; }

inline std::string Cp1252UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Cp1252Upper(c);
  return out;
}
inline std::string Cp1252LowerText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = Cp1252Lower(c);
  return out;
}

// The same without the four pairs in 128..159, which ISO 8859-1 keeps for
// control codes: a..z and à..þ but ÷. What 8.3 aliases, file masks and the
// keyboard's letters fold by.
constexpr unsigned char Latin1Upper(unsigned char c) { return cp1252_detail::kLatin1.upper[c]; }
constexpr unsigned char Latin1Lower(unsigned char c) { return cp1252_detail::kLatin1.lower[c]; }

// Upper case by the plain byte rule: a..z and every byte from 224 (à) up
// lose 32, so ÷ (247) becomes × (215) and ÿ (255) becomes ß (223). The speech
// core compares spoken texts this way.
constexpr unsigned char ByteRuleUpper(unsigned char c) {
  return IsAsciiLower(c) || c >= 224 ? static_cast<unsigned char>(c - 32) : c;
}
constexpr char ByteRuleUpper(char c) {
  return static_cast<char>(ByteRuleUpper(static_cast<unsigned char>(c)));
}

}  // namespace host

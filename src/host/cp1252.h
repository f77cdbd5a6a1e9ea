// Windows-1252 text: the system's texts are written in UTF-8 source and
// turned into Windows-1252 bytes at compile time with the _w literal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace host {

// The Unicode code points of bytes 0x80..0x9F in Windows-1252; 0 marks the
// five bytes the code page leaves undefined.
inline constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte for a code point, or -1 when the code page lacks it.
constexpr int Cp1252FromCodePoint(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kCp1252High.size(); ++i)
    if (kCp1252High[i] != 0 && kCp1252High[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

constexpr char32_t CodePointFromCp1252(unsigned char b) {
  if (b >= 0x80 && b < 0xA0) return kCp1252High[b - 0x80];
  return b;
}

// Decodes one UTF-8 sequence at s[i]; advances i. Returns -1 for a malformed
// sequence (i then moves past one byte).
constexpr long DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) { ++i; return b0; }
  if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
  else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
  else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
  else { ++i; return -1; }
  if (i + extra >= s.size()) { ++i; return -1; }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) { ++i; return -1; }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are malformed.
  constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return -1; }
  i += extra + 1;
  return static_cast<long>(cp);
}

// Whether every character of a valid UTF-8 text exists in Windows-1252.
bool Utf8FitsCp1252(std::string_view utf8);
// UTF-8 to Windows-1252; characters the code page lacks, and malformed
// bytes, become `replacement`.
std::string Utf8ToCp1252(std::string_view utf8, char replacement = '?');
// The byte that stands for a character Windows-1252 lacks ("日", "→") where
// the system shows and speaks it one for one: the code page leaves 0x81
// undefined, and its recording says "caractere".
inline constexpr char kForeignCharacter = '\x81';
std::string Cp1252ToUtf8(std::string_view text);
bool IsValidUtf8(std::string_view s);

namespace detail {
template <std::size_t N>
struct Utf8Literal {
  char chars[N]{};
  constexpr Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
};

template <std::size_t N>
struct Cp1252Text {
  char chars[N]{};
  std::size_t size = 0;
};

template <std::size_t N>
constexpr Cp1252Text<N> ConvertLiteral(const char (&s)[N]) {
  Cp1252Text<N> out{};
  std::string_view in(s, N - 1);
  std::size_t i = 0;
  while (i < in.size()) {
    const long cp = DecodeUtf8(in, i);
    const int b = cp < 0 ? -1 : Cp1252FromCodePoint(static_cast<char32_t>(cp));
    if (b < 0) throw "character outside Windows-1252 in a _w literal";
    out.chars[out.size++] = static_cast<char>(b);
  }
  return out;
}

template <Utf8Literal L>
struct Cp1252Storage {
  static constexpr auto value = ConvertLiteral(L.chars);
};
}  // namespace detail

namespace literals {
// "Erro de inicialização: "_w is the Windows-1252 text of that literal.
template <detail::Utf8Literal L>
constexpr std::string_view operator""_w() {
  return std::string_view(detail::Cp1252Storage<L>::value.chars,
                          detail::Cp1252Storage<L>::value.size);
}
}  // namespace literals

}  // namespace host

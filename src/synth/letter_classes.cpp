// Character classes, the table of characters 128..255, and text preparation.
#include "synth/letter_classes.h"

#include <array>

#include "host/cp1252_letters.h"

namespace synth {

bool IsMark(int c) { return c == '"' || c == '\'' || c == '^' || c == '`' || c == '~'; }
bool IsWordChar(int c) { return host::IsAsciiLetter(c) || IsMark(c); }

bool IsSeparator(int c) {
  switch (c) {
    case ' ': case '!': case ',': case '.': case ':': case ';': case '?':
      return true;
    default:
      return false;
  }
}

namespace {

struct TableRow {
  const char* replacement;
  std::initializer_list<int> codes;
};

// Windows-1252 and the old DOS code page share this table, so a text in
// either spelling reads the same ("ç" is 231 in one and 135 in the other).
const std::array<std::string, 128>& HighTable() {
  static const std::array<std::string, 128> table = [] {
    static const TableRow rows[] = {
        {"a`", {133, 192, 224}},
        {"a'", {134, 143, 160, 193, 225}},
        {"a^", {131, 194, 226}},
        {"a~", {132, 142, 195, 196, 227, 228}},
        {"a", {197, 229}},
        {"ae", {145, 198, 230}},
        {"ss", {128, 135, 199, 231}},
        {"e`", {138, 200, 232}},
        {"e'", {130, 144, 201, 233}},
        {"e^", {136, 202, 234}},
        {"e\"", {137, 203, 235}},
        {"i`", {141, 204, 236}},
        {"i'", {161, 205, 237}},
        {"i^", {140, 206, 238}},
        {"i\"", {139, 207, 239}},
        {"nh", {164, 165, 209, 241}},
        {"o`", {149, 210, 214, 242, 246}},
        {"o'", {162, 211, 243}},
        {"o^", {147, 212, 244}},
        {"o~", {148, 153, 213, 245}},
        {"u`", {151, 217, 249}},
        {"u'", {163, 218, 250}},
        {"u^", {150, 219, 251}},
        {"u\"", {129, 154, 220, 252}},  // agüentar keeps its diaeresis: the u is said
        {"x", {215, 247}},
        {"0", {216, 248}},
        {"y-", {152}},
        {"-", {146}},
        {"?", {168, 191}},
        {"!", {173}},
        {"\"", {174, 175}},
        {"\xA7", {167}},
        {"\xAA", {171}},
        {"\xBA", {187}},
    };
    std::array<std::string, 128> t{};
    for (const auto& row : rows)
      for (int code : row.codes) t[static_cast<std::size_t>(code - 128)] = row.replacement;
    return t;
  }();
  return table;
}

}  // namespace

std::string PrepareText(std::string_view text) {
  std::string in(text);
  std::string out;
  out.reserve(in.size() + 16);
  const std::size_t n = in.size();
  auto at = [&](std::size_t i) -> int {
    return i < n ? static_cast<unsigned char>(in[i]) : kNoChar;
  };
  for (std::size_t i = 0; i < n; ++i) {
    int c = at(i);
    const bool letterBeside = (i > 0 && host::IsAsciiLetter(at(i - 1))) || host::IsAsciiLetter(at(i + 1));
    // "Wagner" reads as uagner and "show" as shou; a lone W or Y is a letter name.
    if ((c == 'W' || c == 'w') && letterBeside) c = 'u';
    if ((c == 'Y' || c == 'y') && letterBeside) c = 'i';
    in[i] = static_cast<char>(c);
    // "d'água": the apostrophe of the elision is not a stress mark.
    if (c == '\'' && i > 0 && (at(i - 1) == 'D' || at(i - 1) == 'd')) continue;
    std::string_view rep;
    char single = static_cast<char>(c);
    if (c < 32) {
      rep = {};
    } else if (c >= 128) {
      rep = HighTable()[static_cast<std::size_t>(c - 128)];
    } else {
      rep = std::string_view(&single, 1);
    }
    if (rep.empty()) {
      out += ' ';
      out += kUnknownMark;
      out += ' ';
    } else {
      out += rep;
    }
  }
  return out;
}

}  // namespace synth

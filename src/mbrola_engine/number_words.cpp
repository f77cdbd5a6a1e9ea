// Portuguese number words.
#include "mbrola_engine/number_words.h"

#include <string_view>

#include "host/cp1252.h"

namespace mbrola {
namespace {

using namespace host::literals;

const std::string_view kUnits[10] = {"zero", "um", "dois", "três"_w, "quatro",
                                     "cinco", "seis", "sete", "oito", "nove"};
const std::string_view kTeens[10] = {"dez", "onze", "doze", "treze", "quatorze",
                                     "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// Slots 0 and 1 stay empty: GroupWords skips a zero tens digit and sends a tens digit of 1 to
// kTeens.
const std::string_view kTens[10] = {"", "", "vinte", "trinta", "quarenta",
                                    "cinqüenta"_w, "sessenta", "setenta", "oitenta", "noventa"};
// Slot 1 is the form used when more follows; GroupWords answers a bare 100 with "cem" before it
// looks here.
const std::string_view kHundreds[10] = {"", "cento", "duzentos", "trezentos", "quatrocentos",
                                        "quinhentos", "seiscentos", "setecentos", "oitocentos",
                                        "novecentos"};

// Group 0 holds the trillions, group 3 the thousands.
const std::string_view kScaleOne[4] = {"trilhão "_w, "bilhão "_w, "milhão "_w, "mil "};
const std::string_view kScaleMany[4] = {"trilhões "_w, "bilhões "_w, "milhões "_w, "mil "};

const std::string_view kOrdinalUnits[10] = {"", "primeiro", "segundo", "terceiro", "quarto",
                                            "quinto", "sexto", "sétimo"_w, "oitavo", "nono"};
const std::string_view kOrdinalTens[10] = {
    "",          "décimo"_w,        "vigésimo"_w,   "trigésimo"_w,   "quadragésimo"_w,
    "quinquagésimo"_w, "sexagésimo"_w, "septuagésimo"_w, "octagésimo"_w, "nonagésimo"_w};
const std::string_view kOrdinalHundreds[10] = {
    "",           "centésimo"_w,      "ducentésimo"_w,    "tricentésimo"_w,
    "quadrigentésimo"_w, "quingentésimo"_w, "seiscentésimo"_w, "septigentésimo"_w,
    "octigentésimo"_w,   "nongentésimo"_w};

constexpr std::string_view kJoin = " e ";
constexpr int kThousands = 3;

std::string Form(std::string_view word, Gender gender) {
  std::string w(word);
  // Every ordinal word in the tables ends in "o", a single byte in Windows-1252, so replacing the
  // last byte gives the feminine: "sétimo" becomes "sétima".
  if (gender == Gender::kFeminine && !w.empty()) w.back() = 'a';
  return w;
}

}  // namespace

// The digit is an unchecked index, so the caller must keep it within 0..9.
std::string_view UnitsWord(int digit) { return kUnits[digit]; }

std::string GroupWords(char h, char t, char u) {
  const int hd = h - '0', td = t - '0', ud = u - '0';
  if (hd == 0 && td == 0 && ud == 0) return {};
  if (hd == 1 && td == 0 && ud == 0) return "cem";
  std::string w;
  if (hd != 0) {
    w = kHundreds[hd];
    if (td == 0 && ud == 0) return w;
    w += kJoin;
  }
  // A tens digit of 1 takes the units digit with it, so the units step below is not reached: "115"
  // gives "cento e quinze".
  if (td == 1) return w += kTeens[ud];
  if (td != 0) {
    w += kTens[td];
    if (ud == 0) return w;
    w += kJoin;
  }
  if (ud != 0) w += kUnits[ud];
  return w;
}

std::string CardinalWords(std::int64_t n) {
  if (n <= 0) return "zero";
  std::string digits = std::to_string(n);
  if (digits.size() > 15) digits = digits.substr(digits.size() - 15);
  // Padding to 15 digits fixes five groups of three, so that the group index alone picks the scale
  // word: 1001 becomes "000000000001001", with "001" in groups 3 and 4.
  digits.insert(0, 15 - digits.size(), '0');
  std::string part[5];
  for (int i = 0; i < 5; ++i) {
    const std::string_view g(digits.data() + 3 * i, 3);
    if (i == kThousands && g == "001") {
      part[i] = kScaleOne[i];  // "mil", never "um mil": "um milhão e mil"
      continue;
    }
    part[i] = GroupWords(g[0], g[1], g[2]);
    if (i < 4 && g != "000") {
      part[i] += ' ';
      part[i] += g == "001" ? kScaleOne[i] : kScaleMany[i];
    }
  }
  int last = -1;
  for (int i = 0; i < 5; ++i)
    if (!part[i].empty()) last = i;
  // "e" joins the last group only when it is a round hundred or below one
  // hundred: "mil e cem", "mil e um", but "mil cento e vinte".
  const std::string_view lastGroup(digits.data() + 3 * last, 3);
  const bool joined = lastGroup[0] == '0' || lastGroup.substr(1) == "00";
  std::string result, link;
  for (int i = 0; i <= last; ++i) {
    // link stays empty until a group has been written, so a number with a single group gets no "e"
    // in front. For 2500000 the last group is "500", which is joined: "dois milhões e quinhentos
    // mil ".
    if (i == last && !part[i].empty() && joined) result += link;
    result += part[i];
    if (!part[i].empty()) link = "e ";
  }
  return result;
}

std::string OrdinalWords(std::int64_t n, Gender gender) {
  // A negative number also goes to CardinalWords, which gives "zero" for it.
  if (n >= 2000 || n < 0) return CardinalWords(n);
  if (n == 0) return "zero";
  std::string text;
  const std::string_view* columns[3] = {kOrdinalUnits, kOrdinalTens, kOrdinalHundreds};
  std::int64_t rest = n;
  for (int col = 0; col < 3; ++col, rest /= 10) {
    const int d = static_cast<int>(rest % 10);
    // Digits come units first, so each word goes in front of the text. For 121 in the feminine:
    // "primeira ", "vigésima primeira ", "centésima vigésima primeira ".
    if (d != 0) text = Form(columns[col][d], gender) + ' ' + text;
  }
  // Three divisions leave the thousands digit, 0 or 1 as n is below 2000; 1500 reads "milésimo
  // quingentésimo".
  if (rest % 10 != 0) text = Form("milésimo"_w, gender) + ' ' + text;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace mbrola

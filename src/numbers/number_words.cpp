// A whole number written out in Brazilian Portuguese words:
// 123 is "cento e vinte e tres", 1000 is "mil ", 1234 is "mil duzentos e
// trinta e quatro", 1000000 is "um milhão ".
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/cp1252.h"
#include "numbers/number_speech.h"

namespace numbers {
namespace {

using namespace host::literals;

constexpr std::array<std::string_view, 10> kUnits = {
    "zero", "um", "dois", "tres", "quatro", "cinco", "seis", "sete", "oito", "nove"};
constexpr std::array<std::string_view, 10> kTeens = {
    "dez", "onze", "doze", "treze", "quatorze",
    "quinze", "dezesseis", "dezessete", "dezoito", "dezenove"};
// Indexed by the tens digit; 0 and 1 are never looked up here.
constexpr std::array<std::string_view, 10> kTens = {
    "", "", "vinte", "trinta", "quarenta", "cinquenta", "sessenta", "setenta", "oitenta", "noventa"};
constexpr std::array<std::string_view, 10> kHundreds = {
    "", "cento", "duzentos", "trezentos", "quatrocentos",
    "quinhentos", "seiscentos", "setecentos", "oitocentos", "novecentos"};

// Groups 0..4: trillions, billions, millions, thousands, units.
constexpr std::array<std::string_view, 5> kScaleOne = {
    "trilhão "_w, "bilhão "_w, "milhão "_w, "mil ", ""};
constexpr std::array<std::string_view, 5> kScaleMany = {
    "trilhões "_w, "bilhões "_w, "milhões "_w, "mil ", ""};

constexpr int kGroups = 5;
constexpr int kThousands = 3;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string GroupToWords(std::string_view threeDigits) {
  if (threeDigits.size() != 3 || !IsDigit(threeDigits[0]) || !IsDigit(threeDigits[1]) ||
      !IsDigit(threeDigits[2]))
    return {};
  const int h = threeDigits[0] - '0';
  const int t = threeDigits[1] - '0';
  const int u = threeDigits[2] - '0';
  if (h == 0 && t == 0 && u == 0) return {};
  if (h == 1 && t == 0 && u == 0) return "cem";

  std::string words;
  if (h != 0) {
    words += kHundreds[h];
    if (t == 0 && u == 0) return words;
    words += " e ";
  }
  if (t == 1) return words += kTeens[u];
  if (t != 0) {
    words += kTens[t];
    if (u == 0) return words;
    words += " e ";
  }
  if (u > 0) words += kUnits[u];
  return words;
}

std::string NumberToWords(std::int32_t value) {
  if (value == 0) return "zero";
  // Negative values are outside what any caller passes; their magnitude is
  // spoken rather than garbage.
  std::int64_t magnitude = value;
  if (magnitude < 0) magnitude = -magnitude;

  std::string digits = std::string(14, '0') + std::to_string(magnitude);
  digits = digits.substr(digits.size() - 3 * kGroups);

  std::array<std::string, kGroups> groups;
  int last = -1;
  for (int i = 0; i < kGroups; ++i) {
    const std::string_view g = std::string_view(digits).substr(3 * i, 3);
    if (i == kThousands && g == "001") {
      groups[i] = kScaleOne[i];  // "mil", never "um mil": "um milhão e mil"
    } else {
      groups[i] = GroupToWords(g);
      if (!groups[i].empty() && !kScaleOne[i].empty())
        groups[i] += ' ' + std::string(g == "001" ? kScaleOne[i] : kScaleMany[i]);
    }
    if (!groups[i].empty()) last = i;
  }

  // "e" joins the last group only when that group is a round hundred or
  // below one hundred: "mil e cem", "mil e cinco", but "mil duzentos e
  // trinta e quatro".
  const std::string_view lastGroup = std::string_view(digits).substr(3 * last, 3);
  const bool joined = lastGroup[0] == '0' || lastGroup.substr(1) == "00";
  std::string words;
  for (int i = 0; i <= last; ++i) {
    if (i == last && !words.empty() && joined) words += "e ";
    words += groups[i];
  }
  return words;
}

}  // namespace numbers

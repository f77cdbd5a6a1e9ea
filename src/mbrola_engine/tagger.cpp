// The tagger and the choice of intonation codes.
#include "mbrola_engine/tagger.h"

#include "mbrola_engine/normaliser.h"
#include "mbrola_engine/prosody.h"

namespace mbrola {
namespace {

// Turns text into bracketed items, a two-character class and then the token, and gives each item a
// code from a pattern table. TagText puts a [--] mark at the start and after a period, ! or ?.
// ChooseIntonation reads the classes back out of the brackets, so both rely on one layout: class
// at index 1 and 2, token from index 4.
constexpr std::string_view kBoundary = "[--]";
constexpr std::string_view kDefaultCode = "555";

std::string ClassOf(const std::string& item) { return item.size() >= 3 ? item.substr(1, 2) : std::string(); }

// An empty pattern field matches any class, even the empty one that stands for a missing neighbour
// at either end of the list.
bool Fits(const std::string& field, const std::string& klass) { return field.empty() || field == klass; }

}  // namespace

std::vector<std::string> TagText(std::string_view text) {
  std::vector<std::string> items{std::string(kBoundary)};
  const std::size_t n = text.size();
  std::size_t p = 0;
  while (true) {
    while (p < n && text[p] == ' ') ++p;
    std::string klass, token;
    if (p + 1 < n && text[p] == '.' && text[p + 1] == '.') {
      klass = ".-";  // a run of periods is one mark
      token = ".";
      while (p < n && text[p] == '.') ++p;
    } else if (p < n && !IsLetter(static_cast<unsigned char>(text[p]))) {
      klass = std::string(2, text[p]);
      token = std::string(1, text[p]);
      ++p;
    } else {
      const std::size_t start = p;
      while (p < n && IsLetter(static_cast<unsigned char>(text[p]))) ++p;
      token = std::string(text.substr(start, p - start));
      // Only the end of the text gives an empty token, since a character that is not a letter took
      // a branch above.
      if (token.empty()) break;
      klass = KeyWordClass(token);
      if (klass.empty()) klass = "XX";
    }
    items.push_back("[" + klass + "]" + token);
    if (token[0] == '.' || token[0] == '!' || token[0] == '?') items.emplace_back(kBoundary);
  }
  return items;
}

std::vector<std::string> ChooseIntonation(const std::vector<std::string>& tagged) {
  std::vector<std::string> out;
  char lastLevel = '5';
  for (std::size_t i = 0; i < tagged.size(); ++i) {
    const std::string previous = i > 0 ? ClassOf(tagged[i - 1]) : std::string();
    const std::string current = ClassOf(tagged[i]);
    const std::string next = i + 1 < tagged.size() ? ClassOf(tagged[i + 1]) : std::string();
    std::string code(kDefaultCode);
    for (const IntonationPattern& p : Prosody().patterns) {
      if (Fits(p.previous, previous) && Fits(p.current, current) && Fits(p.next, next)) {
        code = p.code;
        // A leading ? takes the third character of the code before it: after 357, ?55 becomes 755.
        // The first item gets the initial 5.
        if (code.starts_with('?')) code[0] = lastLevel;
        break;
      }
    }
    if (code.size() >= 3) lastLevel = code[2];
    out.push_back(code + "|" + (tagged[i].size() > 4 ? tagged[i].substr(4) : std::string()));
  }
  return out;
}

}  // namespace mbrola

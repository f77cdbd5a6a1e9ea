// Building and linking the phoneme list.
#include "mbrola_engine/phoneme_list.h"

#include <string_view>

#include "mbrola_engine/exceptions.h"
#include "mbrola_engine/latin1.h"
#include "mbrola_engine/phoneme_rules.h"
#include "mbrola_engine/stress.h"

namespace mbrola {
namespace {

constexpr char kEndMarker = '\xA8';  // "¨": end of the lengthened region

// The pause for a punctuation token; nullptr for one that has none (blank)
// and for characters that are no kept mark.
const char* PauseFor(char c) {
  switch (c) {
    case ',': return "_,";
    case ':': return "_:";
    case ';': return "_;";
    case '.': return "_.";
    case '(': return "_(";
    case ')': return "_)";
    case '!': return "_!";
    case '?': return "_?";
    default: return nullptr;
  }
}

bool IsKeptMark(char c) { return c == ' ' || PauseFor(c) != nullptr; }

}  // namespace

PhonemeList BuildPhonemeList(const std::vector<std::string>& tagged) {
  PhonemeList out;
  for (const std::string& item : tagged) {
    out.push_back(";" + item);
    // The tag is a three-character code and a bar, so the token starts at index 4; an item that
    // ends there is a phrase boundary and gets the pause "__".
    std::string token = item.size() > 4 ? Upper(std::string_view(item).substr(4)) : std::string();
    if (token.empty()) {
      out.emplace_back("__");
      out.emplace_back();
    } else if (IsKeptMark(token[0])) {
      // A blank leaves only its tagged line.
      if (const char* pause = PauseFor(token[0])) out.emplace_back(pause);
    } else {
      ApplyExceptions(token);
      // Stress 0 makes TranslateWord leave out the ">" mark.
      const std::int32_t stress = IsUnstressedWord(token) ? 0 : StressPosition(token);
      TranslateWord(token, stress, out);
    }
  }
  out.emplace_back("__");
  LinkWords(out);
  return out;
}

void LinkWords(PhonemeList& list) {
  // The first line that can follow a whole word is at 3, after the word's tagged line, a phoneme
  // and its empty line; list[i - 1] is then that empty line and list[i - 2] the phoneme before it.
  // After a pause list[i - 2] is a tagged line, so "mar, azul" keeps its r2.
  for (std::size_t i = 3; i + 1 < list.size();) {
    if (!list[i].starts_with(';')) {
      ++i;
      continue;
    }
    std::string_view first = list[i + 1];
    if (first.starts_with(kEndMarker)) first.remove_prefix(1);
    if (!first.empty() && std::string_view("aeiouwy").find(first[0]) != std::string_view::npos) {
      std::string& last = list[i - 2];
      if (last == "r2") last = "r";
      else if (last == "s2") last = "z";
    }
    i += 2;
  }
}

}  // namespace mbrola

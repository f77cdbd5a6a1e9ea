// Loading the rule file into chains, and matching centre and contexts.
#include "host/cp1252_letters.h"
#include "synth/letter_rules.h"

#include <array>

#include "host/files.h"
#include "host/module_state.h"
#include "synth/letter_classes.h"
#include "synth/text_lines.h"
#include "synth/translator.h"

namespace synth {

namespace {

// Turns rule text into letter rules and answers whether one of them fits a word at a given
// position. The rules lie in one vector in file order, and the chains are threaded through it by
// index, each starting from a table slot for the first centre character. A caller takes ChainHead,
// follows next through RuleAt and asks RuleMatches, which tests centre, left and right in that
// order. All of them share one store, so a load replaces the rules and ends the life of references
// handed out by RuleAt.
struct RuleStore {
  std::vector<LetterRule> rules;
  std::array<int, 64> heads{};
  // Index 0 is a real rule, so an empty chain needs -1 rather than the zero the array starts with.
  RuleStore() { heads.fill(-1); }
};

RuleStore& Store() {
  static RuleStore store;
  return store;
}

void ResetRules() { Store() = RuleStore{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetRules);

std::string Field(std::string_view part, std::size_t width) {
  return std::string(part.substr(0, width));
}

// Only the word's letter is upper-cased, so pattern letters must be capitals to match; a vowel
// capitalised for stress matches just as its small letter does.
bool UpperEquals(int c, int pattern) { return c != kNoChar && host::AsciiUpper(c) == pattern; }

bool IsAO(int c) { return c == 'A' || c == 'O' || c == 'a' || c == 'o'; }
bool IsEI(int c) { return c == 'E' || c == 'I' || c == 'e' || c == 'i'; }

// Reads the pattern from its last character, the one next to the centre, while the cursor walks
// towards the front of the word. "%" tests without moving the cursor; the other symbols consume
// what they match.
bool MatchLeft(std::string_view pattern, const WordView& w, int cursor) {
  for (std::size_t k = pattern.size(); k-- > 0;) {
    const int c = w.At(cursor);
    switch (pattern[k]) {
      case '%':
        if (c != kNoChar) return false;
        break;
      case '#':
        // At least one vowel or mark is required; the loop then consumes the whole run, so the
        // pattern character to the left of "#" is tested against whatever precedes the run.
        if (!host::IsAsciiVowel(c) && !IsMark(c)) return false;
        while (host::IsAsciiVowel(w.At(cursor)) || IsMark(w.At(cursor))) --cursor;
        break;
      case ']':
        // a or o, or a mark written after one: "ã" counts as the vowel it sits on
        if (IsAO(c)) {
          --cursor;
        } else if (IsMark(c) && IsAO(w.At(cursor - 1))) {
          cursor -= 2;
        } else {
          return false;
        }
        break;
      case '_':
        if (host::IsAsciiVowel(c)) {
          --cursor;
        } else if (IsMark(c) && host::IsAsciiVowel(w.At(cursor - 1))) {
          cursor -= 2;
        } else {
          return false;
        }
        break;
      case '|':
        if (c != 'n' && c != 'r' && c != 's') return false;
        --cursor;
        break;
      default:
        if (!UpperEquals(c, static_cast<unsigned char>(pattern[k]))) return false;
        --cursor;
    }
  }
  return true;
}

bool MatchRight(std::string_view pattern, const WordView& w, int cursor) {
  for (const char pc : pattern) {
    const int c = w.At(cursor);
    switch (pc) {
      case '%':
        if (c != kNoChar) return false;
        break;
      case '#':
        if (!host::IsAsciiVowel(c) && !IsMark(c)) return false;
        while (host::IsAsciiVowel(w.At(cursor)) || IsMark(w.At(cursor))) ++cursor;
        break;
      case '*':
        // A look-ahead: the cursor stays, so the next pattern character tests this same consonant.
        if (!host::IsAsciiConsonant(c) || c == 'r' || c == 'l') return false;
        break;
      case '+':
        if (!IsEI(c)) return false;
        cursor += IsMark(w.At(cursor + 1)) ? 2 : 1;
        break;
      case '&':
        if (c != 'l' && c != 'n' && c != 'm' && c != 'r' && c != 'z') return false;
        ++cursor;
        break;
      case '[':
        // Holds just past the end of the word or at a consonant other than h, and consumes
        // nothing.
        if (cursor != w.Length() + 1 && !(host::IsAsciiConsonant(c) && c != 'h')) return false;
        break;
      case '\\':
        // an optional s: "casa" and "casas" end the same way
        if (c == 's') ++cursor;
        break;
      default:
        if (!UpperEquals(c, static_cast<unsigned char>(pc))) return false;
        ++cursor;
    }
  }
  return true;
}

}  // namespace

int WordView::At(int p) const {
  if (p < 1 || p > Length()) return kNoChar;
  // The cast keeps codes above 127 positive, as the pattern codes are when they are compared.
  return static_cast<unsigned char>((*chars)[static_cast<std::size_t>(p - 1)]);
}

// For example, "A(CH)E=x|note" gives left A, centre CH, right E and phonemes x; the text after "|"
// is dropped.
LetterRule ParseRuleLine(std::string_view line) {
  LetterRule r;
  const std::size_t open = line.find('(');
  if (open == std::string_view::npos) {
    r.left = Field(line, 5);
    return r;
  }
  r.left = Field(line.substr(0, open), 5);
  std::string_view rest = line.substr(open + 1);
  const std::size_t close = rest.find(')');
  // Without a ")" the cut runs to the end of the line: "A(CH" still yields the centre CH, with
  // right and phonemes empty.
  r.centre = Field(rest.substr(0, close), 5);
  if (close == std::string_view::npos) return r;
  rest = rest.substr(close + 1);
  const std::size_t eq = rest.find('=');
  r.right = Field(rest.substr(0, eq), 5);
  if (eq == std::string_view::npos) return r;
  rest = rest.substr(eq + 1);
  r.phonemes = Field(rest.substr(0, rest.find('|')), 11);
  return r;
}

void LoadRulesFromText(std::string_view text) {
  RuleStore& s = Store();
  s.rules.clear();
  s.heads.fill(-1);
  int previous = -1;
  ForEachLine(text, [&](std::string_view line) {
    LetterRule r = ParseRuleLine(line);
    // A rule without a centre would never advance the word, and one whose
    // centre begins outside 32..95 can never be reached: both are skipped.
    if (r.centre.empty()) return true;
    const int first = static_cast<unsigned char>(r.centre[0]);
    if (first < 32 || first > 95) return true;
    const int index = static_cast<int>(s.rules.size());
    s.rules.push_back(std::move(r));
    int& head = s.heads[static_cast<std::size_t>(first - 32)];
    // A rule placed away from its group joins the chain of the rule before it.
    if (head < 0) {
      head = index;
    } else if (previous >= 0) {
      // With centres A, B, A as rules 0, 1, 2, rule 2 is linked after rule 1 and hangs on the
      // chain of B. Rules sharing a first character must therefore stand together to be tried in
      // turn.
      s.rules[static_cast<std::size_t>(previous)].next = index;
    }
    previous = index;
    return true;
  });
}

int ChainHead(int c) {
  if (c < 32 || c > 95) return -1;
  return Store().heads[static_cast<std::size_t>(c - 32)];
}

// The index is not checked: it must come from ChainHead or a rule's next, and must not be -1.
const LetterRule& RuleAt(int index) { return Store().rules[static_cast<std::size_t>(index)]; }

// For a two-letter centre at position 3, the left context starts at 2 and the right one at 5. A
// centre running past the word fails, because At answers kNoChar there.
bool RuleMatches(const LetterRule& rule, const WordView& word, int position) {
  const int n = static_cast<int>(rule.centre.size());
  for (int i = 0; i < n; ++i)
    if (!UpperEquals(word.At(position + i), static_cast<unsigned char>(rule.centre[static_cast<std::size_t>(i)])))
      return false;
  return MatchLeft(rule.left, word, position - 1) && MatchRight(rule.right, word, position + n);
}

host::LoadResult LoadRules(std::string_view windowsPath) {
  // Loading the rules starts a new exception list as well.
  ClearExceptionList();
  // Emptied before the read, so a file that cannot be read leaves no rules rather than the old
  // ones.
  Store().rules.clear();
  Store().heads.fill(-1);
  const auto text = host::ReadWholeFile(windowsPath);
  if (!text) return host::UnreadableFile(windowsPath);
  LoadRulesFromText(*text);
  return {};
}

void FreeRules() {
  Store().rules.clear();
  Store().rules.shrink_to_fit();
  // The heads are indexes into the vector just emptied, so they must return to -1 with it.
  Store().heads.fill(-1);
}

}  // namespace synth

// The prosody file's loader and the lookups over what it loaded.
#include "mbrola_engine/prosody.h"

#include <algorithm>
#include <optional>

#include "host/cp1252.h"
#include "mbrola_engine/latin1.h"
#include "mbrola_engine/loaded_lists.h"

namespace mbrola {
namespace {

using namespace host::literals;

constexpr std::int32_t kDefaultDuration = 100;
constexpr std::size_t kValueLength = 999;

// The configuration shared by the loader and the lookups, held in internal::Lists().
ProsodyConfig& P() { return internal::Lists().prosody; }

struct Line {
  int number;  // 1-based, in the file
  std::string text;
};
using Lines = std::vector<Line>;

// Every fault of one load, in file order.
class Faults {
 public:
  // Both the name and the list are only referred to, so they must outlive this object.
  Faults(std::string_view file, std::vector<host::LoadFailure>& out) : file_(file), out_(out) {}
  void Tell(std::string_view text) { out_.push_back(host::FailureAtLine(file_, 0, text)); }
  void TellLine(std::string_view text, const Line& line) {
    out_.push_back(host::FailureAtLine(file_, line.number, std::string(text) + line.text));
  }

 private:
  std::string_view file_;
  std::vector<host::LoadFailure>& out_;
};

// The lines of a section (without its header), or nothing without the header.
std::optional<Lines> Section(const std::vector<std::string>& lines, std::string_view header) {
  // The first header that matches counts, and its section runs to the next line that starts with
  // "[".
  std::size_t i = 0;
  while (i < lines.size() && Trim(lines[i]) != header) ++i;
  if (i == lines.size()) return std::nullopt;
  Lines body;
  for (++i; i < lines.size() && !lines[i].starts_with('['); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == '*' || line[0] == ';') continue;
    // i counts from 0 and comment lines are skipped, so the line's number in the file is kept here
    // for the messages.
    body.push_back({static_cast<int>(i + 1), line});
  }
  return body;
}

std::string_view Value(std::string_view line, std::size_t eq) {
  // eq must be a real position: npos + 1 wraps to 0 and would make the whole line the value, so
  // callers test for "=" first.
  return Trim(line.substr(eq + 1).substr(0, kValueLength));
}

// A level or a pitch in Hz: a whole number that is not negative.
std::optional<std::int32_t> Level(std::string_view text) {
  auto v = ParseWholeNumber(text);
  if (!v || *v < 0) return std::nullopt;
  return v;
}

// A duration that is no number is a fault that loading goes on past.
bool ReadDurations(const Lines& section, Faults& faults) {
  for (const Line& l : section) {
    const std::string& line = l.text;
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      faults.TellLine("Configuração da prosódia: fonema errado: "_w, l);
      return false;
    }
    // Entries beyond kMaxDurations are dropped without a fault, but only after the test for "=",
    // which still ends the load.
    if (static_cast<int>(P().durations.size()) >= kMaxDurations) continue;
    auto ms = Level(Value(line, eq));
    if (!ms) {
      faults.TellLine("Configuração da prosódia: fonema errado: "_w, l);
      ms = kDefaultDuration;
    }
    // Names are cut to two characters, so PhonemeDuration can't find a longer one and gives the
    // default.
    P().durations.emplace_back(std::string(Trim(std::string_view(line).substr(0, eq)).substr(0, 2)), *ms);
  }
  return true;
}

bool ReadKeyWords(const Lines& section, Faults& faults) {
  for (const Line& l : section) {
    const std::string& line = l.text;
    const std::size_t eq = line.find('=');
    const std::string klass = eq == std::string::npos ? std::string() : Upper(Value(line, eq).substr(0, 2));
    // A class is two characters: the tagged items are read by position.
    if (klass.size() != 2) {
      faults.TellLine("Configuração da prosódia: chave errada: "_w, l);
      return false;
    }
    if (static_cast<int>(P().keyWords.size()) >= kMaxKeyWords) continue;
    P().keyWords.push_back({Upper(Trim(std::string_view(line).substr(0, eq))), klass});
  }
  // KeyWordClass does a binary search and needs this order. Being stable, the sort keeps equal
  // words in file order, so the first entry of a repeated word is the one found.
  std::stable_sort(P().keyWords.begin(), P().keyWords.end(),
                   [](const KeyWord& a, const KeyWord& b) { return a.word < b.word; });
  return true;
}

// A code is a level digit (or "?": the previous word's last level) and two
// more level digits.
bool IsValidCode(std::string_view code) {
  if (code.size() != 3) return false;
  for (std::size_t i = 0; i < 3; ++i) {
    const bool digit = code[i] >= '0' && code[i] <= '9';
    if (!digit && !(i == 0 && code[i] == '?')) return false;
  }
  return true;
}

bool ReadPatternLine(const std::string& line) {
  // The two settings are tested before the pattern form, since "HERTZ=230" would otherwise pass as
  // a pattern with the code 230.
  if (line.starts_with("HERTZ=")) {
    auto hz = Level(std::string_view(line).substr(6));
    if (!hz) return false;
    P().basePitch = *hz;
    return true;
  }
  if (line.starts_with("TABHERTZ=")) {
    // Levels gather in a local array, so that a bad value part way leaves the stored ones
    // untouched.
    std::array<std::int32_t, 10> levels{};
    std::string_view rest = std::string_view(line).substr(9);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const std::size_t comma = rest.find(',');
      // A comma must follow each of the first nine values and none the tenth, so exactly ten are
      // accepted.
      if ((comma == std::string_view::npos) != (i == levels.size() - 1)) return false;
      auto v = Level(rest.substr(0, comma));
      if (!v) return false;
      levels[i] = *v;
      if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
    }
    P().pitchLevels = levels;
    return true;
  }
  const std::size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  IntonationPattern p;
  p.code = std::string(Value(line, eq));
  if (!IsValidCode(p.code)) return false;
  std::string_view fields = Trim(std::string_view(line).substr(0, eq));
  std::string* slots[3] = {&p.previous, &p.current, &p.next};
  for (int k = 0; k < 3; ++k) {
    // The third field takes all that is left. When a bar is missing the loop stops and the later
    // slots stay empty, matching any class: "AB|CD=?53" gives previous "AB", current "CD" and an
    // empty next.
    const std::size_t bar = k < 2 ? fields.find('|') : std::string_view::npos;
    *slots[k] = std::string(fields.substr(0, bar).substr(0, 3));
    if (bar == std::string_view::npos) break;
    fields.remove_prefix(bar + 1);
  }
  if (static_cast<int>(P().patterns.size()) < kMaxPatterns) P().patterns.push_back(p);
  return true;
}

}  // namespace

const ProsodyConfig& Prosody() { return P(); }

ProsodyLoad LoadProsody(std::string_view fileName) {
  // The old lists go before the file is read, so a failed load does not bring them back; it keeps
  // what was read up to the fault. The factors from SetProsodyFactors are not touched.
  P().durations.clear();
  P().keyWords.clear();
  P().patterns.clear();
  P().basePitch = kDefaultBasePitch;

  ProsodyLoad load;
  Faults faults(fileName, load.faults);
  // The fault that makes the file unusable is the last one told.
  const auto fail = [&load] {
    // The fault list must not be empty here: each caller has a fault told before it calls fail.
    load.result = load.faults.back();
    return load;
  };
  const auto lines = ReadLines(fileName);
  if (!lines) {
    // The message box says so; the result gives the system's reason.
    faults.Tell("Configuração da prosódia não foi achada"_w);
    load.result = host::UnreadableFile(fileName);
    return load;
  }
  const auto durations = Section(*lines, "[DURAÇÃO]"_w);
  if (!durations) {
    faults.Tell("Duração dos difones errada ou ausente"_w);
    return fail();
  }
  if (!ReadDurations(*durations, faults)) return fail();

  const auto keys = Section(*lines, "[CHAVES]");
  if (!keys) {
    faults.Tell("Prosódia: palavras chaves ausentes"_w);
    return fail();
  }
  if (!ReadKeyWords(*keys, faults)) return fail();

  const auto patterns = Section(*lines, "[PROSÓDIA]"_w);
  if (!patterns) {
    faults.Tell("Prosódia: especificações ausentes"_w);
    return fail();
  }
  for (const Line& raw : *patterns) {
    // Upper case lets "hertz=" be recognised, while the message quotes the line as the file has
    // it.
    if (!ReadPatternLine(Upper(raw.text))) {
      faults.TellLine("Configuração da prosódia: chave errada: "_w, raw);
      return fail();
    }
  }
  // A load that succeeds may still carry faults, from durations replaced by the default.
  return load;
}

void SetProsodyFactors(double pitchFactor, double durationFactor) {
  P().pitchFactor = pitchFactor;
  P().durationFactor = durationFactor;
}

std::string KeyWordClass(std::string_view word) {
  const std::string key = Upper(word);
  const auto& keys = P().keyWords;
  // The comparison must agree with the sort in ReadKeyWords; lower_bound gives the first word not
  // below the key, so equality is tested afterwards.
  auto it = std::lower_bound(keys.begin(), keys.end(), key,
                             [](const KeyWord& k, const std::string& w) { return k.word < w; });
  if (it == keys.end() || it->word != key) return {};
  return it->klass;
}

std::int32_t PhonemeDuration(std::string_view phoneme) {
  for (const auto& [name, ms] : P().durations)
    if (name == phoneme) return ms;
  return kDefaultDuration;
}

}  // namespace mbrola

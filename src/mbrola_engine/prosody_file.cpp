// The prosody file's loader and the lookups over what it loaded.
#include "mbrola_engine/prosody.h"

#include <algorithm>
#include <optional>

#include "host/cp1252.h"
#include "host/window.h"
#include "mbrola_engine/latin1.h"

namespace mbrola {
namespace {

using namespace host::literals;

constexpr std::int32_t kDefaultDuration = 100;
constexpr std::size_t kValueLength = 999;

ProsodyConfig gProsody;

using Lines = std::vector<std::string>;

void Tell(std::string_view text) { host::MessageBox("ZAVORODU", text); }
void TellLine(std::string_view text, std::string_view line) { Tell(std::string(text) + std::string(line)); }

// The lines of a section (without its header), or nothing without the header.
std::optional<Lines> Section(const Lines& lines, std::string_view header) {
  std::size_t i = 0;
  while (i < lines.size() && Trim(lines[i]) != header) ++i;
  if (i == lines.size()) return std::nullopt;
  Lines body;
  for (++i; i < lines.size() && !lines[i].starts_with('['); ++i) {
    const std::string& line = lines[i];
    if (line.empty() || line[0] == '*' || line[0] == ';') continue;
    body.push_back(line);
  }
  return body;
}

std::string_view Value(std::string_view line, std::size_t eq) {
  return Trim(line.substr(eq + 1).substr(0, kValueLength));
}

// A level or a pitch in Hz: a whole number that is not negative.
std::optional<std::int32_t> Level(std::string_view text) {
  auto v = ParseWholeNumber(text);
  if (!v || *v < 0) return std::nullopt;
  return v;
}

bool ReadDurations(const Lines& section) {
  for (const std::string& line : section) {
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      TellLine("Configuração da prosódia: fonema errado: "_w, line);
      return false;
    }
    if (static_cast<int>(gProsody.durations.size()) >= kMaxDurations) continue;
    auto ms = Level(Value(line, eq));
    if (!ms) {
      TellLine("Configuração da prosódia: fonema errado: "_w, line);
      ms = kDefaultDuration;
    }
    gProsody.durations.emplace_back(std::string(Trim(std::string_view(line).substr(0, eq)).substr(0, 2)), *ms);
  }
  return true;
}

bool ReadKeyWords(const Lines& section) {
  for (const std::string& line : section) {
    const std::size_t eq = line.find('=');
    const std::string klass = eq == std::string::npos ? std::string() : Upper(Value(line, eq).substr(0, 2));
    // A class is two characters: the tagged items are read by position.
    if (klass.size() != 2) {
      TellLine("Configuração da prosódia: chave errada: "_w, line);
      return false;
    }
    if (static_cast<int>(gProsody.keyWords.size()) >= kMaxKeyWords) continue;
    gProsody.keyWords.push_back({Upper(Trim(std::string_view(line).substr(0, eq))), klass});
  }
  std::stable_sort(gProsody.keyWords.begin(), gProsody.keyWords.end(),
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
  if (line.starts_with("HERTZ=")) {
    auto hz = Level(std::string_view(line).substr(6));
    if (!hz) return false;
    gProsody.basePitch = *hz;
    return true;
  }
  if (line.starts_with("TABHERTZ=")) {
    std::array<std::int32_t, 10> levels{};
    std::string_view rest = std::string_view(line).substr(9);
    for (std::size_t i = 0; i < levels.size(); ++i) {
      const std::size_t comma = rest.find(',');
      if ((comma == std::string_view::npos) != (i == levels.size() - 1)) return false;
      auto v = Level(rest.substr(0, comma));
      if (!v) return false;
      levels[i] = *v;
      if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
    }
    gProsody.pitchLevels = levels;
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
    const std::size_t bar = k < 2 ? fields.find('|') : std::string_view::npos;
    *slots[k] = std::string(fields.substr(0, bar).substr(0, 3));
    if (bar == std::string_view::npos) break;
    fields.remove_prefix(bar + 1);
  }
  if (static_cast<int>(gProsody.patterns.size()) < kMaxPatterns) gProsody.patterns.push_back(p);
  return true;
}

}  // namespace

const ProsodyConfig& Prosody() { return gProsody; }

bool LoadProsody(std::string_view fileName) {
  gProsody.durations.clear();
  gProsody.keyWords.clear();
  gProsody.patterns.clear();
  gProsody.basePitch = kDefaultBasePitch;

  const auto lines = ReadLines(fileName);
  if (!lines) {
    Tell("Configuração da prosódia não foi achada"_w);
    return false;
  }
  const auto durations = Section(*lines, "[DURAÇÃO]"_w);
  if (!durations) {
    Tell("Duração dos difones errada ou ausente"_w);
    return false;
  }
  if (!ReadDurations(*durations)) return false;

  const auto keys = Section(*lines, "[CHAVES]");
  if (!keys) {
    Tell("Prosódia: palavras chaves ausentes"_w);
    return false;
  }
  if (!ReadKeyWords(*keys)) return false;

  const auto patterns = Section(*lines, "[PROSÓDIA]"_w);
  if (!patterns) {
    Tell("Prosódia: especificações ausentes"_w);
    return false;
  }
  for (const std::string& raw : *patterns) {
    const std::string line = Upper(raw);
    if (!ReadPatternLine(line)) {
      TellLine("Configuração da prosódia: chave errada: "_w, raw);
      return false;
    }
  }
  return true;
}

void SetProsodyFactors(double pitchFactor, double durationFactor) {
  gProsody.pitchFactor = pitchFactor;
  gProsody.durationFactor = durationFactor;
}

std::string KeyWordClass(std::string_view word) {
  const std::string key = Upper(word);
  const auto& keys = gProsody.keyWords;
  auto it = std::lower_bound(keys.begin(), keys.end(), key,
                             [](const KeyWord& k, const std::string& w) { return k.word < w; });
  if (it == keys.end() || it->word != key) return {};
  return it->klass;
}

std::int32_t PhonemeDuration(std::string_view phoneme) {
  for (const auto& [name, ms] : gProsody.durations)
    if (name == phoneme) return ms;
  return kDefaultDuration;
}

}  // namespace mbrola

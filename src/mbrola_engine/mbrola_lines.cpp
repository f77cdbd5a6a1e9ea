// Durations and pitch targets for the phoneme list.
#include "mbrola_engine/mbrola_lines.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "mbrola_engine/diphones.h"
#include "mbrola_engine/latin1.h"
#include "mbrola_engine/prosody.h"

namespace mbrola {
namespace {

constexpr char kEndMarker = '\xA8';  // "¨": the lengthened region ends here
constexpr int kStressed = 145;       // % of the duration from the stress on
constexpr int kPlain = 100;

// Carries over from one text to the next.
std::string gCurrentPhoneme;

struct WordState {
  int stressFactor = kPlain;
  std::string code = "555";
  int pitchStep = 0;  // 0 before the first phoneme, 2 at the stress, 3 after it
  std::size_t wordLength = 0;
  std::string previous = "_";
};

std::int64_t Scaled(double a, double b, double c) {
  return static_cast<std::int64_t>(std::trunc(a * b * c)) / 100;
}

// " 80 253", or nothing when the level gives no pitch.
std::string Target(char level, int position) {
  if (level < '0' || level > '9') return {};
  const ProsodyConfig& pro = Prosody();
  const std::int32_t v = pro.pitchLevels[static_cast<std::size_t>(level - '0')];
  if (v == 0) return {};
  const std::int64_t hz = Scaled(v, pro.pitchFactor, pro.basePitch);
  if (hz <= 0) return {};  // a pitch factor below zero gives no target
  return " " + std::to_string(position) + " " + std::to_string(hz);
}

std::string PitchTarget(WordState& w, bool isLast) {
  const std::string& code = w.code;
  switch (w.pitchStep) {
    case 0:
      w.pitchStep = 1;
      return code.size() > 0 ? Target(code[0], 50) : std::string();
    case 2:
      w.pitchStep = 3;
      return code.size() > 1 ? Target(code[1], 80) : std::string();
    case 3:
      return isLast && code.size() > 2 ? Target(code[2], 50) : std::string();
    default:
      return {};
  }
}

// The filler between two phonemes whose diphone the voice lacks: one that
// the voice joins on both sides, so that the filler itself asks for no
// missing diphone (é-m in "também": ee-y is there, y-m2 is not, so not y).
// r2 goes to a pause, the others to the glide y first. When no filler
// joins on both sides, the pause after r2, else y when it follows, else a
// pause.
std::string_view Filler(const std::string& previous, const std::string& current) {
  static constexpr std::string_view kAfterR2[] = {"_", "y", "w"};
  static constexpr std::string_view kOthers[] = {"y", "_", "w"};
  for (std::string_view f : previous == "r2" ? kAfterR2 : kOthers)
    if (HasDiphone(previous, f) && HasDiphone(f, current)) return f;
  if (previous == "r2" && HasDiphone("r2", "_")) return "_";
  if (HasDiphone(previous, "y")) return "y";
  return "_";
}

// Adds a filler when the voice lacks the diphone from the previous phoneme
// to the current one.
void CheckDiphone(WordState& w, const std::string& line, std::vector<std::string>& out) {
  const std::string& c = gCurrentPhoneme;
  if (c.empty()) return;
  if (!HasDiphone(w.previous, c)) out.push_back(std::string(Filler(w.previous, c)) + " 50");
  if (!line.empty()) w.previous = c;
}

// A phoneme line to "name ms [position hz]"; nothing for a line that holds
// no phoneme (a lone stress mark from a faulty rule).
std::optional<std::string> TimePhoneme(std::string line, WordState& w, bool isLast) {
  if (line.starts_with('>')) {
    w.stressFactor = kStressed;
    line.erase(0, 1);
    if (line.starts_with(kEndMarker)) line.erase(0, 1);
    w.pitchStep = 2;
  } else if (line.starts_with(kEndMarker)) {
    line.erase(0, 1);
    w.stressFactor = kPlain;
  }
  if (line.empty()) return std::nullopt;

  std::int64_t d = 0;
  if (line[0] == '_') {
    // A pause: "_" alone is 100 ms, "_ 250" says its length, "_," is looked up.
    if (line == "_") line = "_ 100";
    if (line.size() > 1 && line[1] == ' ') d = ParseWholeNumber(line.substr(2)).value_or(100);
    else d = PhonemeDuration(line);
    line = "_";
  } else {
    d = PhonemeDuration(line);
    if (w.pitchStep < 2) {
      // Long words are said faster up to their stress.
      if (w.wordLength > 13) d = d * 80 / 100;
      else if (w.wordLength > 9) d = d * 90 / 100;
    }
  }
  gCurrentPhoneme = line;
  const std::int64_t ms =
      Scaled(static_cast<double>(d), w.stressFactor, Prosody().durationFactor);
  return line + " " + std::to_string(ms < 0 ? 0 : ms) + PitchTarget(w, isLast);
}

}  // namespace

void ResetCurrentPhoneme() { gCurrentPhoneme.clear(); }

std::vector<std::string> BuildMbrolaLines(const PhonemeList& phonemes) {
  std::vector<std::string> out;
  WordState w;
  for (std::size_t i = 0; i < phonemes.size(); ++i) {
    const bool isLast = i + 1 == phonemes.size() || phonemes[i + 1].empty();
    std::string line = phonemes[i];
    if (line.empty()) {
      w.stressFactor = kPlain;
      gCurrentPhoneme.clear();
    } else if (line[0] == ';' && line.size() >= 5 && line[4] == '|') {
      w.code = line.substr(1, 3);
      line.erase(1, 4);
      w.wordLength = line.size();
      w.pitchStep = 0;
    } else {
      auto timed = TimePhoneme(line, w, isLast);
      if (!timed) continue;
      line = *timed;
    }
    CheckDiphone(w, line, out);
    out.push_back(line);
  }
  return out;
}

}  // namespace mbrola

// The punctuation level and which signs each level names.
#include "speaking/punctuation.h"

#include <string>

#include "host/cp1252_letters.h"
#include "host/module_state.h"
#include "speech_core/config_values.h"
#include "speech_core/speech_core.h"

namespace speech {
namespace {

struct LevelState {
  PunctuationLevel level = PunctuationLevel::kAll;
  bool chosenByKey = false;
};
LevelState gLevel;

void ResetLevel() { gLevel = LevelState{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetLevel);

// The marks of a sentence: at "most" and below they only pause.
bool IsSentenceMark(char c) {
  return c == ',' || c == '.' || c == ';' || c == ':' || c == '!' || c == '?';
}
// Marks that sit inside running text: named at "most", not at "some".
bool IsRunningMark(char c) {
  return c == '(' || c == ')' || c == '"' || c == '\'' || c == '-' || c == '/';
}
bool IsLetterOrDigit(char c) {
  const auto b = static_cast<unsigned char>(c);
  // Codes from 128 on are read as letters by the text speaking ("ç", "ã").
  return host::IsAsciiLetterOrDigit(b) || b >= 128;
}

constexpr const char* kLevelPrompts[] = {"_PONT0", "_PONT1", "_PONT2", "_PONT3"};

}  // namespace

PunctuationLevel ParsePunctuationLevel(std::string_view value) {
  const std::string v = UpperCaseText(value);
  if (v == "NENHUMA" || v == "0") return PunctuationLevel::kNone;
  if (v == "ALGUMA" || v == "1") return PunctuationLevel::kSome;
  if (v == "MAIORIA" || v == "2") return PunctuationLevel::kMost;
  return PunctuationLevel::kAll;
}

PunctuationLevel CurrentPunctuationLevel() { return gLevel.level; }
void SetPunctuationLevel(PunctuationLevel level) { gLevel.level = level; }

void ReadPunctuationLevel() {
  if (gLevel.chosenByKey) return;
  gLevel.level = ParsePunctuationLevel(ReadConfigValue("TRADUTOR", "PONTUACAO"));
}

void CyclePunctuationLevel() {
  gLevel.level = static_cast<PunctuationLevel>((static_cast<int>(gLevel.level) + 1) % 4);
  gLevel.chosenByKey = true;
  PlayPrompt(kLevelPrompts[static_cast<int>(gLevel.level)]);
}

void ResetPunctuationLevel() { gLevel = LevelState{}; }

bool IsWordOfSigns(std::string_view word) {
  if (word.empty()) return false;
  for (char w : word)
    if (IsLetterOrDigit(w)) return false;
  return true;
}

bool NamesSign(char c, bool wordOfSigns) {
  if (wordOfSigns) return true;
  switch (gLevel.level) {
    case PunctuationLevel::kAll: return true;
    case PunctuationLevel::kMost: return !IsSentenceMark(c);
    case PunctuationLevel::kSome: return !IsSentenceMark(c) && !IsRunningMark(c);
    case PunctuationLevel::kNone: return false;
  }
  return true;
}

}  // namespace speech

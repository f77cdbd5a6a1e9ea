// The whole front end, from text to MBROLA input lines.
#include "mbrola_engine/front_end.h"

#include <optional>

#include "host/cp1252.h"
#include "mbrola_engine/abbreviations.h"
#include "mbrola_engine/diphones.h"
#include "mbrola_engine/exceptions.h"
#include "mbrola_engine/latin1.h"
#include "mbrola_engine/mbrola_lines.h"
#include "mbrola_engine/normaliser.h"
#include "mbrola_engine/phoneme_list.h"
#include "mbrola_engine/phoneme_rules.h"
#include "mbrola_engine/prosody.h"
#include "mbrola_engine/tagger.h"

namespace mbrola {
namespace {

using namespace host::literals;

std::string gError;
// What the loaded data came from; nothing when no load succeeded.
std::optional<EngineSettings> gLoaded;

bool SameData(const EngineSettings& a, const EngineSettings& b) {
  return a.ruleFile == b.ruleFile && a.exceptionsFile == b.exceptionsFile &&
         a.abbreviationsFile == b.abbreviationsFile && a.prosodyFile == b.prosodyFile &&
         a.diphoneFile == b.diphoneFile;
}

}  // namespace

bool LoadFrontEnd(const EngineSettings& s) {
  gLoaded.reset();
  SetProsodyFactors(s.PitchFactor(), s.DurationFactor());
  ReleasePhonemeRules();
  ReleaseDiphoneList();
  if (!LoadRulesAndExceptions(s.ruleFile, s.exceptionsFile)) {
    gError = "Erro na base de dados de português"_w;
    return false;
  }
  if (!LoadAbbreviations(s.abbreviationsFile)) {
    gError = "Erro no arquivo de abreviaturas"_w;
    return false;
  }
  if (!LoadProsody(s.prosodyFile) || !LoadDiphoneList(s.diphoneFile)) {
    gError = "Erro no arquivo de prosódia"_w;
    return false;
  }
  gError.clear();
  gLoaded = s;
  return true;
}

const std::string& FrontEndError() { return gError; }

std::vector<std::string> MbrolaLinesFor(std::string_view text) {
  if (Trim(text).empty()) return {};
  const std::string normalised = NormaliseText(text);
  const PhonemeList phonemes = BuildPhonemeList(ChooseIntonation(TagText(normalised)));
  std::vector<std::string> lines = BuildMbrolaLines(phonemes);
  std::vector<std::string> sent;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty() || i + 1 == lines.size()) sent.push_back(std::move(lines[i]));
  return sent;
}

std::vector<std::string> InputLinesFor(std::string_view text, const EngineSettings& settings) {
  if (!gLoaded || !SameData(*gLoaded, settings)) {
    if (!LoadFrontEnd(settings)) return {};
  }
  SetProsodyFactors(settings.PitchFactor(), settings.DurationFactor());
  return MbrolaLinesFor(text);
}

}  // namespace mbrola

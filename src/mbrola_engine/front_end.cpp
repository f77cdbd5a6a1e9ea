// The whole front end, from text to MBROLA input lines.
#include "mbrola_engine/front_end.h"

#include <optional>

#include "host/cp1252.h"
#include "host/window.h"
#include "mbrola_engine/abbreviations.h"
#include "mbrola_engine/diphones.h"
#include "mbrola_engine/exceptions.h"
#include "mbrola_engine/latin1.h"
#include "mbrola_engine/loaded_lists.h"
#include "mbrola_engine/mbrola_lines.h"
#include "mbrola_engine/normaliser.h"
#include "mbrola_engine/phoneme_list.h"
#include "mbrola_engine/phoneme_rules.h"
#include "mbrola_engine/prosody.h"
#include "mbrola_engine/tagger.h"

namespace mbrola {
namespace {

using namespace host::literals;
using internal::Lists;

// Speed, pitch and voice are left out on purpose of the comparison: they do not change what the
// files hold, so a new speed causes no reload.
bool SameData(const EngineSettings& a, const EngineSettings& b) {
  return a.ruleFile == b.ruleFile && a.exceptionsFile == b.exceptionsFile &&
         a.abbreviationsFile == b.abbreviationsFile && a.prosodyFile == b.prosodyFile &&
         a.diphoneFile == b.diphoneFile;
}

// The message the user gets, with the file (and line) it is about.
bool Fail(std::string_view message, const host::LoadResult& result) {
  // Reads the failure without checking for one, so it must be given a failed result.
  Lists().error = std::string(message) + ": " + host::Describe(*result.failure);
  return false;
}

// Each fault of the prosody file in a message box of its own, as it is met.
void ShowProsodyFaults(const std::vector<host::LoadFailure>& faults) {
  for (const host::LoadFailure& f : faults)
    host::MessageBox("ZAVORODU", f.why + " (" + host::WhereOf(f) + ")");
}

}  // namespace

bool LoadFrontEnd(const EngineSettings& s) {
  // Forgotten before anything is replaced: if a step below fails, InputLinesFor sees no loaded
  // data and tries the whole load again on its next call.
  Lists().loadedFrom.reset();
  SetProsodyFactors(s.PitchFactor(), s.DurationFactor());
  ReleasePhonemeRules();
  // The diphones load last, so without this a failure in an earlier file would leave the previous
  // voice's list in place.
  ReleaseDiphoneList();
  if (auto r = LoadRulesAndExceptions(s.ruleFile, s.exceptionsFile); !r)
    return Fail("Erro na base de dados de português"_w, r);
  if (auto r = LoadAbbreviations(s.abbreviationsFile); !r) return Fail("Erro no arquivo de abreviaturas"_w, r);
  const ProsodyLoad prosody = LoadProsody(s.prosodyFile);
  // Shown before the result is tested, so the faults appear even when the prosody load as a whole
  // fails.
  ShowProsodyFaults(prosody.faults);
  if (!prosody.result) return Fail("Erro no arquivo de prosódia"_w, prosody.result);
  if (auto r = LoadDiphoneList(s.diphoneFile); !r) return Fail("Erro no arquivo de prosódia"_w, r);
  Lists().error.clear();
  // Set only once every file has loaded; it vouches for all the lists together.
  Lists().loadedFrom = s;
  return true;
}

const std::string& FrontEndError() { return Lists().error; }

std::vector<std::string> MbrolaLinesFor(std::string_view text) {
  if (Trim(text).empty()) return {};
  const std::string normalised = NormaliseText(text);
  const PhonemeList phonemes = BuildPhonemeList(ChooseIntonation(TagText(normalised)));
  std::vector<std::string> lines = BuildMbrolaLines(phonemes);
  // Empty lines end words and are dropped unless last: "a", "", "b", "" is sent as "a", "b", "".
  std::vector<std::string> sent;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (!lines[i].empty() || i + 1 == lines.size()) sent.push_back(std::move(lines[i]));
  return sent;
}

std::vector<std::string> InputLinesFor(std::string_view text, const EngineSettings& settings) {
  const auto& loaded = Lists().loadedFrom;
  if (!loaded || !SameData(*loaded, settings)) {
    if (!LoadFrontEnd(settings)) return {};
  }
  // Needed even when nothing was reloaded, since SameData does not notice a changed pitch or
  // speed.
  SetProsodyFactors(settings.PitchFactor(), settings.DurationFactor());
  return MbrolaLinesFor(text);
}

}  // namespace mbrola

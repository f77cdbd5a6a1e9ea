// The built-in translator and the MBROLA engine's front end up to its
// phoneme list (before durations and pitch, which are not compared).
#include "front_ends.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>

#include "host/cp1252.h"
#include "mbrola_engine/front_end.h"
#include "mbrola_engine/normaliser.h"
#include "mbrola_engine/phoneme_list.h"
#include "mbrola_engine/tagger.h"
#include "synth/translator.h"

namespace pronounce {
namespace {

// The words of a text as letter runs, for naming the examples.
std::vector<std::string> LetterRuns(const std::string& text) {
  std::vector<std::string> runs;
  std::string run;
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 0x80 || std::isalpha(u) || c == '\'') {
      run += c;
    } else if (!run.empty()) {
      runs.push_back(run);
      run.clear();
    }
  }
  if (!run.empty()) runs.push_back(run);
  return runs;
}

std::set<std::string> gDiphones;
std::map<std::string, std::vector<std::string>> gMissing;

// Pairs of neighbouring phonemes, pauses at both ends, that portug.dfn lacks.
void NoteMissingPairs(const std::vector<Phones>& words, const std::string& text) {
  if (gDiphones.empty()) return;
  Phones all{"_"};
  for (const Phones& w : words) all.insert(all.end(), w.begin(), w.end());
  all.push_back("_");
  for (std::size_t i = 1; i < all.size(); ++i) {
    const std::string pair = all[i - 1] + "-" + all[i];
    if (gDiphones.count(pair)) continue;
    std::vector<std::string>& examples = gMissing[pair];
    if (examples.size() < 4) examples.push_back(text);
  }
}

}  // namespace

const std::map<std::string, std::vector<std::string>>& MissingDiphones() { return gMissing; }

bool LoadBuiltin(const std::string& root, std::string& error) {
  const std::string dir = root + "/kopavi/som/difones/";
  host::LoadResult loaded = synth::LoadRules(dir + "regras.rgr");
  if (loaded) loaded = synth::LoadExceptionList(dir + "portug.exc");
  if (!loaded) error = host::Cp1252ToUtf8(host::Describe(*loaded.failure));  // the file and why
  return static_cast<bool>(loaded);
}

bool LoadMbrola(const std::string& root, std::string& error) {
  mbrola::EngineSettings s;
  s.folder = root + "/kopavi/zavorodu/";
  mbrola::SetDataFileNames(s);
  // The diphone list is only built where the voice is installed; the phoneme
  // list does not depend on it.
  if (!std::filesystem::exists(s.diphoneFile)) s.diphoneFile = "/dev/null";
  std::ifstream dfn(s.diphoneFile);
  std::string line;
  while (std::getline(dfn, line))
    if (!line.empty() && line[0] != ';') gDiphones.insert(line);
  if (!mbrola::LoadFrontEnd(s)) {
    error = host::Cp1252ToUtf8(mbrola::FrontEndError());  // it names the file
    return false;
  }
  return true;
}

std::vector<OurWord> BuiltinWords(const std::string& text) {
  const std::vector<Phones> phones =
      FromBuiltin(synth::TranslateToPhonemes(host::Utf8ToCp1252(text)));
  const std::vector<std::string> names = LetterRuns(text);
  std::vector<OurWord> words;
  for (std::size_t i = 0; i < phones.size(); ++i)
    words.push_back({phones.size() == names.size() ? names[i] : text, phones[i]});
  return words;
}

std::vector<OurWord> MbrolaWords(const std::string& text) {
  const std::string normalised = mbrola::NormaliseText(host::Utf8ToCp1252(text));
  const mbrola::PhonemeList list =
      mbrola::BuildPhonemeList(mbrola::ChooseIntonation(mbrola::TagText(normalised)));
  // The word lines name the tokens: ";555|casa".
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].starts_with(';') && i + 1 < list.size() && !list[i + 1].starts_with('_')) {
      const std::size_t bar = list[i].find('|');
      names.push_back(host::Cp1252ToUtf8(list[i].substr(bar + 1)));
    }
  const std::vector<Phones> phones = FromMbrolaList(list);
  NoteMissingPairs(phones, text);
  std::vector<OurWord> words;
  for (std::size_t i = 0; i < phones.size(); ++i) {
    Phones p = phones[i];
    MergeMbrolaSpellings(p);
    words.push_back({phones.size() == names.size() ? names[i] : text, p});
  }
  return words;
}

}  // namespace pronounce

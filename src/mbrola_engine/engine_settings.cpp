// The engine's settings from the ConfigFile.
#include "mbrola_engine/front_end.h"

#include "mbrola_engine/latin1.h"

namespace mbrola {
namespace {

// Missing, malformed and oversized text all come out as 0, so a bad value acts like a setting of
// 0.
int WholeNumberOr0(const std::string& text) { return ParseWholeNumber(text).value_or(0); }

}  // namespace

void SetDataFileNames(EngineSettings& s) {
  const std::string stem = s.folder + s.baseName;
  s.ruleFile = stem + ".nrl";
  s.exceptionsFile = stem + ".exc";
  s.abbreviationsFile = stem + ".abr";
  s.prosodyFile = stem + ".pro";
  s.diphoneFile = stem + ".dfn";
}

EngineSettings ReadEngineSettings(const ConfigReader& read) {
  EngineSettings s;
  if (std::string db = read("ZAVORODU", "MBROLA_DB"); !db.empty()) s.database = db;
  if (std::string dir = read("ZAVORODU", "DIR"); !dir.empty()) s.folder = dir;
  if (std::string base = read("ZAVORODU", "BASE"); !base.empty()) s.baseName = base;
  // SetDataFileNames only joins strings, so the separator has to be there first: "C:\voz" gives
  // "C:\voz\portug.nrl".
  if (!s.folder.ends_with('\\') && !s.folder.ends_with('/')) s.folder += '\\';
  SetDataFileNames(s);
  s.speed = WholeNumberOr0(read("SERVFALA", "VELOCIDADE"));
  // 11 and above fall back to 0 instead of being cut to 10; a speed of 12 would make
  // DurationFactor 0.8 - 12/15 = 0.
  if (s.speed > 10) s.speed = 0;  // as the speech services start an engine
  s.pitch = WholeNumberOr0(read("SERVFALA", "TOM"));
  return s;
}

}  // namespace mbrola

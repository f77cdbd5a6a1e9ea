// The engine's front end as a whole: its settings, loading its data files,
// and the MBROLA input lines for a text.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mbrola {

struct EngineSettings {
  std::string database = "br4";          // MBROLA voice, by name or path
  std::string folder = "\\kopavi\\zavorodu\\";  // ends with "\"
  std::string baseName = "portug";
  std::string ruleFile, exceptionsFile, abbreviationsFile, prosodyFile, diphoneFile;
  int speed = 0;  // 0..10, SERVFALA's VELOCIDADE
  int pitch = 0;  // SERVFALA's TOM

  double DurationFactor() const { return 0.8 - speed / 15.0; }
  double PitchFactor() const { return (pitch + 11) / 11.0; }
};

// Reads a ConfigFile value (section, key); empty when missing.
using ConfigReader = std::function<std::string(std::string_view, std::string_view)>;

// ZAVORODU's MBROLA_DB, DIR and BASE, and SERVFALA's VELOCIDADE and TOM,
// with their defaults; the five file names are folder + base name + ".nrl",
// ".exc", ".abr", ".pro", ".dfn".
EngineSettings ReadEngineSettings(const ConfigReader& read);
// Fills the five file names from the folder and the base name.
void SetDataFileNames(EngineSettings& s);

// Loads rules, exceptions, abbreviations, prosody and diphones and sets the
// voice factors. The prosody file's faults are shown in message boxes, each
// with its file and line. False with the reason in FrontEndError(), which
// names the file that failed.
bool LoadFrontEnd(const EngineSettings& settings);
const std::string& FrontEndError();
// Forgets everything loaded, the prosody factors and the last error, as at
// the program's start (tests start each case from there).
void ResetLoadedLists();

// The lines MBROLA is given for a text with what is loaded, without their
// CR LF: empty lines only where one ends the text. Nothing for a text of
// blanks.
std::vector<std::string> MbrolaLinesFor(std::string_view text);
// Loads the front end for these settings when it holds other ones, then
// MbrolaLinesFor. Nothing when the data cannot be loaded.
std::vector<std::string> InputLinesFor(std::string_view text, const EngineSettings& settings);

}  // namespace mbrola

// The ConfigFile lookup with its "@" substitution, and the sound folders.
#include <string>
#include <vector>

#include "host/cp1252_letters.h"
#include "host/ini.h"
#include "host/paths.h"
#include "host/module_state.h"
#include "speech_core/speech_core.h"
#include "speech_core/speech_core_state.h"

namespace speech {
namespace {

using internal::Core;

constexpr std::string_view kConfigName = "ZELTRA.INI";

// The bare name when the Windows folder holds the file (the profile reader
// looks there), else the copy in the start-up folder.
std::string ConfigFileName() {
  if (host::FileExists(host::WindowsFolder() + "/" + std::string(kConfigName)))
    return std::string(kConfigName);
  return Core().startupFolder + "\\" + std::string(kConfigName);
}

struct Override {
  std::string section, key, value;
};
std::vector<Override>& Overrides() {
  static std::vector<Override> overrides;
  return overrides;
}

void ResetOverrides() { Overrides().clear(); }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetOverrides);

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (host::AsciiUpper(a[i]) != host::AsciiUpper(b[i])) return false;
  }
  return true;
}

const Override* FindOverride(std::string_view section, std::string_view key) {
  for (const Override& o : Overrides())
    if (SameName(o.section, section) && SameName(o.key, key)) return &o;
  return nullptr;
}

bool EndsInSeparator(const std::string& folder) {
  return !folder.empty() && (folder.back() == '\\' || folder.back() == '/');
}

}  // namespace

// "@" stands for the environment folder (ZELTRA/PGMZELTRA, else the start-up
// folder): a leading "@", and every "@\". With PGMZELTRA c:\kopavi,
// "@\som\x" reads c:\kopavi\som\x, "d:\y@\z" reads d:\yc:\kopavi\z and
// "@som" reads c:\kopavisom. The folder put in is never searched again, so
// a PGMZELTRA that itself holds "@\" is taken as it stands instead of
// repeating without end.
std::string ReadConfigValue(std::string_view section, std::string_view key) {
  const std::string file = ConfigFileName();
  const std::string_view name = section.empty() ? std::string_view("ZELTRA") : section;
  const Override* given = FindOverride(name, key);
  std::string rest = given ? given->value : host::GetPrivateProfileString(name, key, "", 256, file);
  std::string folder;
  bool haveFolder = false;
  auto environmentFolder = [&]() -> const std::string& {
    if (!haveFolder) {
      folder = host::GetPrivateProfileString("ZELTRA", "PGMZELTRA", "", 256, file);
      if (folder.empty() || folder[0] == '@') folder = Core().startupFolder;
      haveFolder = true;
    }
    return folder;
  };
  std::string out;
  if (!rest.empty() && rest[0] == '@') {
    rest.erase(0, 1);
    out = environmentFolder();
  }
  for (;;) {
    const std::size_t at = rest.find("@\\");
    if (at == std::string::npos) break;
    out += rest.substr(0, at);
    out += environmentFolder();
    rest.erase(0, at + 1);  // the "\" stays
  }
  return out + rest;
}

void OverrideConfigValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string_view name = section.empty() ? std::string_view("ZELTRA") : section;
  for (Override& o : Overrides()) {
    if (SameName(o.section, name) && SameName(o.key, key)) {
      o.value = std::string(value);
      return;
    }
  }
  Overrides().push_back({std::string(name), std::string(key), std::string(value)});
}

void SetSoundFolders(std::string_view programFolder) {
  auto& s = Core();
  s.programFolder = std::string(programFolder);
  if (!s.programFolder.empty() && !EndsInSeparator(s.programFolder)) s.programFolder += '\\';
  // Read from the Windows folder alone, without the "@" substitution.
  s.lettersFolder = host::GetPrivateProfileString("TRADUTOR", "DIRLETRAS",
                                                  "c:\\kopavi\\som\\letras\\", 256, kConfigName);
  if (!s.lettersFolder.empty() && !EndsInSeparator(s.lettersFolder)) s.lettersFolder += '\\';
}

const std::string& ProgramFolder() { return Core().programFolder; }
const std::string& LettersFolder() { return Core().lettersFolder; }
const std::string& StartupFolder() { return Core().startupFolder; }
void SetStartupFolder(std::string_view folder) {
  std::string f(folder);
  while (f.size() > 1 && EndsInSeparator(f)) f.pop_back();
  Core().startupFolder = f;
}

}  // namespace speech

// Start, stop, speak, busy and silence of the MBROLA engine.
#include "mbrola_engine/control/engine_control.h"

#include <optional>

#include "console/console.h"
#include "host/cp1252.h"
#include "host/messages.h"
#include "host/paths.h"
#include "mbrola_engine/control/mbrola_binding.h"
#include "mbrola_engine/control/synthesis.h"
#include "mbrola_engine/diphones.h"
#include "mbrola_engine/phoneme_rules.h"
#include "mbrola_engine/prosody.h"
#include "speech_core/speech_core.h"

namespace mbrola {
namespace {

constexpr std::string_view kDatabases = "SOFTWARE\\TCTS\\Mbrola\\databases\\";
// The final backslash matters: it leaves the value name empty, which selects the key's default
// value.
constexpr std::string_view kBr4Key = "SOFTWARE\\TCTS\\Mbrola\\databases\\BR4\\";

std::optional<EngineSettings> gSettings;
std::string gFailure;

// Reads the settings on the first call and keeps them until ForgetMbrolaSettings, so later starts
// do not see changes made in between.
const EngineSettings& Settings() {
  if (!gSettings) gSettings = ReadMbrolaSettings();
  return *gSettings;
}

void WakeUp() { host::PostMessage(console::ConsoleWindow(), kEngineWakeUp, 0, 0); }

// Returns false so that a failing step can record its reason and leave in one statement.
bool Fail(std::string why) {
  gFailure = std::move(why);
  return false;
}

bool StartSteps(std::int32_t speed, std::int32_t pitch, std::string_view outputFile) {
  SetOutputFileName(outputFile);
  if (!LoadMbrolaLibrary()) return Fail("cannot load the MBROLA library: " + LibraryFailure());
  // A copy, so the speed, pitch and database chosen for this start do not alter the kept settings.
  EngineSettings s = Settings();
  s.speed = speed;
  s.pitch = pitch;
  if (s.database.empty()) s.database = "br4";
  std::string registered;
  // A name such as "br4" is replaced by the path registered for it. Without a registered string
  // the setting stays as it is and goes to MBROLA unchanged; a registered but empty string leads
  // to the fixed path below.
  if (ReadRegistryString(host::RegistryRoot::kLocalMachine,
                         std::string(kDatabases) + s.database + "\\", registered))
    s.database = registered;
  if (s.database.empty()) s.database = "c:\\kopavi\\zavorodu\\br4";
  const MbrolaLibrary& m = Mbrola();
  if (m.init_MBR(host::MapPath(s.database).c_str()) < 0) {
    // The text must be fetched before the unload, which clears the entry point that supplies it.
    std::string why = MbrolaErrorText();
    UnloadMbrolaLibrary();
    return Fail("MBROLA cannot speak with the voice " + host::Cp1252ToUtf8(s.database) +
                (why.empty() ? "" : ": " + why));
  }
  m.setNoError_MBR(1);
  if (!LoadFrontEnd(s)) {
    // The last-error text stays in Windows-1252, while the failure text is kept in UTF-8.
    SetLastErrorText(FrontEndError());
    return Fail(host::Cp1252ToUtf8(FrontEndError()));  // it names the file
  }
  if (outputFile.empty()) {
    SetFileMode(false);
    return true;
  }
  // Uses the name stored at the top of this function and turns file mode on itself when it
  // succeeds.
  if (!OpenOutputFile())
    return Fail("cannot create the output file " + host::Cp1252ToUtf8(outputFile));
  return true;
}

}  // namespace

bool ReadRegistryString(host::RegistryRoot root, std::string_view path, std::string& result) {
  const std::size_t last = host::LastSeparator(path);
  if (last == std::string_view::npos || path[last] != '\\') return false;
  host::RegistryKey key;
  if (!host::RegistryOpenKey(root, path.substr(0, last), key)) return false;
  std::uint32_t type = 0;
  std::string bytes;
  const bool ok = host::RegistryQueryValue(key, path.substr(last + 1), type, bytes) &&
                  type == host::kRegSz;
  host::RegistryCloseKey(key);
  if (!ok) return false;
  if (!bytes.empty()) bytes.pop_back();  // the terminating zero
  // Written only on success, so a caller's earlier value survives a failed read.
  result = std::move(bytes);
  return true;
}

EngineSettings ReadMbrolaSettings() {
  return ReadEngineSettings([](std::string_view section, std::string_view key) {
    std::string value = speech::ReadConfigValue(section, key);
    std::string br4;
    // Cuts the last three characters, the "br4", off the registered path: "c:\voices\br4" gives
    // "c:\voices\". A path of three characters or fewer leaves DIR empty.
    if (value.empty() && section == "ZAVORODU" && key == "DIR" &&
        ReadRegistryString(host::RegistryRoot::kLocalMachine, kBr4Key, br4) && br4.size() > 3)
      value = br4.substr(0, br4.size() - 3);
    return value;
  });
}

void ForgetMbrolaSettings() { gSettings.reset(); }
const std::string& MbrolaStartFailure() { return gFailure; }

bool MbrolaEngineStart(std::int32_t, std::int32_t speed, std::int32_t pitch,
                       std::string_view outputFile) {
  gFailure.clear();
  const bool started = StartSteps(speed, pitch, outputFile);
  // The prosody factors are set even when the start failed. They depend on speed and pitch alone.
  EngineSettings factors;
  factors.speed = speed;
  factors.pitch = pitch;
  SetProsodyFactors(factors.PitchFactor(), factors.DurationFactor());
  return started;
}

// Lets the current speech finish, looking every half second; a key cuts the wait short because the
// busy check silences the output. In file mode nothing counts as playing, so the wait ends at
// once.
void MbrolaEngineStop() {
  while (MbrolaEngineBusy(0)) console::PauseMs(500);
  MbrolaEngineSilence();
  if (FileMode()) CloseOutputFile();
  ReleasePhonemeRules();
  ReleaseDiphoneList();
  // The pointer is null when no library is loaded, as after a start that failed to load it.
  if (Mbrola().close_MBR) Mbrola().close_MBR();
  UnloadMbrolaLibrary();
}

void MbrolaEngineSpeak(std::string_view text) {
  (void)SpeakWithMbrola(text);
  WakeUp();
}

// More than a query: a waiting key stops the speech and makes the answer false.
bool MbrolaEngineBusy(std::uint8_t) {
  bool busy = OutputBusy();
  if (console::KeyPressed()) {
    MbrolaEngineSilence();
    busy = false;
  }
  WakeUp();
  return busy;
}

void MbrolaEngineSilence() {
  OutputStop();
  WakeUp();
}

}  // namespace mbrola

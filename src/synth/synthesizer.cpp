// Starting and stopping the synthesizer, and speaking phoneme text.
#include "synth/synthesizer.h"

#include "host/files.h"
#include "host/ini.h"
#include "host/module_state.h"
#include "host/paths.h"
#include "synth/phoneme_walk.h"
#include "synth/sound_block.h"
#include "synth/synth_state.h"
#include "synth/translator.h"

namespace synth {

SynthState& State() {
  static SynthState state;
  return state;
}

namespace {

// The database closes; the next start opens it again.
void ResetSynth() { State() = SynthState{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetSynth);

std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\' && folder.back() != '/') folder += '\\';
  return folder;
}

// Finds the letters and diphone folders, reads the index and opens the data
// file. The current folder is left as it was found.
bool OpenDatabase() {
  SynthState& s = State();
  const std::string saved = host::CurrentFolder();
  bool ok = false;
  do {
    const std::string letters = host::GetPrivateProfileString(
        "TRADUTOR", "dirLetras", "c:\\kopavi\\som\\letras", 80, "ZELTRA.INI");
    if (!host::SetCurrentFolder(letters)) break;
    s.lettersFolder = WithBackslash(letters);
    const std::string diphones = host::GetPrivateProfileString(
        "TRADUTOR", "DIRDIFONES", "c:\\kopavi\\som\\difones", 80, "ZELTRA.INI");
    if (!host::SetCurrentFolder(diphones)) break;
    s.diphoneFolder = WithBackslash(diphones);
    const auto index = host::ReadWholeFile(s.diphoneFolder + s.databaseName + ".IND");
    if (!index) break;
    s.index = ParseIndex(*index);
    // Each piece read once, when a unit in it is first asked for.
    s.data = host::KeepPiecesOf(s.diphoneFolder + s.databaseName + ".DIF");
    s.dataSize = s.data.IsOpen() ? s.data.Size() : 0;
    ok = s.data.IsOpen();
  } while (false);
  host::SetCurrentFolder(saved);
  return ok;
}

class Player final : public PhonemeWalker {
 public:
  void Unit(const std::string& name, bool stressed, double factor) override {
    const UnitResult r = PlayUnit(name, stressed, factor);
    if (auto* trace = State().trace) {
      static const char* const kWords[] = {"found", "rebuilt", "silent", "noise"};
      trace("unit " + name + " " + kWords[static_cast<int>(r)]);
    }
  }
  void Pause(int samples) override { AppendSilence(samples); }
  void WordGap() override { AppendSilence(State().wordGap); }
};

}  // namespace

const std::string& SynthDatabaseName() { return State().databaseName; }
void SetSynthDatabaseName(std::string_view name) { State().databaseName = std::string(name.substr(0, 8)); }
const std::string& SynthLettersFolder() { return State().lettersFolder; }
const std::string& SynthDiphoneFolder() { return State().diphoneFolder; }
void SetSynthTrace(SynthTraceFn trace) { State().trace = trace; }

std::int32_t SynthStartup() {
  if (!OpenDatabase()) return 1;
  const std::string& folder = State().diphoneFolder;
  if (!LoadRules(folder + "regras.rgr")) return 2;
  if (!LoadExceptionList(folder + "portug.exc")) return 2;
  AllocateBlock();
  ResetNoise();
  return 0;
}

void SynthShutdown() {
  ReleaseBlock();
  FreeRules();
  SynthState& s = State();
  s.data.Close();
  s.dataSize = 0;
  s.index.clear();
  s.index.shrink_to_fit();
}

void SynthSetVoice(std::int32_t cut, std::int32_t floor, std::int32_t gap) {
  State().unitCut = cut;
  State().unitFloor = floor;
  State().wordGap = gap;
}

void SynthSpeak(std::string_view phonemes, bool noPauses) {
  if (!BlockAllocated()) return;  // not started: there is nowhere to put sound
  if (auto* trace = State().trace) trace("phonemes " + std::string(phonemes));
  Player player;
  WalkPhonemes(phonemes, noPauses, player);
  FlushBlock();
}

}  // namespace synth

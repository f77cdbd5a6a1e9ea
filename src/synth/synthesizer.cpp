// Starting and stopping the synthesizer, and speaking phoneme text.
#include "synth/synthesizer.h"

#include <optional>

#include "host/files.h"
#include "host/ini.h"
#include "host/module_state.h"
#include "host/paths.h"
#include "synth/phoneme_walk.h"
#include "synth/sound_block.h"
#include "synth/synth_state.h"
#include "synth/translator.h"

namespace synth {

// Brings the unit database, rules and exceptions into memory, then speaks phoneme text by passing
// the units named by WalkPhonemes to PlayUnit and flushing the sound block. Settings, folders,
// index and data file live in the one state object returned here. SynthStartup must succeed before
// SynthSpeak has somewhere to put sound, and SynthShutdown undoes it while keeping the database
// name, folders, voice values and trace.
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
// file; what failed when one of them cannot be had. The current folder is
// left as it was found.
std::optional<host::LoadFailure> OpenDatabase() {
  SynthState& s = State();
  const std::string saved = host::CurrentFolder();
  std::optional<host::LoadFailure> failure;
  // A single-pass loop: each break skips the remaining steps but still reaches the line that
  // restores the current folder.
  do {
    const std::string letters = host::GetPrivateProfileString(
        "TRADUTOR", "dirLetras", "c:\\kopavi\\som\\letras", 80, "ZELTRA.INI");
    // Changing into the folder doubles as the test that it exists; files are later opened by full
    // path.
    if (!host::SetCurrentFolder(letters)) {
      failure = host::MissingFolder(letters);
      break;
    }
    s.lettersFolder = WithBackslash(letters);
    const std::string diphones = host::GetPrivateProfileString(
        "TRADUTOR", "DIRDIFONES", "c:\\kopavi\\som\\difones", 80, "ZELTRA.INI");
    if (!host::SetCurrentFolder(diphones)) {
      failure = host::MissingFolder(diphones);
      break;
    }
    s.diphoneFolder = WithBackslash(diphones);
    // The folder already ends in a separator, so the default name gives "DIFONES2.IND" directly
    // inside it.
    const std::string indexFile = s.diphoneFolder + s.databaseName + ".IND";
    const auto index = host::ReadWholeFile(indexFile);
    if (!index) {
      failure = host::UnreadableFile(indexFile);
      break;
    }
    s.index = ParseIndex(*index);
    // Each piece read once, when a unit in it is first asked for.
    const std::string dataFile = s.diphoneFolder + s.databaseName + ".DIF";
    s.data = host::KeepPiecesOf(dataFile);
    s.dataSize = s.data.IsOpen() ? s.data.Size() : 0;
    // By now the index and both folders are stored, and they stay in the state when only the data
    // file fails.
    if (!s.data.IsOpen()) failure = host::UnreadableFile(dataFile);
  } while (false);
  host::SetCurrentFolder(saved);
  return failure;
}

class Player final : public PhonemeWalker {
 public:
  void Unit(const std::string& name, bool stressed, double factor) override {
    const UnitResult r = PlayUnit(name, stressed, factor);
    if (auto* trace = State().trace) {
      // The words are picked by the numeric value of UnitResult, so they must keep the order of
      // that enum.
      static const char* const kWords[] = {"found", "rebuilt", "silent", "noise"};
      trace("unit " + name + " " + kWords[static_cast<int>(r)]);
    }
  }
  void Pause(int samples) override { AppendSilence(samples); }
  // AppendSilence works in hundreds, so the default gap of 100 gives one piece and a gap of 99
  // would give none.
  void WordGap() override { AppendSilence(State().wordGap); }
};

}  // namespace

const std::string& SynthDatabaseName() { return State().databaseName; }
// The name is read when the database is opened, so a change during a session takes effect at the
// next SynthStartup.
void SetSynthDatabaseName(std::string_view name) { State().databaseName = std::string(name.substr(0, 8)); }
const std::string& SynthLettersFolder() { return State().lettersFolder; }
const std::string& SynthDiphoneFolder() { return State().diphoneFolder; }
void SetSynthTrace(SynthTraceFn trace) { State().trace = trace; }

StartupResult SynthStartup() {
  // The database comes first because it settles the diphone folder, from which the rule and
  // exception files are read.
  if (auto failure = OpenDatabase()) return {1, std::move(*failure)};
  const std::string& folder = State().diphoneFolder;
  if (auto r = LoadRules(folder + "regras.rgr"); !r) return {2, std::move(*r.failure)};
  // Must follow LoadRules, which clears the exception list and would wipe entries loaded earlier.
  if (auto r = LoadExceptionList(folder + "portug.exc"); !r) return {2, std::move(*r.failure)};
  // Allocated last, so after a failed first start BlockAllocated is still false and SynthSpeak
  // does nothing.
  AllocateBlock();
  ResetNoise();
  return {};
}

void SynthShutdown() {
  // With the block gone, SynthSpeak returns at once instead of asking for units from a closed
  // database.
  ReleaseBlock();
  FreeRules();
  SynthState& s = State();
  s.data.Close();
  s.dataSize = 0;
  s.index.clear();
  s.index.shrink_to_fit();
}

// The values are stored unchecked and survive a shutdown; the gap is read afresh at each word gap.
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
  // The walk plays the block only when it fills up; this plays the rest, and does nothing if no
  // samples are waiting.
  FlushBlock();
}

}  // namespace synth

// The SAPI 4 engine: a voice mode chosen by number, sound to the device or
// a WAV file, speed and pitch, text handed over asynchronously, and the
// engine's progress followed through two notification sinks of our own.
#include <algorithm>
#include <string>

#include "audio/wave_player.h"
#include "console/console.h"
#include "engines/sapi_engines.h"
#include "host/paths.h"
#include "host/sapi4.h"

namespace engines {
namespace {

using host::com::Failed;
using host::com::Guid;
using host::com::HResult;
using host::com::S_OK;
using host::com::SafeRelease;
using namespace host::sapi4;

// The engine's buffer holds at most this much text with its terminating zero.
constexpr std::size_t kTextBuffer = 64000;

struct Sapi4State {
  bool fileMode = false;
  std::string outputFile;
  host::com::IUnknown* audio = nullptr;  // the live or the file output object
  // Holds two references, the one from creation and one added by the start, so ReleaseStart and
  // Sapi4EngineStop each release it twice.
  ITTSEnumA* enumerator = nullptr;
  ModeInfoA mode;
  ITTSCentralA* central = nullptr;
  host::com::IUnknown* notifySink = nullptr;
  host::com::IUnknown* bufferSink = nullptr;
  std::uint32_t registration = 0;
  // Rises when the engine reports a text started, not when Sapi4EngineSpeak hands it over, and
  // falls when the text is reported done.
  std::int32_t pendingTexts = 0;
  bool audioActive = false;
};

Sapi4State gState;

class TtsNotifySink final : public host::com::ComObject<ITTSNotifySinkA> {
 public:
  HResult AttribChanged(std::uint32_t) override { return S_OK; }
  HResult AudioStart(std::uint64_t) override {
    gState.audioActive = true;
    return S_OK;
  }
  HResult AudioStop(std::uint64_t) override {
    gState.audioActive = false;
    return S_OK;
  }
  HResult Visual(std::uint64_t, char, char, std::uint32_t, void*) override { return S_OK; }
};

class TtsBufNotifySink final : public host::com::ComObject<ITTSBufNotifySink> {
 public:
  HResult TextDataDone(std::uint64_t, std::uint32_t) override {
    // A report may arrive after Sapi4EngineSilence has zeroed the count. At -1, the start of the
    // next text would only bring it back to 0, and mode 1 of Sapi4EngineBusy would answer false
    // during that text.
    if (gState.pendingTexts > 0) --gState.pendingTexts;
    return S_OK;
  }
  HResult TextDataStarted(std::uint64_t) override {
    ++gState.pendingTexts;
    return S_OK;
  }
  HResult BookMark(std::uint64_t, std::uint32_t) override { return S_OK; }
  HResult WordPosition(std::uint64_t, std::uint32_t) override { return S_OK; }
};

// Makes the folder current again on every way out of the start.
class KeepFolder {
 public:
  KeepFolder() : folder_(host::CurrentFolder()) {}
  ~KeepFolder() { host::SetCurrentFolder(folder_); }

 private:
  std::string folder_;
};

// On false `audio` may already hold an object, as when the file refuses its name, so the caller
// releases it even then.
bool OpenAudio() {
  void* out = nullptr;
  if (gState.fileMode) {
    if (Failed(host::com::CoCreateInstance(CLSID_AudioDestFile, nullptr, host::com::CLSCTX_ALL,
                                           IAudioFile::kIid, &out)))
      return false;
    auto* file = static_cast<IAudioFile*>(out);
    gState.audio = file;
    return file->Set(host::com::WideFromAnsi(gState.outputFile), 1) == S_OK;
  }
  if (Failed(host::com::CoCreateInstance(CLSID_MMAudioDest, nullptr, host::com::CLSCTX_ALL,
                                         IAudioMultiMediaDevice::kIid, &out)))
    return false;
  gState.audio = static_cast<IAudioMultiMediaDevice*>(out);
  return true;
}

// Undoes a start that failed after the enumerator was made; no sinks exist at that point.
void ReleaseStart() {
  SafeRelease(gState.audio);
  if (gState.enumerator) gState.enumerator->Release();  // the extra reference
  SafeRelease(gState.enumerator);
  gState.mode = ModeInfoA{};
  SafeRelease(gState.central);
}

// Trims blanks and control characters from both ends.
std::string_view Trimmed(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool Sapi4EngineStart(std::int32_t voice, std::int32_t speed, std::int32_t pitch, std::string_view outputFile) {
  // The reset drops the old pointers without releasing them, so a started engine must be stopped
  // before it is started again.
  gState = Sapi4State{};
  gState.outputFile = std::string(outputFile);
  gState.fileMode = !outputFile.empty();
  // 0 and, as the choice of this engine, a negative number mean the first mode.
  if (voice < 1) voice = 1;
  KeepFolder folder;

  if (!OpenAudio()) {
    SafeRelease(gState.audio);
    return false;
  }
  void* out = nullptr;
  if (Failed(host::com::CoCreateInstance(CLSID_TTSEnumerator, nullptr, host::com::CLSCTX_ALL, ITTSEnumA::kIid,
                                         &out))) {
    SafeRelease(gState.audio);
    return false;
  }
  gState.enumerator = static_cast<ITTSEnumA*>(out);
  gState.enumerator->AddRef();
  gState.enumerator->Reset();

  // The mode kept is the one at the voice's position; past the last mode,
  // Next fills nothing more and the last one stays.
  bool failed = false;
  // Each pass overwrites `mode`: for voice 3, Next runs three times and the third mode remains. An
  // error code ends the loop at once.
  for (std::int32_t i = 0; i < voice && !failed; ++i)
    failed = Failed(gState.enumerator->Next(1, &gState.mode, nullptr));
  if (failed || Failed(gState.enumerator->Select(gState.mode.modeId, &gState.central, gState.audio))) {
    ReleaseStart();
    return false;
  }

  gState.bufferSink = new TtsBufNotifySink;
  auto* notify = new TtsNotifySink;
  gState.notifySink = notify;
  gState.central->Register(notify, ITTSNotifySinkA::kIid, &gState.registration);

  // Speed and pitch are optional: an engine without this interface still starts, and 0 leaves the
  // value unset.
  void* attributes = nullptr;
  if (!Failed(gState.central->QueryInterface(ITTSAttributesA::kIid, &attributes))) {
    auto* a = static_cast<ITTSAttributesA*>(attributes);
    if (speed != 0) a->SpeedSet(static_cast<std::uint32_t>(speed));
    if (pitch != 0) a->PitchSet(static_cast<std::uint16_t>(pitch));
    a->Release();
  }
  return true;
}

void Sapi4EngineSpeak(std::string_view text) {
  text = Trimmed(text);
  if (text.empty()) return;
  // Leaves room for the terminating zero: at most 63999 characters are handed over and the rest of
  // a longer text is dropped.
  std::string buffer(text.substr(0, kTextBuffer - 1));
  // A lone digit gets a full stop: "7" goes out as "7.", while "42" stays as it is.
  if (buffer.size() == 1 && buffer[0] >= '0' && buffer[0] <= '9') buffer += '.';
  if (!gState.central || (audio::StopOnKey() && console::KeyPressed())) return;
  if (gState.pendingTexts > 0) console::PauseMs(20);
  const SData data{buffer.c_str(), static_cast<std::uint32_t>(buffer.size() + 1)};
  if (Failed(gState.central->TextData(CHARSET_TEXT, 0, data, gState.bufferSink, ITTSBufNotifySink::kIid)))
    Sapi4EngineSilence();
}

bool Sapi4EngineBusy(std::uint8_t mode) {
  // With the last text done but its sound still playing, mode 1 answers false and mode 0 true.
  if (mode == 1) return gState.pendingTexts > 0;
  return gState.pendingTexts > 0 || gState.audioActive;
}

// AudioReset is called only while sound is reported active, but the flag and the count are cleared
// in either case, so Sapi4EngineBusy need not wait for the sinks' reports.
void Sapi4EngineSilence() {
  if (gState.audioActive && gState.central) {
    console::PauseMs(50);
    gState.central->AudioReset();
    console::PauseMs(150);
  }
  gState.audioActive = false;
  gState.pendingTexts = 0;
}

// Does not wait for pending texts: a caller that wants the speech finished has to see
// Sapi4EngineBusy answer false first.
void Sapi4EngineStop() {
  if (gState.fileMode && gState.audio) {
    // The cast holds because OpenAudio stores an IAudioFile in file mode; the flush has to come
    // before the object is released.
    static_cast<IAudioFile*>(gState.audio)->Flush();
    SafeRelease(gState.audio);
  }
  SafeRelease(gState.audio);
  if (gState.enumerator) gState.enumerator->Release();
  SafeRelease(gState.enumerator);
  SafeRelease(gState.bufferSink);
  // Uses the central object and the number Register gave, so it comes before the notify sink and
  // the central object are released.
  if (gState.notifySink && gState.central) gState.central->UnRegister(gState.registration);
  SafeRelease(gState.notifySink);
  SafeRelease(gState.central);
  gState = Sapi4State{};
}

}  // namespace engines

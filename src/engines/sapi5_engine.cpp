// The SAPI 5 and SAPI 5.4 engines: a voice object, its voice chosen by
// number, an optional file stream, text spoken in the background and its
// end seen through the voice's completion event. The two behave alike and
// differ in the classes they create and in how they set the voice's two
// object properties; each keeps a state of its own.
#include <string>

#include "console/console.h"
#include "engines/engine.h"
#include "engines/sapi_engines.h"
#include "host/messages.h"
#include "host/sapi5.h"
#include "host/wave_out.h"

namespace engines {
namespace {

using host::com::Failed;
using host::com::HResult;
using host::com::SafeRelease;
using namespace host::sapi5;

struct Flavour {
  Guid voiceClass;
  Guid fileStreamClass;
  bool lateBoundReferences;  // Voice and AudioOutputStream set by name
};
constexpr Flavour kSapi5 = {CLSID_SpVoice, CLSID_SpFileStream, false};
constexpr Flavour kSapi54 = {CLSID_SpVoice54, CLSID_SpFileStream54, true};

struct Sapi5State {
  ISpeechVoice* voice = nullptr;
  ISpeechFileStream* fileStream = nullptr;
  host::EventHandle completion = 0;
};

// Sets an object property of the voice, by its method or by name.
using Setter = HResult (*)(ISpeechVoice* voice, host::com::IUnknown* value);
HResult PutReference(const Flavour& f, ISpeechVoice* voice, std::u16string_view name, host::com::IUnknown* value,
                     Setter setter) {
  if (!f.lateBoundReferences) return setter(voice, value);
  host::com::DispId id = 0;
  const HResult hr = voice->GetIDsOfNames(name, &id);
  if (Failed(hr)) return hr;
  return voice->Invoke(id, host::com::DISPATCH_PROPERTYPUTREF, value);
}

class Adapter {
 public:
  explicit Adapter(const Flavour& f) : f_(f) {}

  bool Start(std::int32_t voiceNumber, std::int32_t speed, std::string_view outputFile) {
    Fail();  // the voice an earlier start kept
    void* out = nullptr;
    if (Failed(host::com::CoCreateInstance(f_.voiceClass, nullptr, host::com::CLSCTX_ALL, ISpeechVoice::kIid, &out)))
      return false;
    s_.voice = static_cast<ISpeechVoice*>(out);
    if (Failed(s_.voice->put_EventInterests(SVEAllEvents))) return Fail();
    ISpeechObjectTokens* tokens = nullptr;
    std::int32_t count = 0;
    if (Failed(s_.voice->GetVoices(u"", u"", &tokens)) || Failed(tokens->get_Count(&count))) {
      SafeRelease(tokens);
      return Fail();
    }
    if (count == 0) {
      // No voice installed: the object stays until the program ends.
      tokens->Release();
      return false;
    }
    if (voiceNumber < 1 || voiceNumber > count) {
      voiceNumber = 1;
      speed = 0;
    }
    ISpeechObjectToken* token = nullptr;
    bool ok = !Failed(tokens->Item(voiceNumber - 1, &token)) &&
              !Failed(PutReference(f_, s_.voice, u"Voice", token, &Adapter::SetVoice));
    if (ok) s_.voice->put_Rate(speed);  // a rate the voice refuses leaves it as it was
    ok = ok && !Failed(s_.voice->SpeakCompleteEvent(&s_.completion));
    if (ok && !outputFile.empty()) ok = OpenFile(outputFile);
    SafeRelease(token);
    tokens->Release();
    return ok ? true : Fail();
  }

  void Speak(std::string_view text) {
    if (!s_.voice) return;
    const std::u16string wide = host::com::WideFromAnsi(text.empty() ? std::string_view(" ") : text);
    if (Failed(s_.voice->Speak(wide, SVSFlagsAsync | SVSFIsNotXML, nullptr))) host::DefaultBeep();
  }

  bool Busy() {
    if (!s_.voice) return false;
    if (host::WaitForSingleObject(s_.completion, 20) != host::WAIT_TIMEOUT) return false;
    host::PostMessage(console::ConsoleWindow(), kEngineWakeMessage, 0, 0);
    return true;
  }

  void Silence() {
    if (!s_.voice) return;
    s_.voice->Speak(u" ", SVSFPurgeBeforeSpeak, nullptr);
    console::PauseMs(50);
  }

  void Stop() {
    while (Busy()) console::PauseMs(300);  // a key does not end this wait
    if (s_.fileStream) s_.fileStream->Close();
    SafeRelease(s_.fileStream);
    SafeRelease(s_.voice);
    s_ = Sapi5State{};
  }

 private:
  // The property setters, in the shape PutReference calls them.
  static HResult SetVoice(ISpeechVoice* v, host::com::IUnknown* token) {
    return v->putref_Voice(static_cast<ISpeechObjectToken*>(token));
  }

  bool OpenFile(std::string_view name) {
    void* out = nullptr;
    if (Failed(host::com::CoCreateInstance(f_.fileStreamClass, nullptr, host::com::CLSCTX_ALL,
                                           ISpeechFileStream::kIid, &out)))
      return false;
    s_.fileStream = static_cast<ISpeechFileStream*>(out);
    return !Failed(s_.fileStream->Open(host::com::WideFromAnsi(name), SSFMCreateForWrite, true)) &&
           !Failed(PutReference(f_, s_.voice, u"AudioOutputStream", s_.fileStream, &Adapter::SetStream));
  }
  static HResult SetStream(ISpeechVoice* v, host::com::IUnknown* stream) {
    return v->putref_AudioOutputStream(static_cast<ISpeechFileStream*>(stream));
  }

  // A call of the start failed: what it made is released, so that a later
  // start begins afresh.
  bool Fail() {
    if (s_.fileStream) s_.fileStream->Close();
    SafeRelease(s_.fileStream);
    SafeRelease(s_.voice);
    s_ = Sapi5State{};
    return false;
  }

  const Flavour& f_;
  Sapi5State s_;
};

Adapter gSapi5(kSapi5);
Adapter gSapi54(kSapi54);

}  // namespace

bool Sapi5EngineStart(std::int32_t voice, std::int32_t speed, std::int32_t, std::string_view outputFile) {
  return gSapi5.Start(voice, speed, outputFile);
}
void Sapi5EngineStop() { gSapi5.Stop(); }
void Sapi5EngineSpeak(std::string_view text) { gSapi5.Speak(text); }
bool Sapi5EngineBusy(std::uint8_t) { return gSapi5.Busy(); }
void Sapi5EngineSilence() { gSapi5.Silence(); }

bool Sapi54EngineStart(std::int32_t voice, std::int32_t speed, std::int32_t, std::string_view outputFile) {
  return gSapi54.Start(voice, speed, outputFile);
}
void Sapi54EngineStop() { gSapi54.Stop(); }
void Sapi54EngineSpeak(std::string_view text) { gSapi54.Speak(text); }
bool Sapi54EngineBusy(std::uint8_t) { return gSapi54.Busy(); }
void Sapi54EngineSilence() { gSapi54.Silence(); }

}  // namespace engines

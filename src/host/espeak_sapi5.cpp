// The SAPI 5 voice over espeak-ng: its tokens are espeak-ng's voices, it
// speaks through a Speaker into its own live stream or the file stream it
// is given, and its completion event is set whenever it has nothing to say.
#include <cmath>
#include <memory>
#include <mutex>

#include "host/espeak_module.h"
#include "host/espeak_speaker.h"
#include "host/sapi4.h"
#include "host/sapi5_tokens.h"
#include "host/sync_event.h"
#include "host/voice_audio.h"

namespace host::espeak {
namespace {

using com::HResult;
using namespace sapi5;

constexpr std::u16string_view kTokenPrefix = u"espeak-ng/";

// SAPI 5's rate is a scale from -10 to 10 around the voice's normal speed:
// the ends stand for espeak-ng's slowest and fastest rates, each side of
// the normal rate divided evenly on a log scale.
int RateFor(std::int32_t rate) {
  const double end = rate < 0 ? kMinRate : kMaxRate;
  return static_cast<int>(std::lround(kDefaultRate * std::pow(end / kDefaultRate, std::abs(rate) / 10.0)));
}

class Voice final : public com::ComObject<ISpeechVoice>, public SpeakerEvents {
 public:
  Voice() : complete_(CreateEvent(true, true)), speaker_(std::make_unique<Speaker>(this)) {
    voice::IVoiceAudio* live = nullptr;
    if (!com::Failed(voice::CreateLiveAudio(voice::IVoiceAudio::kIid, reinterpret_cast<void**>(&live)))) {
      live_ = live;
      speaker_->SetAudio(live_);
    }
    if (!Voices().empty()) speaker_->SetVoice(Voices().front().identifier);
  }

  HResult GetIDsOfNames(std::u16string_view name, com::DispId* id) override { return VoiceMemberId(name, id); }
  HResult Invoke(com::DispId id, std::uint16_t flags, com::IUnknown* argument) override {
    return InvokeVoiceMember(*this, id, flags, argument);
  }

  // The attributes select nothing: every voice is listed.
  HResult GetVoices(std::u16string_view, std::u16string_view, ISpeechObjectTokens** tokens) override {
    if (!tokens) return com::E_POINTER;
    std::vector<Tokens::Entry> entries;
    for (const VoiceInfo& v : Voices())
      entries.push_back({std::u16string(kTokenPrefix) + Utf8ToUtf16(v.identifier), Utf8ToUtf16(v.name)});
    *tokens = new Tokens(std::move(entries));
    return com::S_OK;
  }

  HResult putref_Voice(ISpeechObjectToken* token) override {
    std::u16string id;
    if (!token || com::Failed(token->get_Id(&id)) || !id.starts_with(kTokenPrefix)) return com::E_INVALIDARG;
    const std::string identifier = Utf16ToUtf8(id.substr(kTokenPrefix.size()));
    for (const VoiceInfo& v : Voices())
      if (v.identifier == identifier) {
        speaker_->SetVoice(identifier);
        return com::S_OK;
      }
    return com::E_INVALIDARG;
  }

  HResult put_Rate(std::int32_t rate) override {
    if (rate < -10 || rate > 10) return com::E_INVALIDARG;
    rate_ = rate;
    speaker_->SetRate(RateFor(rate));
    return com::S_OK;
  }
  HResult get_Rate(std::int32_t* rate) override {
    if (!rate) return com::E_POINTER;
    *rate = rate_;
    return com::S_OK;
  }

  HResult put_EventInterests(std::int32_t interests) override {
    interests_ = interests;
    return com::S_OK;
  }

  // Null: the voice's own live stream again.
  HResult putref_AudioOutputStream(ISpeechBaseStream* stream) override {
    voice::IVoiceAudio* audio = nullptr;
    if (stream) {
      if (com::Failed(stream->QueryInterface(voice::IVoiceAudio::kIid, reinterpret_cast<void**>(&audio))))
        return com::E_INVALIDARG;
      if (!audio->Ready()) {
        audio->Release();
        return com::E_INVALIDARG;
      }
    }
    speaker_->Purge();
    speaker_->SetAudio(audio ? audio : live_);
    if (audio) audio->Release();
    return com::S_OK;
  }

  HResult Speak(std::u16string_view text, std::int32_t flags, std::int32_t* streamNumber) override {
    constexpr std::int32_t kKnown = SVSFlagsAsync | SVSFPurgeBeforeSpeak | SVSFIsNotXML;
    if (flags & ~kKnown) return com::E_INVALIDARG;  // files and XML are not read
    if (flags & SVSFPurgeBeforeSpeak) speaker_->Purge();
    {
      std::lock_guard<std::mutex> lock(idleMutex_);
      speaker_->Speak(Utf16ToUtf8(text), ++streams_);
      ResetEvent(complete_);
    }
    if (streamNumber) *streamNumber = static_cast<std::int32_t>(streams_);
    if (!(flags & SVSFlagsAsync))
      while (WaitForSingleObject(complete_, 1000) == WAIT_TIMEOUT) {}
    return com::S_OK;
  }

  HResult SpeakCompleteEvent(EventHandle* handle) override {
    if (!handle) return com::E_POINTER;
    *handle = complete_;
    return com::S_OK;
  }

  void TextStarted(std::uint64_t) override {}
  void TextDone(std::uint64_t) override {}
  void AudioStarted() override {}
  void AudioStopped() override {}
  // The event is set under the same lock as a Speak resets it, and only
  // while the speaker is idle, so a text just queued is never missed.
  void Settled(std::uint64_t) override {
    std::lock_guard<std::mutex> lock(idleMutex_);
    if (speaker_ && speaker_->Idle()) SetEvent(complete_);
  }

 private:
  ~Voice() override {
    std::unique_ptr<Speaker> speaker;
    {
      std::lock_guard<std::mutex> lock(idleMutex_);
      speaker = std::move(speaker_);
    }
    speaker.reset();
    if (live_) live_->Release();
    CloseHandle(complete_);
  }

  EventHandle complete_;
  std::mutex idleMutex_;
  std::unique_ptr<Speaker> speaker_;
  voice::IVoiceAudio* live_ = nullptr;
  std::int32_t rate_ = 0;
  std::int32_t interests_ = 0;
  std::uint64_t streams_ = 0;
};

}  // namespace

HResult CreateVoice(const Guid& iid, void** out) {
  if (SampleRate() == 0) return com::E_FAIL;  // espeak-ng cannot start
  auto* v = new Voice;
  const HResult hr = v->QueryInterface(iid, out);
  v->Release();
  return hr;
}

}  // namespace host::espeak

// The entry point the host looks up when it loads this module.
extern "C" host::com::HResult zeltra_espeak_create_object(const host::com::Guid& clsid,
                                                          const host::com::Guid& iid, void** out) {
  if (clsid == host::sapi4::CLSID_TTSEnumerator) return host::espeak::CreateEnumerator(iid, out);
  if (clsid == host::sapi5::CLSID_SpVoice) return host::espeak::CreateVoice(iid, out);
  return host::com::REGDB_E_CLASSNOTREG;
}

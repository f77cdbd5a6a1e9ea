// The SAPI 4 voice modes over espeak-ng: the enumerator lists espeak-ng's
// voices as modes, and the central object of a mode speaks through a
// Speaker into the audio destination it was selected with. Notifications
// reach the client's sinks on the program's thread.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <memory>

#include "host/clock.h"
#include "host/cp1252.h"
#include "host/espeak_module.h"
#include "host/espeak_speaker.h"
#include "host/sapi4.h"

namespace host::espeak {
namespace {

using com::HResult;
using namespace sapi4;

constexpr Guid kEngineId = MakeGuid("{5E7A0E11-0C4B-4E2A-9A61-3B1D2C0F8E40}");

// The SAPI 4 pitch in hertz that espeak-ng's lowest and highest pitch
// stand for; its middle pitch is 150 Hz.
constexpr int kLowestHertz = 60, kHighestHertz = 240;

void CopyName(char (&to)[kNameLength], std::string_view from) {
  const std::size_t n = std::min(from.size(), static_cast<std::size_t>(kNameLength - 1));
  std::memcpy(to, from.data(), n);
  to[n] = '\0';
}

// A mode identifier of its own for each voice, the same on every run.
Guid ModeIdOf(const VoiceInfo& v) {
  std::uint64_t h = 14695981039346656037ull;
  for (char c : v.identifier) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  Guid g = kEngineId;
  g.data1 = static_cast<std::uint32_t>(h);
  for (int i = 0; i < 4; ++i) g.data4[4 + i] = static_cast<std::uint8_t>(h >> (32 + 8 * i));
  return g;
}

ModeInfoA ModeOf(const VoiceInfo& v) {
  ModeInfoA m;
  m.engineId = kEngineId;
  CopyName(m.manufacturer, "eSpeak NG");
  CopyName(m.product, "espeak-ng");
  m.modeId = ModeIdOf(v);
  CopyName(m.modeName, Utf8ToCp1252(v.name));
  m.language.languageId = v.language == "pt-br" ? 0x0416 : v.language == "pt" ? 0x0816 : 0;
  CopyName(m.language.dialect, v.language);
  CopyName(m.speaker, Utf8ToCp1252(v.name));
  m.gender = v.gender == 1 ? GENDER_MALE : v.gender == 2 ? GENDER_FEMALE : GENDER_NEUTRAL;
  return m;
}

// The client's sinks, kept apart from the central object so that a
// notification still on its way after the object is gone finds them closed.
struct Sinks {
  bool closed = false;
  // The audio is reported active from the first text queued until the
  // engine has settled after the last one.
  bool audioReported = false;
  std::uint64_t lastQueued = 0;
  std::map<std::uint32_t, ITTSNotifySinkA*> notify;
  std::map<std::uint64_t, ITTSBufNotifySink*> buffers;  // by text
  ~Sinks() { Close(); }
  void Close() {
    closed = true;
    for (auto& [k, s] : notify) s->Release();
    for (auto& [k, s] : buffers) if (s) s->Release();
    notify.clear();
    buffers.clear();
  }
};

enum class Kind { kStarted, kDone, kAudioStart, kAudioStop };
struct Notice {
  std::shared_ptr<Sinks> sinks;
  Kind kind;
  std::uint64_t cookie;
};

void Deliver(void* p) {
  std::unique_ptr<Notice> n(static_cast<Notice*>(p));
  Sinks& s = *n->sinks;
  if (s.closed) return;
  const std::uint64_t now = TickMs();
  switch (n->kind) {
    case Kind::kStarted: {
      auto it = s.buffers.find(n->cookie);
      if (it != s.buffers.end() && it->second) it->second->TextDataStarted(now);
      break;
    }
    case Kind::kDone: {
      auto it = s.buffers.find(n->cookie);
      if (it == s.buffers.end()) break;
      ITTSBufNotifySink* sink = it->second;
      s.buffers.erase(it);
      if (sink) {
        sink->TextDataDone(now, 0);
        sink->Release();
      }
      break;
    }
    case Kind::kAudioStop:
      // A settling reported before a later text was queued is old news.
      if (!s.audioReported || n->cookie != s.lastQueued) break;
      s.audioReported = false;
      [[fallthrough]];
    case Kind::kAudioStart: {
      // A copy: a sink may unregister itself from its notice.
      std::vector<ITTSNotifySinkA*> all;
      for (auto& [k, sink] : s.notify) {
        sink->AddRef();
        all.push_back(sink);
      }
      for (ITTSNotifySinkA* sink : all) {
        if (!s.closed) n->kind == Kind::kAudioStart ? sink->AudioStart(now) : sink->AudioStop(now);
        sink->Release();
      }
      break;
    }
  }
}

class Central final : public com::ComObject<ITTSCentralA, ITTSAttributesA>, public SpeakerEvents {
 public:
  Central(const VoiceInfo& voice, voice::IVoiceAudio* audio)
      : sinks_(std::make_shared<Sinks>()), speaker_(std::make_unique<Speaker>(this)) {
    speaker_->SetVoice(voice.identifier);
    speaker_->SetAudio(audio);
  }

  HResult TextData(std::uint32_t charset, std::uint32_t flags, SData text, com::IUnknown* bufferSink,
                   const Guid& sinkIid) override {
    (void)flags;  // tagged text is read as plain text
    if (charset != CHARSET_TEXT) return com::E_INVALIDARG;
    if (!text.data) return com::E_INVALIDARG;
    const auto* bytes = static_cast<const char*>(text.data);
    const std::string_view cp1252(bytes, strnlen(bytes, text.size));
    ITTSBufNotifySink* sink = nullptr;
    if (bufferSink && sinkIid == ITTSBufNotifySink::kIid &&
        com::Failed(bufferSink->QueryInterface(ITTSBufNotifySink::kIid, reinterpret_cast<void**>(&sink))))
      return com::E_NOINTERFACE;
    const std::uint64_t cookie = ++texts_;
    sinks_->buffers[cookie] = sink;
    // Started as it is queued, and the audio active with it, so that a
    // client asking between this call and the engine's first sound already
    // counts the text, and a reset in that moment still stops it.
    Post(Kind::kStarted, cookie);
    sinks_->lastQueued = cookie;
    if (!sinks_->audioReported) {
      sinks_->audioReported = true;
      Post(Kind::kAudioStart, 0);
    }
    speaker_->Speak(Cp1252ToUtf8(cp1252), cookie);
    return com::S_OK;
  }

  // Every text it drops is done: each was reported started when queued.
  HResult AudioReset() override {
    speaker_->Purge();
    for (const auto& [cookie, sink] : sinks_->buffers) Post(Kind::kDone, cookie);
    return com::S_OK;
  }

  HResult Register(com::IUnknown* notifySink, const Guid& sinkIid, std::uint32_t* key) override {
    if (!notifySink || !key) return com::E_POINTER;
    if (sinkIid != ITTSNotifySinkA::kIid) return com::E_NOINTERFACE;
    ITTSNotifySinkA* sink = nullptr;
    const HResult hr = notifySink->QueryInterface(ITTSNotifySinkA::kIid, reinterpret_cast<void**>(&sink));
    if (com::Failed(hr)) return hr;
    *key = ++keys_;
    sinks_->notify[*key] = sink;
    return com::S_OK;
  }

  HResult UnRegister(std::uint32_t key) override {
    auto it = sinks_->notify.find(key);
    if (it == sinks_->notify.end()) return com::E_INVALIDARG;
    it->second->Release();
    sinks_->notify.erase(it);
    return com::S_OK;
  }

  HResult PitchGet(std::uint16_t* hertz) override {
    if (!hertz) return com::E_POINTER;
    *hertz = static_cast<std::uint16_t>(kLowestHertz + speaker_->Pitch() * (kHighestHertz - kLowestHertz) / kMaxPitch);
    return com::S_OK;
  }
  HResult PitchSet(std::uint16_t hertz) override {
    const int hz = std::clamp(static_cast<int>(hertz), kLowestHertz, kHighestHertz);
    speaker_->SetPitch((hz - kLowestHertz) * kMaxPitch / (kHighestHertz - kLowestHertz));
    return com::S_OK;
  }
  HResult SpeedGet(std::uint32_t* wordsPerMinute) override {
    if (!wordsPerMinute) return com::E_POINTER;
    *wordsPerMinute = static_cast<std::uint32_t>(speaker_->Rate());
    return com::S_OK;
  }
  HResult SpeedSet(std::uint32_t wordsPerMinute) override {
    speaker_->SetRate(static_cast<int>(std::min<std::uint32_t>(wordsPerMinute, kMaxRate)));
    return com::S_OK;
  }

  // From the speaker, on espeak-ng's thread or the audio's.
  void TextStarted(std::uint64_t) override {}
  void TextDone(std::uint64_t cookie) override { Post(Kind::kDone, cookie); }
  void AudioStarted() override {}
  void AudioStopped() override {}
  void Settled(std::uint64_t lastCookie) override { Post(Kind::kAudioStop, lastCookie); }

 private:
  // What the speaker reports while it is let go of reaches nobody.
  ~Central() override {
    closing_ = true;
    speaker_.reset();
    sinks_->Close();
  }

  void Post(Kind kind, std::uint64_t cookie) {
    if (closing_) return;
    com::PostToApartment(&Deliver, new Notice{sinks_, kind, cookie});
  }

  std::shared_ptr<Sinks> sinks_;
  std::unique_ptr<Speaker> speaker_;
  std::uint64_t texts_ = 0;
  std::uint32_t keys_ = 0;
  std::atomic<bool> closing_{false};
};

class Enumerator final : public com::ComObject<ITTSEnumA> {
 public:
  HResult Next(std::uint32_t count, ModeInfoA* modes, std::uint32_t* fetched) override {
    if (!modes && count > 0) return com::E_POINTER;
    const auto& voices = Voices();
    std::uint32_t n = 0;
    for (; n < count && position_ < voices.size(); ++n) modes[n] = ModeOf(voices[position_++]);
    if (fetched) *fetched = n;
    return n == count ? com::S_OK : com::S_FALSE;
  }
  HResult Reset() override {
    position_ = 0;
    return com::S_OK;
  }
  HResult Select(const Guid& modeId, ITTSCentralA** central, com::IUnknown* audio) override {
    if (!central) return com::E_POINTER;
    *central = nullptr;
    const auto& voices = Voices();
    auto it = std::find_if(voices.begin(), voices.end(), [&](const VoiceInfo& v) { return ModeIdOf(v) == modeId; });
    if (it == voices.end()) return com::E_INVALIDARG;
    voice::IVoiceAudio* out = nullptr;
    if (!audio || com::Failed(audio->QueryInterface(voice::IVoiceAudio::kIid, reinterpret_cast<void**>(&out))))
      return com::E_INVALIDARG;
    if (!out->Ready()) {
      out->Release();
      return com::E_INVALIDARG;
    }
    *central = new Central(*it, out);
    out->Release();
    return com::S_OK;
  }

 private:
  std::size_t position_ = 0;
};

}  // namespace

HResult CreateEnumerator(const Guid& iid, void** out) {
  if (SampleRate() == 0) return com::E_FAIL;  // espeak-ng cannot start
  auto* e = new Enumerator;
  const HResult hr = e->QueryInterface(iid, out);
  e->Release();
  return hr;
}

}  // namespace host::espeak

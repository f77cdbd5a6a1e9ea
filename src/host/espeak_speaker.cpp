// The thread that runs libespeak-ng, and the speakers it serves. espeak-ng
// keeps one state for the whole process, so one thread makes every call to
// it, taking the speakers with work in turn, one text at a time.
#include "host/espeak_speaker.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace host::espeak {

// Turns queued texts into sound: a Speaker puts itself in waiting_, the engine thread takes it
// out, SpeakNext speaks one of its texts, and Samples passes the sound on to its audio. The
// engine's mutex_ guards the list and current_, while each Speaker's own mutex_ guards its queue
// and flags; neither is held while the other is taken. Events are raised with neither lock held,
// because a handler may call back into the Speaker. Sound ends in SpeakNext, Purge or AudioHeard,
// and whichever clears audioActive_ reports AudioStopped.
class Engine {
 public:
  Engine() {
    std::thread([this] { Run(); }).detach();
    std::unique_lock<std::mutex> lock(mutex_);
    // Run sets ready_ even when espeak-ng fails to start, so this wait ends either way. After it
    // voices_ and rate_ no longer change, which lets both getters read them without the lock.
    changed_.wait(lock, [&] { return ready_; });
  }

  const std::vector<VoiceInfo>& Voices() const { return voices_; }
  std::uint32_t Rate() const { return rate_; }

  void Schedule(Speaker* s) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      waiting_.push_back(s);
    }
    changed_.notify_all();
  }

  // The engine no longer holds `s` once this returns.
  void Forget(Speaker* s) {
    std::unique_lock<std::mutex> lock(mutex_);
    std::erase(waiting_, s);
    // Erasing is not enough: the engine thread may be inside SpeakNext with this speaker, so wait
    // until Run clears current_.
    changed_.wait(lock, [&] { return current_ != s; });
  }

 private:
  // Lives on SpeakNext's stack and reaches Samples as espeak-ng's user data; it stays valid
  // because synthesis is synchronous.
  struct Synthesis {
    Speaker* speaker;
    std::uint64_t generation;
    voice::IVoiceAudio* audio;
    std::uint32_t rate;
  };

  void Run() {
    // In synchronous mode espeak_Synth returns only after its last callback, so Samples runs on
    // this same thread. The result is the sample rate, or negative on failure.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 20, nullptr, espeakINITIALIZE_DONT_EXIT);
    if (rate > 0) {
      rate_ = static_cast<std::uint32_t>(rate);
      espeak_SetSynthCallback(&Engine::Samples);
      ListVoices();
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ready_ = true;
    }
    changed_.notify_all();
    if (rate <= 0) return;
    for (;;) {
      Speaker* s;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] { return !waiting_.empty(); });
        s = waiting_.front();
        waiting_.pop_front();
        // Set under the same lock as the removal, so Forget finds the speaker either in the list
        // or here, with no gap between.
        current_ = s;
      }
      SpeakNext(*s);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        current_ = nullptr;
      }
      changed_.notify_all();
    }
  }

  void ListVoices() {
    const espeak_VOICE** list = espeak_ListVoices(nullptr);
    for (int i = 0; list && list[i]; ++i) {
      const espeak_VOICE* v = list[i];
      if (!v->identifier || std::string_view(v->identifier).starts_with("mb/")) continue;
      VoiceInfo info;
      info.identifier = v->identifier;
      info.name = v->name ? v->name : v->identifier;
      // languages: a priority byte, then the name, zero-terminated.
      if (v->languages && v->languages[0]) info.language = v->languages + 1;
      info.gender = v->gender;
      voices_.push_back(std::move(info));
    }
    // The stable sort keeps espeak-ng's order within a rank: en, pt, fr, pt-br becomes pt-br, pt,
    // en, fr. The SAPI 5 voice starts with the first entry.
    auto rank = [](const VoiceInfo& v) {
      if (v.language == "pt-br") return 0;
      return v.language.starts_with("pt") ? 1 : 2;
    };
    std::stable_sort(voices_.begin(), voices_.end(),
                     [&](const VoiceInfo& a, const VoiceInfo& b) { return rank(a) < rank(b); });
  }

  void SpeakNext(Speaker& s) {
    Speaker::Job job;
    Synthesis synthesis{&s, 0, nullptr, rate_};
    std::string voice;
    int rate, pitch;
    {
      std::lock_guard<std::mutex> lock(s.mutex_);
      // The speaker has left waiting_. speaking_ takes over before the lock is dropped, so a Speak
      // meanwhile does not list it twice. The queue can be empty here after a purge.
      s.scheduled_ = false;
      if (s.queue_.empty()) return;
      job = std::move(s.queue_.front());
      s.queue_.pop_front();
      s.speaking_ = true;
      // Copied together with taking the text, so any later Purge makes the two numbers differ.
      synthesis.generation = s.generation_;
      synthesis.audio = s.audio_;
      // SetAudio may replace and release this audio during synthesis; the extra reference keeps it
      // alive until the text is finished.
      if (synthesis.audio) synthesis.audio->AddRef();
      voice = s.voice_;
      rate = s.rate_;
      pitch = s.pitch_;
    }
    // A refused voice leaves the previous one in force and appliedVoice_ unchanged, so the next
    // text tries again. Rate and pitch are set for every text because all speakers share
    // espeak-ng's state.
    if (voice != appliedVoice_ && espeak_SetVoiceByName(voice.c_str()) == EE_OK) appliedVoice_ = voice;
    espeak_SetParameter(espeakRATE, rate, 0);
    espeak_SetParameter(espeakPITCH, pitch, 0);
    s.events_->TextStarted(job.cookie);
    espeak_Synth(job.text.c_str(), job.text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 &synthesis);
    s.events_->TextDone(job.cookie);
    bool again = false, stopped = false, settled = false;
    std::uint64_t last = 0;
    {
      std::lock_guard<std::mutex> lock(s.mutex_);
      s.speaking_ = false;
      // Going to the back of the list lets speakers alternate: with A1, A2, A3 and B1 waiting, the
      // order is A1, B1, A2, A3.
      if (!s.queue_.empty() && !s.scheduled_) again = s.scheduled_ = true;
      // The audio may have run out while speaking_ was still true, when AudioHeard ignores the
      // notice, so the end of sound is checked here too.
      if (s.queue_.empty() && s.audioActive_ && !(synthesis.audio && synthesis.audio->Playing())) {
        s.audioActive_ = false;
        stopped = true;
      }
      settled = s.queue_.empty() && !s.audioActive_;
      last = s.lastCookie_;
    }
    s.changed_.notify_all();
    if (synthesis.audio) synthesis.audio->Release();
    if (stopped) s.events_->AudioStopped();
    if (settled) s.events_->Settled(last);
    if (again) {
      // No notify is needed: this is the engine thread itself, which looks at the list before it
      // sleeps.
      std::lock_guard<std::mutex> lock(mutex_);
      waiting_.push_back(&s);
    }
  }

  // espeak-ng's sound, a piece at a time; answering 1 abandons the text.
  static int Samples(short* wav, int count, espeak_EVENT* events) {
    auto* syn = events ? static_cast<Synthesis*>(events->user_data) : nullptr;
    if (!syn) return 0;
    Speaker& s = *syn->speaker;
    bool started = false;
    {
      std::lock_guard<std::mutex> lock(s.mutex_);
      // Checked for every piece, so a purge takes effect at the next callback.
      if (s.generation_ != syn->generation) return 1;
      if (!wav || count <= 0 || !syn->audio) return 0;
      if (!s.audioActive_) started = s.audioActive_ = true;
    }
    if (started) s.events_->AudioStarted();
    syn->audio->Write(reinterpret_cast<const std::int16_t*>(wav), static_cast<std::size_t>(count), syn->rate);
    return 0;
  }

  std::mutex mutex_;
  // Shared by the start-up wait, Run and Forget, hence notify_all.
  std::condition_variable changed_;
  bool ready_ = false;
  std::deque<Speaker*> waiting_;
  Speaker* current_ = nullptr;
  std::vector<VoiceInfo> voices_;
  std::uint32_t rate_ = 0;
  std::string appliedVoice_;
};

namespace {
// Made on first use and never destroyed: its thread lives as long as the
// program.
Engine& TheEngine() {
  // The first caller waits here while espeak-ng starts.
  static Engine* engine = new Engine;
  return *engine;
}
}  // namespace

const std::vector<VoiceInfo>& Voices() { return TheEngine().Voices(); }
std::uint32_t SampleRate() { return TheEngine().Rate(); }

Speaker::Speaker(SpeakerEvents* events) : events_(events) {}

Speaker::~Speaker() {
  // Purge can still report to events_, so the receiver must be alive until this destructor ends.
  Purge();
  TheEngine().Forget(this);
  if (audio_) {
    audio_->SetHeardNotice(nullptr, nullptr);
    audio_->Release();
  }
}

void Speaker::SetAudio(voice::IVoiceAudio* audio) {
  // Taken before the old reference is dropped, so setting the same audio again cannot free it. For
  // the same reason the old notice is cleared before the new one is set.
  if (audio) audio->AddRef();
  voice::IVoiceAudio* old;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    old = audio_;
    audio_ = audio;
  }
  if (old) {
    old->SetHeardNotice(nullptr, nullptr);
    old->Release();
  }
  if (audio) audio->SetHeardNotice(&Speaker::HeardNotice, this);
}

void Speaker::SetVoice(const std::string& identifier) {
  std::lock_guard<std::mutex> lock(mutex_);
  voice_ = identifier;
}

void Speaker::SetRate(int wordsPerMinute) {
  std::lock_guard<std::mutex> lock(mutex_);
  rate_ = std::clamp(wordsPerMinute, kMinRate, kMaxRate);
}

void Speaker::SetPitch(int pitch) {
  std::lock_guard<std::mutex> lock(mutex_);
  pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
}

int Speaker::Rate() {
  std::lock_guard<std::mutex> lock(mutex_);
  return rate_;
}

int Speaker::Pitch() {
  std::lock_guard<std::mutex> lock(mutex_);
  return pitch_;
}

void Speaker::Speak(std::string utf8, std::uint64_t cookie) {
  bool schedule = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(Job{std::move(utf8), cookie});
    lastCookie_ = cookie;
    // If the speaker is already listed or being spoken, SpeakNext finds the new text and lists the
    // speaker again itself.
    if (!scheduled_ && !speaking_) schedule = scheduled_ = true;
  }
  if (schedule) TheEngine().Schedule(this);
}

void Speaker::Purge() {
  voice::IVoiceAudio* audio;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Under one lock with the clearing: the engine has either taken a text, now stale, or will
    // find the queue empty.
    ++generation_;
    queue_.clear();
    audio = audio_;
    if (audio) audio->AddRef();
  }
  // Without the lock: the audio reports what it drops as heard, and that
  // notice takes the lock.
  if (audio) audio->Reset();
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // TextStarted, TextDone and AudioStarted run while speaking_ is true, so calling Purge from
    // them would wait for itself.
    changed_.wait(lock, [&] { return !speaking_; });
  }
  // Once more: a piece the engine was handing over as the purge began.
  if (audio) {
    audio->Reset();
    audio->Release();
  }
  bool stopped = false, settled = false;
  std::uint64_t last = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The notice from Reset may already have cleared audioActive_; then AudioStopped is not
    // repeated. Settled is reported even if nothing was playing, so a receiver can get the same
    // cookie twice.
    if (audioActive_ && !(audio_ && audio_->Playing())) {
      audioActive_ = false;
      stopped = true;
    }
    settled = !audioActive_;
    last = lastCookie_;
  }
  if (stopped) events_->AudioStopped();
  if (settled) events_->Settled(last);
}

bool Speaker::Idle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.empty() && !speaking_ && !audioActive_;
}

void Speaker::HeardNotice(void* self) { static_cast<Speaker*>(self)->AudioHeard(); }

void Speaker::AudioHeard() {
  bool stopped = false;
  std::uint64_t last = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Running dry between two texts is not the end of the sound; with more to speak, the flag
    // stays set.
    if (!speaking_ && queue_.empty() && audioActive_) {
      audioActive_ = false;
      stopped = true;
    }
    last = lastCookie_;
  }
  if (stopped) {
    events_->AudioStopped();
    events_->Settled(last);
  }
}

}  // namespace host::espeak

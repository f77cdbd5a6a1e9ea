// Speech from libespeak-ng for the SAPI 4 and SAPI 5 voices of the
// stand-in: the installed voices, and a speaker per voice object that
// queues texts and speaks them, one after another, on the one thread that
// runs espeak-ng, into the object's audio. Part of the espeak-ng module.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "host/voice_audio.h"

namespace host::espeak {

struct VoiceInfo {
  std::string identifier;  // "roa/pt-BR": what selects it
  std::string name;        // "Portuguese (Brazil)"
  std::string language;    // "pt-br"
  int gender = 0;          // 1 male, 2 female, 0 unknown
};

// espeak-ng's own voices, Brazilian Portuguese first, then the other
// Portuguese ones, then the rest in espeak-ng's order. Empty when espeak-ng
// cannot start (no data installed).
const std::vector<VoiceInfo>& Voices();
// The sample rate of espeak-ng's sound (0 when it cannot start).
std::uint32_t SampleRate();

// espeak-ng's rate (words per minute) and pitch (0..100) ranges.
inline constexpr int kMinRate = 80, kDefaultRate = 175, kMaxRate = 450;
inline constexpr int kMinPitch = 0, kDefaultPitch = 50, kMaxPitch = 100;

// What a speaker reports, on its engine's thread or the audio's.
class SpeakerEvents {
 public:
  virtual void TextStarted(std::uint64_t cookie) = 0;
  virtual void TextDone(std::uint64_t cookie) = 0;
  virtual void AudioStarted() = 0;
  virtual void AudioStopped() = 0;
  // Nothing queued, nothing being spoken, everything heard (also for a
  // text that made no sound); `lastCookie` is the last text it was given.
  virtual void Settled(std::uint64_t lastCookie) = 0;

 protected:
  ~SpeakerEvents() = default;
};

class Speaker {
 public:
  explicit Speaker(SpeakerEvents* events);
  ~Speaker();  // drops what is queued and waits until the engine lets go
  Speaker(const Speaker&) = delete;
  Speaker& operator=(const Speaker&) = delete;

  // The audio every later text goes to (a reference is kept).
  void SetAudio(voice::IVoiceAudio* audio);
  void SetVoice(const std::string& identifier);
  void SetRate(int wordsPerMinute);  // brought into kMinRate..kMaxRate
  void SetPitch(int pitch);          // brought into kMinPitch..kMaxPitch
  int Rate();
  int Pitch();

  // Queues a UTF-8 text; returns at once.
  void Speak(std::string utf8, std::uint64_t cookie);
  // Drops every text queued, stops the one being spoken and the sound at
  // once; returns when the engine has let go of it.
  void Purge();
  // Nothing queued or being spoken, and everything heard.
  bool Idle();

 private:
  friend class Engine;
  struct Job {
    std::string text;
    std::uint64_t cookie = 0;
  };
  static void HeardNotice(void* self);
  void AudioHeard();

  SpeakerEvents* events_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> queue_;
  voice::IVoiceAudio* audio_ = nullptr;
  std::string voice_;
  int rate_ = kDefaultRate;
  int pitch_ = kDefaultPitch;
  std::uint64_t generation_ = 0;  // a purge makes the text being spoken stale
  bool speaking_ = false;         // the engine is on one of our texts
  bool audioActive_ = false;
  bool scheduled_ = false;        // waiting in the engine's list of speakers
  std::uint64_t lastCookie_ = 0;  // of the last text given
};

}  // namespace host::espeak

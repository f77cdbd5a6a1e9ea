// The SDL2 audio backend: one stream opened at start at one format, small
// buffers, every block converted to it and mixed with the looping tone and
// the beep in the audio callback.
#include "host/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

#include "host/backend.h"
#include "host/sound_server.h"

namespace host {
namespace {

// 256 frames at 48 kHz is 5.3 ms: a key silences sound within about a
// buffer.
constexpr int kWantRate = 48000;
constexpr Uint16 kWantFrames = 256;

std::atomic<std::uint64_t> gLastBlockStartNs{0};
std::atomic<int> gRate{0}, gChannels{0}, gFrames{0}, gOpens{0};

std::uint64_t NowNs() {
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::steady_clock::now().time_since_epoch())
                                        .count());
}

struct Block {
  WaveHeader* header = nullptr;
  std::vector<std::int16_t> samples;  // the stream's format, interleaved
  std::size_t position = 0;
};

class SdlAudio final : public internal::AudioBackendImpl {
 public:
  ~SdlAudio() override { Stop(); }

  bool Start() override {
    if (device_) return true;
    // Where PipeWire serves the PulseAudio socket (the desktop's default on
    // Debian 12), SDL's own PipeWire driver is asked first: through the
    // PulseAudio service a key's sound comes about 15 ms later. A driver the
    // user named is used as named.
    const char* named = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    if ((!named || !*named) && internal::PulseSocketServedByPipeWire()) {
      SDL_SetHint(SDL_HINT_AUDIODRIVER, "pipewire");
      const bool opened = Open();
      SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
      if (opened) return true;
    }
    return Open();
  }

  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{}, have{};
    want.freq = kWantRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kWantFrames;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device_ == 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    rate_ = have.freq;
    channels_ = have.channels;
    frames_ = have.samples;
    gRate = rate_;
    gChannels = channels_;
    gFrames = frames_;
    ++gOpens;
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "?";
    MakeBeep();
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void Stop() override {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    device_ = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queues_.clear();
      loop_.clear();
      beepPosition_ = beep_.size();
    }
    gRate = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  void Submit(WaveOutHandle device, const WaveFormat& format, WaveHeader* header) override {
    Block b;
    b.header = header;
    Convert(format, header->data, header->bufferLength, b.samples);
    std::lock_guard<std::mutex> lock(mutex_);
    queues_[device].push_back(std::move(b));
  }

  void Reset(WaveOutHandle device) override {
    std::lock_guard<std::mutex> lock(mutex_);
    queues_.erase(device);
  }

  void Loop(const WaveFormat& format, const std::uint8_t* pcm, std::uint32_t length) override {
    std::vector<std::int16_t> samples;
    ConvertPeriodic(format, pcm, length, samples);
    std::lock_guard<std::mutex> lock(mutex_);
    loop_ = std::move(samples);
    loopPosition_ = 0;
  }

  void StopLoop() override {
    std::lock_guard<std::mutex> lock(mutex_);
    loop_.clear();
  }

  void Beep() override {
    std::lock_guard<std::mutex> lock(mutex_);
    beepPosition_ = 0;
  }

  std::string Describe() const override {
    if (!device_) return {};
    char line[200];
    std::snprintf(line, sizeof line, "%s, %d Hz, %d channel%s, %d frames a buffer (%.1f ms)%s", driver_.c_str(),
                  rate_, channels_, channels_ == 1 ? "" : "s", frames_, frames_ * 1000.0 / rate_,
                  frames_ == kWantFrames ? "" : frames_ > kWantFrames ? ", more than the 256 asked for"
                                                                      : ", less than the 256 asked for");
    return line;
  }

 private:
  // Any block format to the stream's: 16-bit mono first, then SDL's
  // resampler to the stream's rate and channels.
  void Convert(const WaveFormat& format, const std::uint8_t* data, std::uint32_t length,
               std::vector<std::int16_t>& out) {
    out.clear();
    std::lock_guard<std::mutex> lock(convertMutex_);
    internal::ToMono16(format, data, length, mono_);
    if (mono_.empty() || format.samplesPerSec == 0) return;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, 1, static_cast<int>(format.samplesPerSec),
                                                 AUDIO_S16SYS, static_cast<Uint8>(channels_), rate_);
    if (!stream) return;
    // Fed in small pieces: SDL 2.26 loses part of a large piece when it
    // raises the rate.
    constexpr std::size_t kPiece = 256;
    for (std::size_t i = 0; i < mono_.size(); i += kPiece) {
      const std::size_t n = std::min(kPiece, mono_.size() - i);
      SDL_AudioStreamPut(stream, mono_.data() + i, static_cast<int>(n * sizeof(std::int16_t)));
    }
    SDL_AudioStreamFlush(stream);
    const int bytes = SDL_AudioStreamAvailable(stream);
    out.resize(static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
    const int got = SDL_AudioStreamGet(stream, out.data(), bytes);
    out.resize(got > 0 ? static_cast<std::size_t>(got) / sizeof(std::int16_t) : 0);
    SDL_FreeAudioStream(stream);
  }

  // A loop is converted as one period of an endless signal, so that its
  // end joins its start without a click: linear interpolation that wraps.
  void ConvertPeriodic(const WaveFormat& format, const std::uint8_t* data, std::uint32_t length,
                       std::vector<std::int16_t>& out) {
    out.clear();
    std::lock_guard<std::mutex> lock(convertMutex_);
    internal::ToMono16(format, data, length, mono_);
    if (mono_.empty() || format.samplesPerSec == 0) return;
    const std::size_t n = mono_.size();
    const auto frames = static_cast<std::size_t>(
        static_cast<double>(n) * rate_ / format.samplesPerSec + 0.5);
    if (frames == 0) return;
    out.resize(frames * static_cast<std::size_t>(channels_));
    for (std::size_t j = 0; j < frames; ++j) {
      const double pos = static_cast<double>(j) * static_cast<double>(n) / static_cast<double>(frames);
      const auto i = static_cast<std::size_t>(pos);
      const double frac = pos - static_cast<double>(i);
      const double v = mono_[i] + (mono_[(i + 1) % n] - mono_[i]) * frac;
      for (int c = 0; c < channels_; ++c)
        out[j * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] = static_cast<std::int16_t>(v);
    }
  }

  // The default beep: 120 ms of 880 Hz, faded in and out so it does not
  // click.
  void MakeBeep() {
    const int frames = rate_ * 120 / 1000;
    const int fade = rate_ * 5 / 1000;
    beep_.assign(static_cast<std::size_t>(frames * channels_), 0);
    for (int i = 0; i < frames; ++i) {
      double gain = 1.0;
      if (i < fade) gain = static_cast<double>(i) / fade;
      else if (i > frames - fade) gain = static_cast<double>(frames - i) / fade;
      const auto v = static_cast<std::int16_t>(8000.0 * gain * std::sin(2.0 * std::numbers::pi * 880.0 * i / rate_));
      for (int c = 0; c < channels_; ++c) beep_[static_cast<std::size_t>(i * channels_ + c)] = v;
    }
    beepPosition_ = beep_.size();
  }

  static void Callback(void* self, Uint8* stream, int len) {
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<std::int16_t*>(stream),
                                      static_cast<std::size_t>(len) / sizeof(std::int16_t));
  }

  void Mix(std::int16_t* out, std::size_t count) {
    mix_.assign(count, 0);
    // Block-done notices are sent with the lock held, so that a reset on
    // the program's thread cannot cross a notice for a block it reuses.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [device, queue] : queues_) {
      std::size_t i = 0;
      while (!queue.empty()) {
        Block& b = queue.front();
        if (b.position == 0 && !b.samples.empty() && i < count) gLastBlockStartNs = NowNs();
        while (i < count && b.position < b.samples.size()) mix_[i++] += b.samples[b.position++];
        if (b.position < b.samples.size()) break;
        internal::BlockDone(device, b.header);
        queue.pop_front();
      }
    }
    // The wave player opens a device per sound: forget the finished ones.
    std::erase_if(queues_, [](const auto& q) { return q.second.empty(); });
    if (!loop_.empty())
      for (std::size_t i = 0; i < count; ++i) {
        mix_[i] += loop_[loopPosition_++];
        if (loopPosition_ >= loop_.size()) loopPosition_ = 0;
      }
    for (std::size_t i = 0; i < count && beepPosition_ < beep_.size(); ++i) mix_[i] += beep_[beepPosition_++];
    for (std::size_t i = 0; i < count; ++i)
      out[i] = static_cast<std::int16_t>(mix_[i] > 32767 ? 32767 : mix_[i] < -32768 ? -32768 : mix_[i]);
  }

  SDL_AudioDeviceID device_ = 0;
  int rate_ = kWantRate, channels_ = 1, frames_ = kWantFrames;
  std::string driver_;
  std::mutex mutex_;
  std::map<WaveOutHandle, std::deque<Block>> queues_;
  std::vector<std::int16_t> loop_;
  std::size_t loopPosition_ = 0;
  std::vector<std::int16_t> beep_;
  std::size_t beepPosition_ = 0;
  std::vector<int> mix_;                 // the callback's own
  std::mutex convertMutex_;
  std::basic_string<std::int16_t> mono_;  // Convert's own
};

}  // namespace

namespace internal {

std::unique_ptr<AudioBackendImpl> MakeSdlAudioHere() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  return std::make_unique<SdlAudio>();
}

SdlAudioFacts SdlAudioState() {
  SdlAudioFacts f;
  f.rate = gRate;
  f.open = f.rate != 0;
  f.channels = gChannels;
  f.bufferFrames = gFrames;
  f.streamOpens = gOpens;
  f.lastBlockStartNs = gLastBlockStartNs;
  return f;
}

}  // namespace internal
}  // namespace host

// The entry point the host looks up when it loads this module.
extern "C" host::internal::AudioBackendImpl* zeltra_sdl_make_audio() {
  return host::internal::MakeSdlAudioHere().release();
}

// A voice's own audio: a waveform device of its own on the host's audio
// backend, or a WAV file.
#include "host/voice_audio.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "host/cp1252.h"
#include "host/paths.h"
#include "host/sapi4.h"
#include "host/sapi5.h"
#include "host/sound_log.h"
#include "host/wave_header.h"
#include "host/wave_out.h"

namespace host::voice {
namespace {

using com::HResult;

struct Block {
  std::vector<std::uint8_t> bytes;
  WaveHeader header;
  bool heard = false;
};

// The live stream: a device opened at the first sound's rate, a block per
// piece of sound, each freed once heard.
class LiveAudio final : public com::ComObject<sapi4::IAudioMultiMediaDevice, IVoiceAudio> {
 public:
  HResult DeviceNumGet(std::uint32_t* device) override {
    if (!device) return com::E_POINTER;
    *device = 0;
    return com::S_OK;
  }
  HResult DeviceNumSet(std::uint32_t device) override { return device == 0 ? com::S_OK : com::E_INVALIDARG; }

  void Write(const std::int16_t* samples, std::size_t count, std::uint32_t rate) override {
    if (count == 0) return;
    WaveHeader* header = nullptr;
    WaveOutHandle device = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (!Open(rate)) return;
      std::erase_if(blocks_, [](const std::unique_ptr<Block>& b) { return b->heard; });
      auto b = std::make_unique<Block>();
      b->bytes.resize(count * 2);
      for (std::size_t i = 0; i < count; ++i) {
        b->bytes[2 * i] = static_cast<std::uint8_t>(samples[i] & 0xFF);
        b->bytes[2 * i + 1] = static_cast<std::uint8_t>((samples[i] >> 8) & 0xFF);
      }
      b->header.data = b->bytes.data();
      b->header.bufferLength = static_cast<std::uint32_t>(b->bytes.size());
      b->header.user = reinterpret_cast<std::uintptr_t>(b.get());
      header = &b->header;
      blocks_.push_back(std::move(b));
      ++unheard_;
      device = device_;
    }
    // Outside the lock: a backend without a real device reports the block
    // heard before the write returns.
    WaveOutPrepareHeader(device, header);
    if (WaveOutWrite(device, header) != MMSYSERR_NOERROR) Heard(header);
  }

  void Reset() override {
    WaveOutHandle device;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      device = device_;
    }
    if (device) WaveOutReset(device);  // every block queued is reported heard
  }

  bool Playing() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return unheard_ > 0;
  }

  // Returns once no earlier notice is still running.
  void SetHeardNotice(void (*notice)(void*), void* context) override {
    std::unique_lock<std::mutex> lock(mutex_);
    notice_ = notice;
    noticeContext_ = context;
    noticeDone_.wait(lock, [&] { return noticesRunning_ == 0; });
  }

  bool Ready() override { return true; }

 private:
  // Nothing else holds the object now but a done notice in flight, which
  // the close waits for: so the lock is not held here.
  ~LiveAudio() override {
    Reset();
    if (device_) WaveOutClose(device_);
  }

  bool Open(std::uint32_t rate) {
    if (device_ && rate == format_.samplesPerSec) return true;
    if (device_) {
      if (unheard_ > 0) return false;  // a new rate only between texts
      WaveOutClose(device_);
      device_ = 0;
    }
    format_.channels = 1;
    format_.bitsPerSample = 16;
    format_.blockAlign = 2;
    format_.samplesPerSec = rate;
    format_.avgBytesPerSec = rate * 2;
    if (WaveOutOpenCallback(&device_, format_, &LiveAudio::Done, this) != MMSYSERR_NOERROR) return false;
    LogSound("stream " + std::to_string(rate) + " 16 1");
    return true;
  }

  static void Done(void* self, WaveHeader* header) { static_cast<LiveAudio*>(self)->Heard(header); }

  void Heard(WaveHeader* header) {
    void (*notice)(void*) = nullptr;
    void* context = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto* b = reinterpret_cast<Block*>(header->user);
      if (b->heard) return;
      b->heard = true;
      if (--unheard_ == 0 && notice_) {
        notice = notice_;
        context = noticeContext_;
        ++noticesRunning_;
      }
    }
    if (!notice) return;
    notice(context);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --noticesRunning_;
    }
    noticeDone_.notify_all();
  }

  std::mutex mutex_;
  WaveOutHandle device_ = 0;
  WaveFormat format_;
  std::deque<std::unique_ptr<Block>> blocks_;
  int unheard_ = 0;
  void (*notice_)(void*) = nullptr;
  void* noticeContext_ = nullptr;
  int noticesRunning_ = 0;
  std::condition_variable noticeDone_;
};

void PutLe(std::uint8_t* p, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) p[i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// A WAV file: the header is written when the file is opened and brought up
// to date when it is flushed or closed, so the file always reads.
class FileAudio final : public com::ComObject<sapi4::IAudioFile, sapi5::ISpeechFileStream, IVoiceAudio> {
 public:
  HResult Set(std::u16string_view fileName, std::uint32_t flags) override {
    (void)flags;
    return OpenFile(fileName);
  }
  HResult Flush() override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_) return com::E_FAIL;
    WriteHeader();
    return com::S_OK;
  }
  HResult Open(std::u16string_view fileName, std::int32_t mode, bool doEvents) override {
    (void)doEvents;  // the events are the voice's; nothing is written for them
    if (mode != sapi5::SSFMCreateForWrite) return com::E_INVALIDARG;
    return OpenFile(fileName);
  }
  HResult Close() override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_) return com::E_FAIL;
    CloseFile();
    return com::S_OK;
  }
  HResult GetIDsOfNames(std::u16string_view, com::DispId*) override { return com::DISP_E_UNKNOWNNAME; }
  HResult Invoke(com::DispId, std::uint16_t, com::IUnknown*) override { return com::DISP_E_MEMBERNOTFOUND; }

  void Write(const std::int16_t* samples, std::size_t count, std::uint32_t rate) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!file_ || count == 0) return;
    if (dataBytes_ == 0) rate_ = rate;
    if (rate != rate_) return;  // one rate to a file
    bytes_.resize(count * 2);
    for (std::size_t i = 0; i < count; ++i) PutLe(&bytes_[2 * i], static_cast<std::uint16_t>(samples[i]), 2);
    if (static_cast<std::uint64_t>(dataBytes_) + bytes_.size() > 0xFFFFFFF0u - 36) return;
    std::fwrite(bytes_.data(), 1, bytes_.size(), file_);
    dataBytes_ += static_cast<std::uint32_t>(bytes_.size());
  }
  void Reset() override {}
  bool Playing() override { return false; }
  void SetHeardNotice(void (*)(void*), void*) override {}
  bool Ready() override {
    std::lock_guard<std::mutex> lock(mutex_);
    return file_ != nullptr;
  }

 private:
  ~FileAudio() override {
    std::lock_guard<std::mutex> lock(mutex_);
    CloseFile();
  }

  HResult OpenFile(std::u16string_view fileName) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (file_) CloseFile();
    const std::string name = com::AnsiFromWide(fileName);
    if (name.empty()) return com::E_INVALIDARG;
    file_ = std::fopen(MapPath(name).c_str(), "wb");
    if (!file_) return com::E_ACCESSDENIED;
    dataBytes_ = 0;
    WriteHeader();
    return com::S_OK;
  }

  void CloseFile() {
    if (!file_) return;
    WriteHeader();
    std::fclose(file_);
    file_ = nullptr;
  }

  void WriteHeader() {
    std::uint8_t h[kWaveHeaderBytes];
    WriteWaveHeader(h, rate_, 16, 1, dataBytes_);
    std::fflush(file_);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(h, 1, sizeof h, file_);
    std::fseek(file_, 0, SEEK_END);
    std::fflush(file_);
  }

  std::mutex mutex_;
  std::FILE* file_ = nullptr;
  std::uint32_t rate_ = 22050;
  std::uint32_t dataBytes_ = 0;
  std::vector<std::uint8_t> bytes_;
};

template <class T>
HResult Hand(T* object, const com::Guid& iid, void** out) {
  const HResult hr = object->QueryInterface(iid, out);
  object->Release();
  return hr;
}

}  // namespace

HResult CreateLiveAudio(const com::Guid& iid, void** out) { return Hand(new LiveAudio, iid, out); }
HResult CreateFileAudio(const com::Guid& iid, void** out) { return Hand(new FileAudio, iid, out); }

}  // namespace host::voice

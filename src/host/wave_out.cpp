// The waveform-output device stand-in: devices, prepared headers and the
// block-done notice, over whichever audio backend the host started.
#include "host/wave_out.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "host/backend.h"
#include "host/module_state.h"

namespace host {
namespace {

struct Device {
  WaveFormat format;
  Hwnd notify = 0;
  WaveDoneCallback done = nullptr;
  void* doneContext = nullptr;
  std::vector<WaveHeader*> queued;  // written, not yet reported done
};

std::mutex gDeviceMutex;
// Held while a done callback runs, so that a device closed on another
// thread has no callback left in flight once the close returns.
std::mutex gCallbackMutex;

struct WaveOutState {
  // The devices and the opens to fail are guarded by gDeviceMutex.
  std::map<WaveOutHandle, Device> devices;
  WaveOutHandle nextHandle = 100;
  int failOpens = 0;
  MmResult failOpenError = MMSYSERR_NOERROR;
  std::unique_ptr<internal::AudioBackendImpl> audio;
};
WaveOutState gState;

// The audio backend stops and goes; devices left open are forgotten.
void ResetWaveOutState() {
  // Stopped and gone before the devices are locked: a backend's thread may
  // still report a block done on its way out.
  if (auto audio = std::move(gState.audio)) audio->Stop();
  std::lock_guard<std::mutex> lock(gDeviceMutex);
  gState = WaveOutState{};
}
[[maybe_unused]] const bool kResetRegistered = RegisterStateReset(ResetWaveOutState);

bool ValidFormat(const WaveFormat& f) {
  return f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
         (f.bitsPerSample == 8 || f.bitsPerSample == 16) && f.samplesPerSec >= 1000 &&
         f.samplesPerSec <= 192000;
}

}  // namespace

namespace internal {

void SetAudioBackend(std::unique_ptr<AudioBackendImpl> backend) {
  if (gState.audio) gState.audio->Stop();
  gState.audio = std::move(backend);
}

AudioBackendImpl* Audio() { return gState.audio.get(); }

void BlockDone(WaveOutHandle device, WaveHeader* header) {
  Hwnd notify = 0;
  WaveDoneCallback done = nullptr;
  void* doneContext = nullptr;
  {
    std::lock_guard<std::mutex> lock(gDeviceMutex);
    auto it = gState.devices.find(device);
    if (it == gState.devices.end()) return;
    auto& q = it->second.queued;
    auto pos = std::find(q.begin(), q.end(), header);
    if (pos == q.end()) return;
    q.erase(pos);
    // A program may poll the flags for WHDR_DONE on its own thread, as on
    // Windows: the audio thread stores them as one atomic word.
    std::atomic_ref<std::uint32_t>(header->flags)
        .store((header->flags & ~WHDR_INQUEUE) | WHDR_DONE, std::memory_order_release);
    notify = it->second.notify;
    done = it->second.done;
    doneContext = it->second.doneContext;
  }
  if (done) {
    std::lock_guard<std::mutex> lock(gCallbackMutex);
    done(doneContext, header);
  }
  if (notify)
    PostMessage(notify, MM_WOM_DONE, static_cast<WParam>(device),
                reinterpret_cast<LParam>(header));
}

}  // namespace internal

MmResult WaveOutOpen(WaveOutHandle* out, const WaveFormat& format, Hwnd notifyWindow) {
  if (!out) return MMSYSERR_ERROR;
  if (!ValidFormat(format)) return WAVERR_BADFORMAT;
  std::lock_guard<std::mutex> lock(gDeviceMutex);
  if (gState.failOpens > 0) {
    --gState.failOpens;
    return gState.failOpenError;
  }
  const WaveOutHandle h = gState.nextHandle++;
  gState.devices[h] = Device{format, notifyWindow, nullptr, nullptr, {}};
  *out = h;
  return MMSYSERR_NOERROR;
}

MmResult WaveOutOpenCallback(WaveOutHandle* out, const WaveFormat& format, WaveDoneCallback done,
                             void* context) {
  const MmResult r = WaveOutOpen(out, format, 0);
  if (r != MMSYSERR_NOERROR) return r;
  std::lock_guard<std::mutex> lock(gDeviceMutex);
  gState.devices[*out].done = done;
  gState.devices[*out].doneContext = context;
  return MMSYSERR_NOERROR;
}

MmResult WaveOutPrepareHeader(WaveOutHandle device, WaveHeader* header) {
  std::lock_guard<std::mutex> lock(gDeviceMutex);
  if (!gState.devices.count(device)) return MMSYSERR_INVALHANDLE;
  if (!header || !header->data) return MMSYSERR_ERROR;
  header->flags |= WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MmResult WaveOutUnprepareHeader(WaveOutHandle device, WaveHeader* header) {
  std::lock_guard<std::mutex> lock(gDeviceMutex);
  if (!gState.devices.count(device)) return MMSYSERR_INVALHANDLE;
  if (!header) return MMSYSERR_ERROR;
  if (header->flags & WHDR_INQUEUE) return WAVERR_STILLPLAYING;
  header->flags &= ~WHDR_PREPARED;
  return MMSYSERR_NOERROR;
}

MmResult WaveOutWrite(WaveOutHandle device, WaveHeader* header) {
  WaveFormat format;
  {
    std::lock_guard<std::mutex> lock(gDeviceMutex);
    auto it = gState.devices.find(device);
    if (it == gState.devices.end()) return MMSYSERR_INVALHANDLE;
    if (!header || !(header->flags & WHDR_PREPARED)) return WAVERR_UNPREPARED;
    header->flags = (header->flags & ~WHDR_DONE) | WHDR_INQUEUE;
    it->second.queued.push_back(header);
    format = it->second.format;
  }
  if (gState.audio) gState.audio->Submit(device, format, header);
  else internal::BlockDone(device, header);  // no sound: done at once
  return MMSYSERR_NOERROR;
}

MmResult WaveOutReset(WaveOutHandle device) {
  std::vector<WaveHeader*> queued;
  {
    std::lock_guard<std::mutex> lock(gDeviceMutex);
    auto it = gState.devices.find(device);
    if (it == gState.devices.end()) return MMSYSERR_INVALHANDLE;
    queued = it->second.queued;
  }
  if (gState.audio) gState.audio->Reset(device);
  for (WaveHeader* h : queued) internal::BlockDone(device, h);
  return MMSYSERR_NOERROR;
}

MmResult WaveOutClose(WaveOutHandle device) {
  std::unique_lock<std::mutex> lock(gDeviceMutex);
  auto it = gState.devices.find(device);
  if (it == gState.devices.end()) return MMSYSERR_INVALHANDLE;
  if (!it->second.queued.empty()) return WAVERR_STILLPLAYING;
  const bool hadCallback = it->second.done != nullptr;
  gState.devices.erase(it);
  lock.unlock();
  if (hadCallback) {
    std::lock_guard<std::mutex> wait(gCallbackMutex);
  }
  return MMSYSERR_NOERROR;
}

void FailNextWaveOutOpens(int count, MmResult error) {
  std::lock_guard<std::mutex> lock(gDeviceMutex);
  gState.failOpens = count;
  gState.failOpenError = error;
}

void PlayLoopingImage(const std::uint8_t* image, std::uint32_t size) {
  if (!gState.audio || !image || size < 44) return;
  WaveFormat f;
  f.channels = static_cast<std::uint16_t>(image[22] | (image[23] << 8));
  f.samplesPerSec = static_cast<std::uint32_t>(image[24] | (image[25] << 8) | (image[26] << 16) |
                                               (static_cast<std::uint32_t>(image[27]) << 24));
  f.bitsPerSample = static_cast<std::uint16_t>(image[34] | (image[35] << 8));
  if (!ValidFormat(f)) return;
  gState.audio->Loop(f, image + 44, size - 44);
}

void StopLoopingImage() {
  if (gState.audio) gState.audio->StopLoop();
}

void DefaultBeep() {
  if (gState.audio) gState.audio->Beep();
}

}  // namespace host

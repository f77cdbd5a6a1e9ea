// The waveform-output device: waveOutOpen and its companions over the
// host's audio, with the block-done notice posted to a window.
#pragma once

#include <cstdint>
#include <vector>

#include "host/messages.h"

namespace host {

using MmResult = std::uint32_t;
enum : MmResult {
  MMSYSERR_NOERROR = 0,
  MMSYSERR_ERROR = 1,
  MMSYSERR_BADDEVICEID = 2,
  MMSYSERR_ALLOCATED = 4,
  MMSYSERR_INVALHANDLE = 5,
  MMSYSERR_NODRIVER = 6,
  MMSYSERR_NOMEM = 7,
  WAVERR_BADFORMAT = 32,
  WAVERR_STILLPLAYING = 33,
  WAVERR_UNPREPARED = 34,
};

struct WaveFormat {
  std::uint16_t formatTag = 1;  // PCM
  std::uint16_t channels = 1;
  std::uint32_t samplesPerSec = 11025;
  std::uint32_t avgBytesPerSec = 11025;
  std::uint16_t blockAlign = 1;
  std::uint16_t bitsPerSample = 8;
};

enum : std::uint32_t { WHDR_DONE = 1, WHDR_PREPARED = 2, WHDR_INQUEUE = 16 };

// The device header of one block, as WAVEHDR.
struct WaveHeader {
  std::uint8_t* data = nullptr;
  std::uint32_t bufferLength = 0;
  std::uint32_t bytesRecorded = 0;
  std::uintptr_t user = 0;
  std::uint32_t flags = 0;
};

using WaveOutHandle = int;  // 0: none

// Opens the device for the format; done notices go to `notifyWindow` as
// MM_WOM_DONE (wparam the device, lparam the header pointer).
MmResult WaveOutOpen(WaveOutHandle* out, const WaveFormat& format, Hwnd notifyWindow);
// The same with a function called for each block done instead of a window
// notice (any thread; it must not call the device back).
using WaveDoneCallback = void (*)(void* context, WaveHeader* header);
MmResult WaveOutOpenCallback(WaveOutHandle* out, const WaveFormat& format, WaveDoneCallback done,
                             void* context);
MmResult WaveOutPrepareHeader(WaveOutHandle device, WaveHeader* header);
MmResult WaveOutUnprepareHeader(WaveOutHandle device, WaveHeader* header);
MmResult WaveOutWrite(WaveOutHandle device, WaveHeader* header);
// Stops playing and returns every queued block at once (each gets its
// done notice).
MmResult WaveOutReset(WaveOutHandle device);
MmResult WaveOutClose(WaveOutHandle device);

// The simple sound player's looping image and the default beep; a second
// voice on the same audio backend.
void PlayLoopingImage(const std::uint8_t* image, std::uint32_t size);
void StopLoopingImage();
void DefaultBeep();

// What the instant backend handed to the "device" since the last reset: one
// entry per block, for tests.
struct PlayedBlock {
  WaveFormat format;
  std::uint32_t length = 0;
  std::uint32_t checksum = 0;  // FNV-1a of the bytes
  std::uint8_t first = 0, last = 0;
};
const std::vector<PlayedBlock>& InstantPlayedBlocks();
void ClearInstantPlayedBlocks();

// For tests: the next `count` WaveOutOpen calls fail with `error` (a busy
// device answers MMSYSERR_ALLOCATED).
void FailNextWaveOutOpens(int count, MmResult error);

}  // namespace host

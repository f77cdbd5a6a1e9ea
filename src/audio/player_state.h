// The wave player's module state, shared by its own files only.
#pragma once

#include <cstdint>

#include "host/wave_out.h"

namespace audio::internal {

inline constexpr std::uint32_t kBlockSize = 65534;
inline constexpr int kMaxQueued = 4;

struct Slot {
  std::uint8_t data[kBlockSize];
  host::WaveHeader header;
};

// A field added here is put back by ResetPlayer (wave_device.cpp) too.
struct PlayerState {
  host::WaveOutHandle device = 0;
  std::uint32_t rate = 0, bits = 0, channels = 0;  // of the open device
  Slot slots[kMaxQueued];
  std::int32_t queuedBlocks = 0;
  int lastSlot = 0;  // 1..4; 0 before the first block
  std::uint8_t fileBuffer[kBlockSize];
  // Compressing works on a copy, so the caller's samples stay as they were.
  std::uint8_t compressBuffer[kBlockSize];
  bool fastRate = false;
  bool compressMono = false;
};

PlayerState& Player();

// Opens the device for the format unless it is open for it already;
// returns the device error (0 = success).
std::uint32_t OpenDevice(std::uint32_t rate, std::uint32_t bits, std::uint32_t channels);
// Hands one block of at most kBlockSize bytes to the device.
bool QueueWaveBlock(const std::uint8_t* data, std::uint32_t n);
void WaveDoneHandler(host::Hwnd window, host::WParam device, host::LParam header);
bool KeyWaiting();

}  // namespace audio::internal

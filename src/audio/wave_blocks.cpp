// Playing PCM data: the device opened for its format, the data cut into
// blocks of up to 65534 bytes, at most four of them queued at once.
#include <algorithm>
#include <cstring>

#include "audio/player_state.h"
#include "audio/wave_player.h"
#include "console/console.h"

namespace audio {
namespace internal {

bool QueueWaveBlock(const std::uint8_t* data, std::uint32_t n) {
  auto& p = Player();
  for (int i = 0; i < 40 && p.queuedBlocks >= kMaxQueued; ++i) {
    console::PumpMessages();
    console::PauseMs(50);
  }
  if (p.queuedBlocks >= kMaxQueued) return false;  // dropped without a word
  n = std::min(n, kBlockSize);
  p.lastSlot = p.lastSlot % kMaxQueued + 1;
  Slot& slot = p.slots[p.lastSlot - 1];
  const std::uint32_t length = std::max<std::uint32_t>(n, 256);
  const bool mono8 = p.bits == 8 && p.channels == 1;
  // A short block is padded with the format's silence: 128 for 8-bit
  // samples, 0 for 16-bit ones.
  if (n < 256) std::memset(slot.data + n, p.bits == 8 ? 128 : 0, 256 - n);
  std::memcpy(slot.data, data, n);
  // Close an 8-bit mono sound on silence, so it ends without a click.
  if (mono8 && n > 0 && n != kBlockSize) slot.data[n - 1] = 128;
  slot.header = host::WaveHeader{};
  slot.header.data = slot.data;
  slot.header.bufferLength = length;
  slot.header.user = static_cast<std::uintptr_t>(p.lastSlot);
  if (host::WaveOutPrepareHeader(p.device, &slot.header) != host::MMSYSERR_NOERROR) return false;
  ++p.queuedBlocks;
  host::WaveOutWrite(p.device, &slot.header);
  return true;
}

}  // namespace internal

using internal::Player;

std::uint16_t PlayPcm(const std::uint8_t* data, std::uint32_t length, std::uint32_t rate,
                      std::uint16_t bits, std::uint16_t channels) {
  auto& p = Player();
  // trunc(rate x 1.5); a rate beyond any device stays beyond, for the
  // device to refuse, instead of wrapping round to a playable one.
  if (p.fastRate) {
    const std::uint64_t fast = rate + static_cast<std::uint64_t>(rate / 2);
    rate = fast > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(fast);
  }
  const bool mono = channels == 1;
  const bool to8 = p.compressMono && mono && bits == 16;
  const std::uint32_t opened = internal::OpenDevice(rate, to8 ? 8 : bits, channels);
  if (opened != 0) return static_cast<std::uint16_t>(opened);
  while (length > 0) {
    while (p.queuedBlocks >= internal::kMaxQueued) {
      if (internal::KeyWaiting()) {
        WaveStop();
        return 0;
      }
      console::PauseMs(10);
    }
    if (internal::KeyWaiting()) {
      WaveStop();
      return 0;
    }
    const std::uint32_t n = std::min(length, internal::kBlockSize);
    if (p.compressMono && mono) {
      std::memcpy(p.compressBuffer, data, n);
      const std::uint32_t m = CompressMonoBlock(p.compressBuffer, static_cast<std::uint16_t>(n),
                                                bits, static_cast<std::uint16_t>(rate));
      internal::QueueWaveBlock(p.compressBuffer, m);
    } else {
      internal::QueueWaveBlock(data, n);
    }
    data += n;
    length -= n;
  }
  return 0;
}

}  // namespace audio

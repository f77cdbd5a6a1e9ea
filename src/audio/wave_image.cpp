// Playing an in-memory WAV image: the format from its "fmt " chunk, the
// samples of its first "data" chunk.
#include <string>

#include "audio/player_state.h"
#include "audio/wave_player.h"
#include "host/sound_log.h"
#include "host/wave_header.h"

namespace audio {

// Every read stays within the `size` bytes the caller vouches for: a chunk
// that runs past them ends the search, and a data chunk that claims more
// than there is plays what there is.
void WavePlayImage(const std::uint8_t* image, std::uint32_t size) {
  using namespace internal;
  if (!image || size < 36) return;
  if (!host::IsChunkId(image, "RIFF") || !host::IsChunkId(image + 12, "fmt ")) return;
  const std::uint16_t channels = host::ReadLe16(image + 22);
  const std::uint32_t rate = host::ReadLe32(image + 24);
  const std::uint16_t bits = host::ReadLe16(image + 34);
  std::uint64_t pos = 20 + static_cast<std::uint64_t>(host::ReadLe32(image + 16));
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = image + pos;
    const std::uint64_t chunkSize = host::ReadLe32(chunk + 4);
    if (host::IsChunkId(chunk, "data")) {
      const std::uint64_t available = size - (pos + 8);
      const auto length = static_cast<std::uint32_t>(chunkSize < available ? chunkSize : available);
      host::LogSound("image " + std::to_string(length) + " " + std::to_string(rate) + " " +
                     std::to_string(bits) + " " + std::to_string(channels));
      PlayPcm(chunk + 8, length, rate, bits, channels);
      return;
    }
    pos += 8 + chunkSize;
  }
}

}  // namespace audio

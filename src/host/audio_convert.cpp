// Sample conversion shared by the audio backends.
#include "host/backend.h"

namespace host::internal {

// Averages the channels of each interleaved PCM frame into one 16-bit sample, replacing what out
// held; an incomplete last frame is dropped, and out stays empty when samples are under 8 bits.
void ToMono16(const WaveFormat& format, const std::uint8_t* data, std::uint32_t length,
              std::basic_string<std::int16_t>& out) {
  out.clear();
  const unsigned bytes = format.bitsPerSample / 8u;
  const unsigned channels = format.channels ? format.channels : 1u;
  const unsigned frame = bytes * channels;
  if (frame == 0) return;
  const std::uint32_t frames = length / frame;
  out.reserve(frames);
  for (std::uint32_t i = 0; i < frames; ++i) {
    int sum = 0;
    for (unsigned c = 0; c < channels; ++c) {
      const std::uint8_t* p = data + i * frame + c * bytes;
      // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0, 255 becomes 32512.
      if (bytes == 1) sum += (static_cast<int>(p[0]) - 128) * 256;
      else sum += static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
    }
    out.push_back(static_cast<std::int16_t>(sum / static_cast<int>(channels)));
  }
}

}  // namespace host::internal

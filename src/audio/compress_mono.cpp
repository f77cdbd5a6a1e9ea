// Faster mono speech: every other pitch period is dropped, found from the
// peaks of the waveform.
#include <cstring>

#include "audio/wave_player.h"

namespace audio {
namespace {

// The index of the first largest byte of [from, to], the range cut to the
// buffer. When no byte beats 0 the previous peak stands.
int Peak(const std::uint8_t* buffer, int n, int from, int to, int previous) {
  if (to > n - 1) to = n - 1;
  int best = 0, at = previous;
  for (int i = from; i <= to; ++i) {
    if (buffer[i] > best) {
      best = buffer[i];
      at = i;
    }
  }
  return at;
}

}  // namespace

std::uint32_t CompressMonoBlock(std::uint8_t* buffer, std::uint16_t n, std::uint16_t bits,
                                std::uint16_t rate) {
  int length = n;
  if (bits == 16) {
    length /= 2;
    for (int i = 0; i < length; ++i) buffer[i] = static_cast<std::uint8_t>(buffer[2 * i + 1] ^ 0x80);
  }
  if (length < 1000) return static_cast<std::uint32_t>(length);
  const bool base = rate == 11025;
  const int start = base ? 200 : 800;
  const int minPeriod = base ? 80 : 320;
  const int window = base ? 50 : 200;

  int p = Peak(buffer, length, start, start + minPeriod + window, 0);
  int out = p;
  while (p < length - 2 * (minPeriod + window)) {
    const int q1 = Peak(buffer, length, p + minPeriod, p + minPeriod + window, p);
    const int q2 = Peak(buffer, length, q1 + minPeriod, q1 + minPeriod + window, q1);
    // Two searches that find no byte above 0 stand still; stop there
    // rather than loop on the same spot.
    if (q2 <= p) break;
    // The period p..q1 goes; q1..q2 is kept.
    std::memmove(buffer + out, buffer + q1, static_cast<std::size_t>(q2 - q1 + 1));
    out += q2 - q1 + 1;
    p = q2;
  }
  // Carry on to a point near silence so the block ends without a click.
  while (p < length && out < length) {
    const int level = buffer[out];
    if (level - 128 <= 20 && 128 - level <= 20) break;
    buffer[out++] = buffer[p++];
  }
  return static_cast<std::uint32_t>(out);
}

}  // namespace audio

// The in-memory WAV image reader on arbitrary bytes, with the compression
// and the faster rate switched on for half the inputs.
#include <cstdint>
#include <vector>

#include "audio/wave_player.h"
#include "host/host.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  host::InitHostForTests();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool switches = data[0] & 1;
  audio::SetCompressMono(switches);
  audio::SetFastRate(switches);
  // An exact copy, so a read past the image is caught.
  std::vector<std::uint8_t> image(data + 1, data + size);
  audio::WavePlayImage(image.data(), static_cast<std::uint32_t>(image.size()));
  while (audio::WavePlaying()) {
  }
  return 0;
}

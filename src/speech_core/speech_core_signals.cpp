// Sounds built in memory: the click and the error beep.
#include <cstring>
#include <vector>

#include "audio/wave_player.h"
#include "console/console.h"
#include "host/wave_header.h"
#include "speech_core/speech_core.h"
#include "speech_core/speech_core_state.h"

namespace speech {
namespace {

// Plays WAV images from memory and returns once SpeechBusy turns false, which a key press also
// brings about. The public calls first let pending speech end, then share PlayAndWait. The click
// reuses one static image, while the beep's lies on the stack and has to outlast the wait.
constexpr std::uint32_t kWaveHeaderSize = host::kWaveHeaderBytes;
constexpr int kClickBytes = 256;
constexpr int kBeepBytes = 512;

// A burst of noise, made once: 64 values from 128 to 187, then silence.
struct ClickImage {
  std::uint8_t bytes[kWaveHeaderSize + kClickBytes];
  ClickImage() {
    // A fixed seed makes the same noise in every run.
    std::uint32_t seed = 0x2545F491u;
    for (int i = 0; i < 64; ++i) {
      seed = seed * 1664525u + 1013904223u;
      bytes[kWaveHeaderSize + i] = static_cast<std::uint8_t>(128 + (seed >> 24) % 60);
    }
    std::memset(bytes + kWaveHeaderSize + 64, 128, kClickBytes - 64);
  }
};

ClickImage& Click_() {
  static ClickImage image;
  return image;
}

[[maybe_unused]] const bool gClickAtLoad = (Click_(), true);

void PlayAndWait(const std::uint8_t* image, std::uint32_t size) {
  audio::WavePlayImage(image, size);
  WaitWhileBusy();
}

}  // namespace

void PlayImageAndWait(const std::uint8_t* image, std::uint32_t size) {
  WaitPendingSpeech();
  PlayAndWait(image, size);
}

void PlayImageAndWait(const std::uint8_t* image) {
  const std::uint32_t dataSize = host::WaveHeaderDataBytes(image);
  // Held at the 32-bit limit: a data size of 0xFFFFFFF0 plus 44 would wrap round to 28.
  PlayImageAndWait(image, dataSize > 0xFFFFFFFFu - kWaveHeaderSize ? 0xFFFFFFFFu
                                                                    : kWaveHeaderSize + dataSize);
}

void Click() {
  WaitPendingSpeech();
  const bool compress = audio::CompressMono();
  // Off for the click alone; the voice's own setting returns after the wait.
  audio::SetCompressMono(false);
  ClickImage& click = Click_();
  host::WriteWaveHeader(click.bytes, 11025, 8, 1, kClickBytes);
  PlayAndWait(click.bytes, sizeof click.bytes);
  audio::SetCompressMono(compress);
}

// A triangle wave of 11025 / 8 Hz (about 1378 Hz) for 46 ms. Keys typed
// ahead are thrown away first.
void ErrorBeep() {
  // Keys are emptied before playing because SpeechBusy stops the sound as soon as one waits.
  WaitPendingSpeech();
  while (console::KeyPressed()) console::ReadKeyCode();
  static constexpr std::uint8_t kCycle[8] = {128, 112, 96, 80, 64, 80, 96, 112};
  std::uint8_t image[kWaveHeaderSize + kBeepBytes];
  for (int i = 0; i < kBeepBytes; ++i) image[kWaveHeaderSize + i] = kCycle[i % 8];
  // The cycle would end on 112 (511 % 8 is 7), so the last sample returns to the silent level.
  image[kWaveHeaderSize + kBeepBytes - 1] = 128;
  host::WriteWaveHeader(image, 11025, 8, 1, kBeepBytes);
  PlayAndWait(image, sizeof image);
}

}  // namespace speech

// Sounds built in memory: the WAV header, the click and the error beep.
#include <cstring>
#include <vector>

#include "audio/wave_player.h"
#include "console/console.h"
#include "speech_core/speech_core.h"
#include "speech_core/speech_core_state.h"

namespace speech {
namespace {

constexpr std::uint8_t kHeaderTemplate[kWaveHeaderSize] = {
    'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
    16, 0, 0, 0, 1, 0, 1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0,
    1, 0, 8, 0, 'd', 'a', 't', 'a', 0xFF, 0xFF, 0xFF, 0xFF};

void Put32(std::uint8_t* p, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void Put16(std::uint8_t* p, std::int32_t value) {
  const auto v = static_cast<std::uint32_t>(value);
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

constexpr int kClickBytes = 256;
constexpr int kBeepBytes = 512;

// A burst of noise, made once: 64 values from 128 to 187, then silence.
struct ClickImage {
  std::uint8_t bytes[kWaveHeaderSize + kClickBytes];
  ClickImage() {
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

void MakeWaveHeader(std::uint8_t* image, std::int32_t length, std::int32_t rate,
                    std::int32_t bits, std::int32_t channels) {
  std::memcpy(image, kHeaderTemplate, kWaveHeaderSize);
  Put32(image + 40, length);
  Put32(image + 4, length + 36);
  Put16(image + 22, channels);
  Put32(image + 24, rate);
  Put16(image + 34, bits);
  Put32(image + 28, rate * channels * (bits / 8));
}

void PlayImageAndWait(const std::uint8_t* image, std::uint32_t size) {
  WaitPendingSpeech();
  PlayAndWait(image, size);
}

void PlayImageAndWait(const std::uint8_t* image) {
  const std::uint32_t dataSize = static_cast<std::uint32_t>(image[40]) |
                                 static_cast<std::uint32_t>(image[41]) << 8 |
                                 static_cast<std::uint32_t>(image[42]) << 16 |
                                 static_cast<std::uint32_t>(image[43]) << 24;
  PlayImageAndWait(image, dataSize > 0xFFFFFFFFu - kWaveHeaderSize ? 0xFFFFFFFFu
                                                                    : kWaveHeaderSize + dataSize);
}

void Click() {
  WaitPendingSpeech();
  const bool compress = audio::CompressMono();
  audio::SetCompressMono(false);
  ClickImage& click = Click_();
  MakeWaveHeader(click.bytes, kClickBytes, 11025, 8, 1);
  PlayAndWait(click.bytes, sizeof click.bytes);
  audio::SetCompressMono(compress);
}

// A triangle wave of 11025 / 8 Hz (about 1378 Hz) for 46 ms. Keys typed
// ahead are thrown away first.
void ErrorBeep() {
  WaitPendingSpeech();
  while (console::KeyPressed()) console::ReadKeyCode();
  static constexpr std::uint8_t kCycle[8] = {128, 112, 96, 80, 64, 80, 96, 112};
  std::uint8_t image[kWaveHeaderSize + kBeepBytes];
  for (int i = 0; i < kBeepBytes; ++i) image[kWaveHeaderSize + i] = kCycle[i % 8];
  image[kWaveHeaderSize + kBeepBytes - 1] = 128;
  MakeWaveHeader(image, kBeepBytes, 11025, 8, 1);
  PlayAndWait(image, sizeof image);
}

}  // namespace speech

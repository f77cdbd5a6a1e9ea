// The console's tone: a square wave of about one second, looped by the
// host's simple sound player until StopTone.
#include <cstring>
#include <string>
#include <vector>

#include "console/console.h"
#include "host/module_state.h"
#include "host/sound_log.h"
#include "host/wave_header.h"
#include "host/wave_out.h"

namespace console {
namespace {

constexpr int kRate = 11025;
constexpr int kHeader = static_cast<int>(host::kWaveHeaderBytes);
std::vector<std::uint8_t> gToneImage;  // empty: no tone sounding

// The host's looping sound stops with its audio backend.
void ResetTone() { gToneImage.clear(); }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetTone);

}  // namespace

// The image for frequency f, whole cycles of a square wave at 11025 Hz.
std::vector<std::uint8_t> BuildToneImage(std::uint16_t frequency) {
  std::vector<std::uint8_t> image(kHeader + kRate + 2, 0);
  const int period = kRate / frequency;
  const int half = period / 2;
  // Each cycle starts at 44 + floor(k * 11025 / f) so the pitch does not
  // drift; the extra byte of each fill is overwritten by the next cycle.
  int pos = kHeader;
  for (long k = 0; pos <= kRate - period; ++k) {
    std::memset(&image[static_cast<std::size_t>(pos)], 96, static_cast<std::size_t>(half + 1));
    std::memset(&image[static_cast<std::size_t>(pos + half)], 160,
                static_cast<std::size_t>(period - half + 1));
    pos = kHeader + static_cast<int>(k * kRate / frequency);
  }
  image[static_cast<std::size_t>(pos - 1)] = 128;
  const std::uint32_t dataLength = static_cast<std::uint32_t>(pos - kHeader);
  host::WriteWaveHeader(image.data(), kRate, 8, 1, dataLength);
  image.resize(kHeader + dataLength);
  return image;
}

// Frequency 0 has no period: it only silences a tone that is sounding.
void StartTone(std::uint16_t frequency) {
  StopTone();
  if (frequency == 0) return;
  gToneImage = BuildToneImage(frequency);
  host::LogSound("tone " + std::to_string(frequency));
  if (gToneImage.size() > host::kWaveHeaderBytes)
    host::PlayLoopingImage(gToneImage.data(), static_cast<std::uint32_t>(gToneImage.size()));
}

void StopTone() {
  if (gToneImage.empty()) return;
  host::StopLoopingImage();
  host::LogSound("tone off");
  gToneImage.clear();
}

}  // namespace console

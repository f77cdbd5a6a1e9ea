// The synthesizer's sound block: one 64,000-byte WAV image, filled with
// samples and played whenever it is full and at the end of each call.
#pragma once

#include <cstdint>

#include "host/wave_header.h"

namespace synth {

inline constexpr std::uint32_t kBlockSize = 64000;
inline constexpr std::uint32_t kHeaderSize = host::kWaveHeaderBytes;
// The most one append may hold: the room check flushes at 64,000.
inline constexpr std::uint32_t kMaxPiece = kBlockSize - kHeaderSize - 1;

bool AllocateBlock();
void ReleaseBlock();
bool BlockAllocated();

// Appends n bytes, playing full blocks as needed; any length is split into
// pieces that fit an empty block.
void AppendBytes(const std::uint8_t* data, std::uint32_t n);
void AppendSilence(std::int32_t samples);  // in whole pieces of 100
void AppendNoise();                         // 300 samples, 88..167
void FlushBlock();
void ResetNoise();

// Eases the last samples written towards silence, so a unit whose end was
// cut off does not stop on a step.
void FadeTail(std::uint32_t samples);

// Where a full image goes: by default the speech services, which play it
// and wait. Tests put their own here.
using BlockPlayer = void (*)(const std::uint8_t* image, std::uint32_t size);
void SetBlockPlayer(BlockPlayer player);  // nullptr: the default

}  // namespace synth

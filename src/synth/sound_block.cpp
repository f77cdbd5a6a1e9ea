// The sound block and what fills it.
#include "synth/sound_block.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/module_state.h"
#include "speech_core/speech_core.h"

namespace synth {

namespace {

// Collects 8-bit samples behind room for a WAV header in one shared buffer and hands the finished
// image to a player. The append functions all go through AppendBytes, which flushes first when a
// piece would not fit. AllocateBlock must come before any append, or the samples are dropped, and
// a last FlushBlock is needed to play what remains.
struct Block {
  std::vector<std::uint8_t> bytes;
  std::uint32_t write = kHeaderSize;
  std::uint32_t noiseState = 1;
  BlockPlayer player = nullptr;
};

Block& B() {
  static Block block;
  return block;
}

void ResetBlock() { B() = Block{}; }
[[maybe_unused]] const bool kResetRegistered = host::RegisterStateReset(ResetBlock);

void PlayDefault(const std::uint8_t* image, std::uint32_t size) { speech::PlayImageAndWait(image, size); }

void EnsureRoom(std::uint32_t n) {
  Block& b = B();
  // A piece of kMaxPiece in an empty block ends at 63,999 and passes, so one flush makes room for
  // any piece AppendBytes cuts.
  if (b.write + n >= kBlockSize) {
    FlushBlock();
    speech::WaitWhileBusy();
  }
}

}  // namespace

bool AllocateBlock() {
  // In unsigned 8-bit samples 128 is the middle line, which is silence.
  B().bytes.assign(kBlockSize, 128);
  B().write = kHeaderSize;
  return true;
}

void ReleaseBlock() {
  B().bytes.clear();
  B().bytes.shrink_to_fit();
  B().write = kHeaderSize;
}

bool BlockAllocated() { return !B().bytes.empty(); }

void AppendBytes(const std::uint8_t* data, std::uint32_t n) {
  Block& b = B();
  if (b.bytes.empty()) return;
  while (n > 0) {
    const std::uint32_t piece = std::min(n, kMaxPiece);
    EnsureRoom(piece);
    std::memcpy(b.bytes.data() + b.write, data, piece);
    b.write += piece;
    data += piece;
    n -= piece;
  }
}

void AppendSilence(std::int32_t samples) {
  static const std::vector<std::uint8_t> piece(100, 128);
  // The division drops the remainder: 250 samples give 200, and fewer than 100 give none.
  for (std::int32_t i = 0; i < samples / 100; ++i) AppendBytes(piece.data(), 100);
}

void AppendNoise() {
  std::uint8_t noise[300];
  Block& b = B();
  for (auto& v : noise) {
    // A fixed sequence, so that the same text always sounds the same.
    b.noiseState = b.noiseState * 1103515245u + 12345u;
    v = static_cast<std::uint8_t>(88 + (b.noiseState >> 16) % 80);
  }
  AppendBytes(noise, sizeof noise);
}

void ResetNoise() { B().noiseState = 1; }

void FadeTail(std::uint32_t samples) {
  Block& b = B();
  // Only samples still in the block can be eased; those already flushed are out of reach.
  const std::uint32_t n = std::min(samples, b.write - kHeaderSize);
  for (std::uint32_t i = 0; i < n; ++i) {
    std::uint8_t& v = b.bytes[b.write - n + i];
    const int centred = static_cast<int>(v) - 128;
    // With n = 3 and samples of 228, the distance 100 shrinks to 75, 50 and 25, giving 203, 178
    // and 153.
    v = static_cast<std::uint8_t>(128 + centred * static_cast<int>(n - i) / static_cast<int>(n + 1));
  }
}

void FlushBlock() {
  Block& b = B();
  if (b.bytes.empty() || b.write == kHeaderSize) return;
  const std::uint32_t size = b.write;
  host::WriteWaveHeader(b.bytes.data(), 11025, 8, 1, size - kHeaderSize);
  // The size was saved first, since this empties the block before playing. The bytes stay in the
  // buffer until the next append overwrites them.
  b.write = kHeaderSize;
  (b.player ? b.player : PlayDefault)(b.bytes.data(), size);
}

void SetBlockPlayer(BlockPlayer player) { B().player = player; }

}  // namespace synth

// The instant audio backend: every block is done as soon as it is written,
// and what was "heard" is kept for tests.
#include "host/backend.h"
#include "host/module_state.h"

namespace host {
namespace {

std::vector<PlayedBlock> gPlayed;

class InstantAudio final : public internal::AudioBackendImpl {
 public:
  bool Start() override { return true; }
  void Stop() override {}
  void Submit(WaveOutHandle device, const WaveFormat& format, WaveHeader* header) override {
    PlayedBlock b;
    b.format = format;
    b.length = header->bufferLength;
    std::uint32_t h = 2166136261u;
    for (std::uint32_t i = 0; i < header->bufferLength; ++i) h = (h ^ header->data[i]) * 16777619u;
    b.checksum = h;
    if (header->bufferLength) {
      b.first = header->data[0];
      b.last = header->data[header->bufferLength - 1];
    }
    gPlayed.push_back(b);
    internal::BlockDone(device, header);
  }
  void Reset(WaveOutHandle) override {}
  void Loop(const WaveFormat&, const std::uint8_t*, std::uint32_t) override {}
  void StopLoop() override {}
  void Beep() override {}
};

}  // namespace

const std::vector<PlayedBlock>& InstantPlayedBlocks() { return gPlayed; }
void ClearInstantPlayedBlocks() { gPlayed.clear(); }
namespace {
[[maybe_unused]] const bool kResetRegistered = RegisterStateReset(ClearInstantPlayedBlocks);
}  // namespace

namespace internal {
std::unique_ptr<AudioBackendImpl> MakeInstantAudio() { return std::make_unique<InstantAudio>(); }
}  // namespace internal

}  // namespace host

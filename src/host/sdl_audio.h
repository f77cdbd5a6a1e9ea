// What the SDL audio backend can tell about its stream, for measuring the
// path from a key to the first sample heard.
#pragma once

#include <cstdint>

namespace host::internal {

struct SdlAudioFacts {
  bool open = false;
  int rate = 0;          // samples per second of the stream
  int channels = 0;
  int bufferFrames = 0;  // samples per channel in one device buffer
  int streamOpens = 0;   // how many times a stream was opened in this run
  // steady_clock nanoseconds when the first sample of the latest block
  // was handed to the device; 0 before any block.
  std::uint64_t lastBlockStartNs = 0;
};
SdlAudioFacts SdlAudioState();

// steady_clock nanoseconds when the SDL window last took a key-down from
// the desktop; 0 before any.
std::uint64_t SdlLastKeyDownNs();

}  // namespace host::internal

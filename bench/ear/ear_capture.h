// Records a PulseAudio source in small pieces and stamps each piece with
// the steady clock when it arrived, so that a sound in the recording can be
// placed in time beside the keys that were sent.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ear {

inline constexpr int kRate = 48000;

// Nanoseconds of the steady clock (CLOCK_MONOTONIC).
std::int64_t NowNs();

class Capture {
 public:
  // source: a PulseAudio source name, e.g. "ear.monitor"; pieceFrames:
  // frames asked for per read (the smaller, the finer the stamps).
  bool Start(const std::string& source, int pieceFrames, std::string& error);
  void Stop();

  // The time of the first sample at or after `fromNs` whose magnitude is
  // above `threshold`, looking no further than `untilNs`; -1 when none.
  std::int64_t FirstLoud(std::int64_t fromNs, std::int64_t untilNs, int threshold) const;
  // The time of the last loud sample in [fromNs, untilNs); -1 when none.
  std::int64_t LastLoud(std::int64_t fromNs, std::int64_t untilNs, int threshold) const;

 private:
  struct Piece {
    std::int64_t arrivedNs;  // when the read that returned it ended
    std::vector<std::int16_t> samples;
  };
  std::int64_t SampleNs(const Piece& p, std::size_t i) const;
  void Run();

  void* stream_ = nullptr;  // pa_simple
  int pieceFrames_ = 64;
  std::atomic<bool> running_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<Piece> pieces_;
};

}  // namespace ear

/*
 * A thread of its own reads fixed-size pieces of 16-bit mono sound, while the caller's thread
 * searches the pieces gathered so far for loud samples. The growing list of pieces is what the two
 * share, and one mutex guards it. Stop ends the thread but leaves the pieces, so searches still
 * work after it.
 */
#include "ear_capture.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <chrono>
#include <cstdlib>

namespace ear {

std::int64_t NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool Capture::Start(const std::string& source, int pieceFrames, std::string& error) {
  pieceFrames_ = pieceFrames;
  pa_sample_spec format{};
  format.format = PA_SAMPLE_S16LE;
  format.rate = kRate;
  format.channels = 1;
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<std::uint32_t>(-1);
  attr.tlength = static_cast<std::uint32_t>(-1);
  attr.prebuf = static_cast<std::uint32_t>(-1);
  attr.minreq = static_cast<std::uint32_t>(-1);
  // Counted in bytes, two per mono sample: 32 frames ask for 64 bytes. The fields set to -1 leave
  // the choice to the server.
  attr.fragsize = static_cast<std::uint32_t>(pieceFrames * 2);
  int code = 0;
  pa_simple* s = pa_simple_new(nullptr, "key_to_ear", PA_STREAM_RECORD, source.c_str(), "capture",
                               &format, nullptr, &attr, &code);
  if (!s) {
    error = pa_strerror(code);
    return false;
  }
  // Both members are set before the thread exists, since Run reads them at once and would end on a
  // false running_.
  stream_ = s;
  running_ = true;
  thread_ = std::thread([this] { Run(); });
  return true;
}

void Capture::Stop() {
  if (!stream_) return;
  running_ = false;
  // The flag is looked at only between reads, so this waits for the read under way; the stream is
  // freed after it because Run is still using it.
  thread_.join();
  pa_simple_free(static_cast<pa_simple*>(stream_));
  stream_ = nullptr;
}

void Capture::Run() {
  auto* s = static_cast<pa_simple*>(stream_);
  while (running_) {
    Piece p;
    p.samples.resize(static_cast<std::size_t>(pieceFrames_));
    int code = 0;
    if (pa_simple_read(s, p.samples.data(), p.samples.size() * sizeof(std::int16_t), &code) < 0) break;
    p.arrivedNs = NowNs();
    // Locked only once the blocking read is over, so a search never waits for sound to arrive.
    std::lock_guard<std::mutex> lock(mutex_);
    pieces_.push_back(std::move(p));
  }
}

// The last sample of a piece arrived when its read returned; the ones
// before it one sample period apart.
std::int64_t Capture::SampleNs(const Piece& p, std::size_t i) const {
  // In a piece of 32 samples the first has 31 after it, so it is placed 645833 ns before the
  // arrival.
  const auto after = static_cast<std::int64_t>(p.samples.size() - 1 - i);
  return p.arrivedNs - after * 1'000'000'000 / kRate;
}

std::int64_t Capture::FirstLoud(std::int64_t fromNs, std::int64_t untilNs, int threshold) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const Piece& p : pieces_) {
    // The stamp is the time of the newest sample, so an earlier one rules out the whole piece.
    if (p.arrivedNs < fromNs) continue;
    for (std::size_t i = 0; i < p.samples.size(); ++i) {
      const std::int64_t t = SampleNs(p, i);
      if (t < fromNs) continue;
      if (t >= untilNs) return -1;
      if (std::abs(p.samples[i]) > threshold) return t;
    }
  }
  return -1;
}

std::int64_t Capture::LastLoud(std::int64_t fromNs, std::int64_t untilNs, int threshold) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::int64_t last = -1;
  for (const Piece& p : pieces_) {
    if (p.arrivedNs < fromNs) continue;
    for (std::size_t i = 0; i < p.samples.size(); ++i) {
      const std::int64_t t = SampleNs(p, i);
      if (t < fromNs) continue;
      if (t >= untilNs) return last;
      if (std::abs(p.samples[i]) > threshold) last = t;
    }
  }
  return last;
}

}  // namespace ear

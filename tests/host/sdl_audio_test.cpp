// The SDL audio stream, through SDL's file-writing driver: what reaches the
// device, in what order, and how fast it stops.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "host/backend.h"
#include "host/sdl_audio.h"
#include "host/wave_out.h"

namespace host {
namespace {

using namespace std::chrono_literals;

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = ::testing::TempDir() + "sdl_audio_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw";
    std::remove(path_.c_str());
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
    auto audio = internal::MakeSdlAudio();
    ASSERT_TRUE(audio->Start()) << "SDL's disk audio driver did not open";
    internal::SetAudioBackend(std::move(audio));
    audio_ = internal::Audio();
    facts_ = internal::SdlAudioState();
    ASSERT_TRUE(facts_.open);
  }
  void TearDown() override { internal::SetAudioBackend(nullptr); }

  // Everything the device was given, as 16-bit samples of the first channel.
  std::vector<std::int16_t> Heard() {
    audio_->Stop();
    std::ifstream f(path_, std::ios::binary);
    std::vector<std::int16_t> all;
    std::int16_t s;
    while (f.read(reinterpret_cast<char*>(&s), sizeof s)) all.push_back(s);
    std::vector<std::int16_t> first;
    for (std::size_t i = 0; i < all.size(); i += static_cast<std::size_t>(facts_.channels)) first.push_back(all[i]);
    return first;
  }

  // Waits until the device has taken `ms` more milliseconds of sound than
  // it had at `fromBytes` (the disk driver writes at a device's pace, when
  // the machine lets its thread run); answers the bytes it has now.
  std::uintmax_t WaitHeard(std::uintmax_t fromBytes, double ms) {
    const auto want = fromBytes + static_cast<std::uintmax_t>(ms * facts_.rate / 1000.0) * 2u *
                                      static_cast<std::uintmax_t>(facts_.channels);
    const auto start = std::chrono::steady_clock::now();
    std::uintmax_t now = BytesHeard();
    while (now < want && std::chrono::steady_clock::now() - start < 10s) {
      std::this_thread::sleep_for(2ms);
      now = BytesHeard();
    }
    return now;
  }
  std::uintmax_t BytesHeard() const {
    std::error_code e;
    const auto n = std::filesystem::file_size(path_, e);
    return e ? 0 : n;
  }
  // The disk driver writes through a stdio buffer, and a device buffer or
  // two may be under way: what may sound after a moment beyond what the
  // file held then, in milliseconds.
  double SlackMs() const { return (4096.0 / 2 / facts_.channels + 4.0 * facts_.bufferFrames) * 1000.0 / facts_.rate; }

  static WaveFormat Mono8(std::uint32_t rate) {
    WaveFormat f;
    f.samplesPerSec = rate;
    f.avgBytesPerSec = rate;
    return f;
  }

  std::string path_;
  internal::AudioBackendImpl* audio_ = nullptr;
  internal::SdlAudioFacts facts_;
};

// A run of samples near `level`, and where it starts.
std::size_t RunOf(const std::vector<std::int16_t>& s, int level, std::size_t from, std::size_t* start) {
  std::size_t best = 0, cur = 0;
  for (std::size_t i = from; i < s.size(); ++i) {
    if (std::abs(s[i] - level) < 300) {
      if (++cur > best) { best = cur; if (start) *start = i + 1 - cur; }
    } else {
      cur = 0;
    }
  }
  return best;
}

TEST_F(SdlAudioTest, OpensOneSmallFixedStream) {
  EXPECT_GT(facts_.rate, 0);
  EXPECT_GE(facts_.channels, 1);
  EXPECT_GT(facts_.bufferFrames, 0);
  // A key must silence sound within a few milliseconds.
  EXPECT_LE(facts_.bufferFrames * 1000.0 / facts_.rate, 12.0);
}

// The audio thread sets the done flag while this thread looks at it.
bool IsDone(const WaveHeader& h) {
  return (std::atomic_ref<std::uint32_t>(const_cast<std::uint32_t&>(h.flags)).load(std::memory_order_acquire) &
          WHDR_DONE) != 0;
}

bool WaitDone(const WaveHeader& h) {
  const auto start = std::chrono::steady_clock::now();
  while (!IsDone(h) && std::chrono::steady_clock::now() - start < 2s) std::this_thread::sleep_for(1ms);
  return IsDone(h);
}

// The wave player opens a device for every sound; the host's stream stays
// the one opened at start, and what it obtained can be told.
TEST_F(SdlAudioTest, SoundsShareTheStreamOpenedAtStartWhichCanBeTold) {
  const std::string told = audio_->Describe();
  EXPECT_EQ(told.rfind("disk, ", 0), 0u) << told;
  EXPECT_NE(told.find(" " + std::to_string(facts_.bufferFrames) + " frames a buffer"), std::string::npos) << told;
  EXPECT_NE(told.find(std::to_string(facts_.rate) + " Hz"), std::string::npos) << told;

  const int opensBefore = internal::SdlAudioState().streamOpens;
  std::vector<std::uint8_t> click(110, 192);
  for (int i = 0; i < 5; ++i) {
    WaveOutHandle d = 0;
    ASSERT_EQ(WaveOutOpen(&d, Mono8(11025), 0), MMSYSERR_NOERROR);
    WaveHeader h{click.data(), static_cast<std::uint32_t>(click.size())};
    WaveOutPrepareHeader(d, &h);
    ASSERT_EQ(WaveOutWrite(d, &h), MMSYSERR_NOERROR);
    ASSERT_TRUE(WaitDone(h));
    WaveOutUnprepareHeader(d, &h);
    WaveOutClose(d);
  }
  const auto after = internal::SdlAudioState();
  EXPECT_EQ(after.streamOpens, opensBefore);
  EXPECT_EQ(after.rate, facts_.rate);
  EXPECT_EQ(after.bufferFrames, facts_.bufferFrames);
}

TEST_F(SdlAudioTest, BlocksPlayInOrderConvertedAndAreReportedDone) {
  // Two 8-bit 11025 Hz blocks of 0.1 s at levels +64 and -64 (of 128) on
  // one device, then 0.1 s of 16-bit 22050 Hz at +8192 on another.
  std::vector<std::uint8_t> up(1102, 192), down(1102, 64), wide(2 * 2205);
  for (std::size_t i = 0; i < wide.size(); i += 2) wide[i + 1] = 0x20;
  WaveFormat f16 = Mono8(22050);
  f16.bitsPerSample = 16;
  f16.blockAlign = 2;
  WaveOutHandle d8 = 0, d16 = 0;
  ASSERT_EQ(WaveOutOpen(&d8, Mono8(11025), 0), MMSYSERR_NOERROR);
  ASSERT_EQ(WaveOutOpen(&d16, f16, 0), MMSYSERR_NOERROR);
  WaveHeader h1{up.data(), 1102}, h2{down.data(), 1102}, h3{wide.data(), static_cast<std::uint32_t>(wide.size())};
  for (WaveHeader* h : {&h1, &h2}) WaveOutPrepareHeader(d8, h);
  WaveOutPrepareHeader(d16, &h3);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(WaveOutWrite(d8, &h1), MMSYSERR_NOERROR);
  ASSERT_EQ(WaveOutWrite(d8, &h2), MMSYSERR_NOERROR);
  ASSERT_TRUE(WaitDone(h1));
  const auto firstSeen = std::chrono::steady_clock::now() - start;
  EXPECT_GE(firstSeen, 80ms) << "reported before it was heard";
  // A loaded machine may look late, when both have been heard; before the
  // second could have been heard, only the first may be reported.
  if (IsDone(h2)) {
    EXPECT_GE(firstSeen, 180ms) << "the second block was reported with the first";
  }
  ASSERT_TRUE(WaitDone(h2));
  ASSERT_EQ(WaveOutWrite(d16, &h3), MMSYSERR_NOERROR);
  ASSERT_TRUE(WaitDone(h3));
  std::this_thread::sleep_for(50ms);
  const auto heard = Heard();
  std::size_t at1 = 0, at2 = 0, at3 = 0;
  const double tenth = facts_.rate / 10.0;
  EXPECT_NEAR(RunOf(heard, 16384, 0, &at1), tenth, tenth * 0.05);
  EXPECT_NEAR(RunOf(heard, -16384, 0, &at2), tenth, tenth * 0.05);
  EXPECT_NEAR(RunOf(heard, 8192, 0, &at3), tenth, tenth * 0.05);
  EXPECT_LT(at1, at2);
  EXPECT_LT(at2, at3);
  // One block follows the other without a gap.
  EXPECT_NEAR(static_cast<double>(at2 - at1), tenth, tenth * 0.05);
}

TEST_F(SdlAudioTest, ResetSilencesADeviceAtOnce) {
  std::vector<std::uint8_t> longBlock(11025 * 3, 192);  // three seconds
  WaveHeader h{longBlock.data(), static_cast<std::uint32_t>(longBlock.size())};
  const auto start = BytesHeard();
  audio_->Submit(3, Mono8(11025), &h);
  const auto atReset = WaitHeard(start, 150);
  audio_->Reset(3);
  WaitHeard(atReset, 150);
  const auto heard = Heard();
  const std::size_t run = RunOf(heard, 16384, 0, nullptr);
  const double playedMs = run * 1000.0 / facts_.rate;
  const double heardAtResetMs = static_cast<double>(atReset - start) / 2 / facts_.channels * 1000.0 / facts_.rate;
  EXPECT_GT(playedMs, 50.0);
  // Far from three seconds: no more than what had gone to the device.
  EXPECT_LT(playedMs, heardAtResetMs + SlackMs());
  ASSERT_GT(heard.size(), 100u);
  EXPECT_EQ(heard.back(), 0);
}

TEST_F(SdlAudioTest, LoopRepeatsUntilStoppedAndBeepSounds) {
  std::vector<std::uint8_t> cycle(110, 192);  // 10 ms of a level, looped
  const auto start = BytesHeard();
  audio_->Loop(Mono8(11025), cycle.data(), static_cast<std::uint32_t>(cycle.size()));
  const auto atStop = WaitHeard(start, 200);
  audio_->StopLoop();
  // The loop may sound as long as the device really ran, and no longer.
  const double ranMs = static_cast<double>(atStop - start) / 2 / facts_.channels * 1000.0 / facts_.rate + SlackMs();
  const auto atBeep = WaitHeard(atStop, 100);
  audio_->Beep();
  WaitHeard(atBeep, 250);
  const auto heard = Heard();
  const double loopMs = RunOf(heard, 16384, 0, nullptr) * 1000.0 / facts_.rate;
  EXPECT_GT(loopMs, 120.0);
  EXPECT_LT(loopMs, ranMs);
  int loudest = 0;
  std::size_t after = 0;
  RunOf(heard, 16384, 0, &after);
  for (std::size_t i = after + static_cast<std::size_t>(loopMs * facts_.rate / 1000); i < heard.size(); ++i)
    loudest = std::max(loudest, std::abs(static_cast<int>(heard[i])));
  EXPECT_GT(loudest, 4000);  // the beep, after the loop
}

TEST(SdlAudioOpen, NoDeviceMeansStartFails) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = internal::MakeSdlAudio();
  EXPECT_FALSE(audio->Start());
  EXPECT_FALSE(internal::SdlAudioState().open);
}

}  // namespace
}  // namespace host

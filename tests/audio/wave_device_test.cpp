// The device side of the player: opening with retries, format changes,
// the rate and compression switches, stopping, and block-done errors.
#include <gtest/gtest.h>

#include "audio/wave_player.h"
#include "console/console.h"
#include "host/clock.h"
#include "host/key_script.h"
#include "support/test_support.h"

namespace {

using namespace testing_support;

// Drives the player against a simulated device and checks what reaches it: the blocks played,
// their format, the time spent on retries and the resets. SetUp starts the host afresh and clears
// the recorded blocks, so block indices count from zero in each test. PlayImage can return with
// blocks still queued, so tests that need the sound finished poll WavePlaying first.
class WaveDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    host::ClearInstantPlayedBlocks();
  }
  static void PlayImage(const std::string& image) {
    const auto bytes = Bytes(image);
    audio::WavePlayImage(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  }
  TempFolder folder_;
};

TEST_F(WaveDeviceTest, ABusyDeviceIsTriedAgainEvery100Ms) {
  host::FailNextWaveOutOpens(3, host::MMSYSERR_ALLOCATED);
  const std::uint64_t before = host::TickMs();
  EXPECT_EQ(audio::WavePlayFile(folder_.Write("a.wav", Wav(Samples(300)))), 0);
  // Three refusals cost three pauses of 100 ms, and the fourth attempt opens the device.
  EXPECT_EQ(host::TickMs() - before, 300u);
  EXPECT_EQ(host::InstantPlayedBlocks().size(), 1u);
}

TEST_F(WaveDeviceTest, ADeviceBusyForTenSecondsGivesUpWithItsError) {
  host::FailNextWaveOutOpens(100, host::MMSYSERR_ALLOCATED);
  const std::uint64_t before = host::TickMs();
  EXPECT_EQ(audio::WavePlayFile(folder_.Write("a.wav", Wav(Samples(300)))), 4);
  EXPECT_EQ(host::TickMs() - before, 9900u);  // 100 attempts, 99 pauses
  EXPECT_TRUE(host::InstantPlayedBlocks().empty());
  // Other errors are not retried.
  host::FailNextWaveOutOpens(1, host::MMSYSERR_NODRIVER);
  // The failure is armed for one open only. A retry would have succeeded and answered 0, so the 6
  // shows there was none, and the second play finds the device working again.
  EXPECT_EQ(audio::WavePlayFile(folder_.path() + "/a.wav"), 6);
  EXPECT_EQ(audio::WavePlayFile(folder_.path() + "/a.wav"), 0);
}

TEST_F(WaveDeviceTest, ASoundOfAnotherFormatFollowsTheQueuedOne) {
  PlayImage(Wav(Samples(300), 11025, 8, 1));
  PlayImage(Wav(Samples(600), 22050, 16, 1));
  // This image shares the format of the one before it but still arrives as a block of its own. Its
  // 300 bytes are 150 samples.
  PlayImage(Wav(Samples(300), 22050, 16, 1));
  while (audio::WavePlaying()) {
  }
  const auto& blocks = host::InstantPlayedBlocks();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].format.samplesPerSec, 11025u);
  EXPECT_EQ(blocks[1].format.bitsPerSample, 16);
  EXPECT_EQ(blocks[1].format.samplesPerSec, 22050u);
  EXPECT_EQ(blocks[2].length, 300u);
}

TEST_F(WaveDeviceTest, FastRatePlaysAtOneAndAHalfTimesTheRate) {
  audio::SetFastRate(true);
  PlayImage(Wav(Samples(300)));
  ASSERT_EQ(host::InstantPlayedBlocks().size(), 1u);
  // 11025 * 3 / 2 is 16537.5, and the half is dropped.
  EXPECT_EQ(host::InstantPlayedBlocks()[0].format.samplesPerSec, 16537u);
}

TEST_F(WaveDeviceTest, CompressMonoPlaysSixteenBitMonoAsEightBit) {
  audio::SetCompressMono(true);
  std::string samples;
  // Two bytes for each sample make 800 bytes of data; keeping one byte of each leaves the 400
  // expected below.
  for (int i = 0; i < 400; ++i) Put(samples, static_cast<std::uint32_t>(i * 100), 2);
  const std::string image = Wav(samples, 11025, 16, 1);
  PlayImage(image);
  ASSERT_EQ(host::InstantPlayedBlocks().size(), 1u);
  const auto& block = host::InstantPlayedBlocks()[0];
  EXPECT_EQ(block.format.bitsPerSample, 8);
  EXPECT_EQ(block.length, 400u);  // under 1000 samples: nothing dropped
  // The caller's image is not rewritten.
  EXPECT_EQ(image, Wav(samples, 11025, 16, 1));
}

TEST_F(WaveDeviceTest, AKeyDuringALongSoundResetsTheDeviceAtOnce) {
  KeyDuringSoundAudio* audio = UseKeyDuringSoundAudio(4, 'q', true);
  // Eight full pieces of 65534 bytes, so half the sound is still unwritten when the key comes
  // after the fourth.
  const auto image = Bytes(Wav(Samples(65534 * 8)));
  audio::WavePlayImage(image.data(), static_cast<std::uint32_t>(image.size()));
  EXPECT_EQ(audio->written, 4);  // four queued, then the key was seen
  EXPECT_EQ(audio->resets, 1);
  EXPECT_FALSE(audio::WavePlaying());
  // Stopping the sound does not use up the key; the program still reads it afterwards.
  EXPECT_EQ(console::ReadKeyCode(), 'q');
}

TEST_F(WaveDeviceTest, WaveStopSilencesWhatIsQueued) {
  KeyDuringSoundAudio* audio = UseKeyDuringSoundAudio(0, 0, true);
  PlayImage(Wav(Samples(65534 * 3)));
  EXPECT_TRUE(audio::WavePlaying());
  audio::WaveStop();
  EXPECT_EQ(audio->resets, 1);
  EXPECT_FALSE(audio::WavePlaying());
}

TEST_F(WaveDeviceTest, ABlockDoneErrorIsShownAndWaitsForEnter) {
  PlayImage(Wav(Samples(300)));
  while (audio::WavePlaying()) {
  }
  // The device is closed now: a stray notice names a header it cannot
  // unprepare.
  host::WaveHeader stray;
  // The key has to be queued before the message is dispatched, because the error display waits for
  // Enter inside that call. The count of 0 at the end shows that it was taken.
  host::AppendScriptKeys("<Enter>");
  host::DispatchMessage({console::ConsoleWindow(), host::MM_WOM_DONE, 0,
                         reinterpret_cast<host::LParam>(&stray), 0});
  std::string row;
  // The message is 35 characters long and starts at the first column of row 1.
  for (int c = 1; c <= 35; ++c) row += static_cast<char>(console::ScreenCharAt(c, 1));
  EXPECT_EQ(row, "Specified device handle is invalid.");
  EXPECT_EQ(host::PendingScriptKeys(), 0u);
}

}  // namespace

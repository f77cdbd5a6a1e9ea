// The file audio backend: the file takes the first sound's format, other
// formats are converted to it, virtual time between sounds is silence, and
// the header stays true to the data while the program runs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/clock.h"
#include "host/host.h"
#include "host/wave_out.h"
#include "support/test_support.h"
#include "wave_file.h"

namespace {

class FileBackend : public ::testing::Test {
 protected:
  void SetUp() override {
    path = folder.path() + "/out.wav";
    host::HostOptions o;
    o.window = host::WindowBackend::kHeadless;
    o.audio = host::AudioBackend::kFile;
    o.audioFile = path;
    ASSERT_TRUE(host::InitHost(o));
  }

  void Play(std::uint32_t rate, std::uint16_t bits, std::vector<std::uint8_t> bytes) {
    host::WaveFormat f;
    f.samplesPerSec = rate;
    f.bitsPerSample = bits;
    f.blockAlign = static_cast<std::uint16_t>(bits / 8);
    f.avgBytesPerSec = rate * f.blockAlign;
    host::WaveOutHandle device = 0;
    ASSERT_EQ(host::WaveOutOpen(&device, f, 0), host::MMSYSERR_NOERROR);
    host::WaveHeader h;
    h.data = bytes.data();
    h.bufferLength = static_cast<std::uint32_t>(bytes.size());
    host::WaveOutPrepareHeader(device, &h);
    host::WaveOutWrite(device, &h);
    host::WaveOutUnprepareHeader(device, &h);
    host::WaveOutClose(device);
  }

  testing_support::TempFolder folder;
  std::string path;
};

TEST_F(FileBackend, KeepsTheFirstFormatConvertsOthersAndWritesPausesAsSilence) {
  Play(11025, 8, std::vector<std::uint8_t>(1000, 200));
  host::Sleep(100);  // a pause between two sounds: 1102 frames at 11025 Hz
  std::vector<std::uint8_t> loud;  // 16-bit 22050 Hz at +16384: 1000 frames once converted
  for (int i = 0; i < 2000; ++i) loud.insert(loud.end(), {0x00, 0x40});
  Play(22050, 16, loud);
  host::ShutdownHost();

  const say_test::WaveFile w = say_test::ReadWave(path);
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(w.rate, 11025u);
  EXPECT_EQ(w.bits, 8);
  EXPECT_EQ(w.channels, 1);
  ASSERT_EQ(w.dataBytes, w.samples.size());
  EXPECT_EQ(w.riffBytes, w.dataBytes + 36);
  ASSERT_EQ(w.samples.size(), 1000u + 1102u + 1000u);
  EXPECT_EQ(w.samples.substr(0, 1000), std::string(1000, char(200)));
  EXPECT_EQ(w.samples.substr(1000, 1102), std::string(1102, char(128)));
  EXPECT_EQ(w.samples.substr(2102), std::string(1000, char(192)));
}

TEST_F(FileBackend, HeaderNeverClaimsMoreThanIsWrittenWhileRunning) {
  for (int i = 0; i < 7; ++i) Play(11025, 8, std::vector<std::uint8_t>(10000, 100));
  const say_test::WaveFile running = say_test::ReadWave(path);  // as a killed program leaves it
  ASSERT_TRUE(running.ok);
  EXPECT_GT(running.dataBytes, 0u);
  EXPECT_LE(running.dataBytes, running.samples.size());
  host::ShutdownHost();
  const say_test::WaveFile done = say_test::ReadWave(path);
  EXPECT_EQ(done.dataBytes, 70000u);
  EXPECT_EQ(done.samples.size(), 70000u);
}

TEST_F(FileBackend, NothingPlayedLeavesAnEmptyValidFile) {
  host::ShutdownHost();
  const say_test::WaveFile w = say_test::ReadWave(path);
  ASSERT_TRUE(w.ok);
  EXPECT_EQ(w.dataBytes, 0u);
  EXPECT_EQ(w.rate, 11025u);
}

}  // namespace

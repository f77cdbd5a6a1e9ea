// The tone image, the beep, the clipboard and the clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "host/clock.h"
#include "host/host.h"
#include "host/sound_log.h"
#include "host/window.h"
#include "support/test_support.h"

namespace {

using namespace console;

// Checks the generated tone bytes, the log of sounds, the clipboard copy and paste, and the date
// and time readings. Le32 joins four bytes, lowest first, to read the size and rate fields in the
// tone image's header. The sound tests write their log into a temporary folder and compare its
// full text, so the order of the lines counts too.
std::uint32_t Le32(const std::vector<std::uint8_t>& v, std::size_t at) {
  return v[at] | v[at + 1] << 8 | v[at + 2] << 16 | static_cast<std::uint32_t>(v[at + 3]) << 24;
}

TEST(ToneImage, IsWholeCyclesOfASquareWaveJustUnderASecond) {
  for (std::uint16_t f : {100, 400, 441, 800, 1600, 3000}) {
    const auto image = BuildToneImage(f);
    ASSERT_GE(image.size(), 44u);
    const std::uint32_t d = Le32(image, 40);
    EXPECT_EQ(image.size(), 44u + d) << f;
    // The size field leaves out its own 4 bytes and the 4 before it: 44 + d - 8 is d + 36.
    EXPECT_EQ(Le32(image, 4), d + 36);
    EXPECT_EQ(Le32(image, 24), 11025u);
    EXPECT_EQ(image[34], 8);
    EXPECT_LE(d, 11025u);
    // The last whole cycle that fits ends within two periods of 11025 - 44.
    EXPECT_GT(d, 11025u - 44 - 2 * (11025u / f) - 2) << f;
    // The first half period is low, the second high; the sound ends on 128.
    const int period = 11025 / f;
    EXPECT_EQ(image[44], 96);
    // For 800 the period is 13 samples and half of it is 6, so this looks at sample 7, already in
    // the high half.
    EXPECT_EQ(image[44 + period / 2 + 1], 160);
    EXPECT_EQ(image.back(), 128);
    // The cycles start where 44 + k * 11025 / f says, so the pitch holds.
    const std::size_t k = 7;
    // For 800, cycle 7 starts at sample 77175 / 800 = 96. Adding up whole periods of 13 would give
    // 91 and drift further with each cycle.
    EXPECT_EQ(image[44 + k * 11025 / f], 96) << f;
  }
}

TEST(ToneImage, FrequenciesPastTheRateStillEndInsideTheImage) {
  // Above 11025 the period in whole samples is 0, so only the agreement between the size field and
  // the image is checked.
  for (std::uint16_t f : {1, 2, 11025, 20000, 65535}) {
    const auto image = BuildToneImage(f);
    EXPECT_EQ(image.size(), 44u + Le32(image, 40)) << f;
  }
}

class SoundLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    logPath_ = folder_.path() + "/sound.log";
    host::OpenSoundLog(logPath_);
  }
  std::string Log() {
    std::ifstream in(logPath_);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  testing_support::TempFolder folder_;
  std::string logPath_;
};

TEST_F(SoundLogTest, ToneStartAndStopAreLogged) {
  StartTone(800);
  StartTone(400);  // stops the first
  StopTone();
  StopTone();      // nothing sounds: nothing to log
  // Frequency 0 adds no line to the log.
  StartTone(0);
  EXPECT_EQ(Log(), "tone 800\ntone off\ntone 400\ntone off\n");
}

TEST_F(SoundLogTest, ByteSevenBeepsAndStoresNothing) {
  ClearScreen();
  // The escape \a takes no further letters, so "b" stays a character of its own; \x07b would be
  // read as one byte.
  WriteChars("a\ab");
  EXPECT_EQ(Log(), "beep\n");
  EXPECT_EQ(ScreenCharAt(2, 1), 'b');
}

TEST(Clipboard, CopiesAndPastesWithinTheCapacity) {
  host::InitHostForTests();
  char buffer[8];
  std::memset(buffer, '#', sizeof buffer);
  PasteFromClipboard(buffer, sizeof buffer);
  EXPECT_EQ(buffer[0], 0);  // no text yet
  CopyToClipboard("linha copiada");
  std::memset(buffer, '#', sizeof buffer);
  PasteFromClipboard(buffer, 0);
  EXPECT_EQ(buffer[0], '#');
  // The capacity counts the ending zero: 1 leaves room for nothing else, 6 holds "linha" and 8
  // holds seven characters.
  PasteFromClipboard(buffer, 1);
  EXPECT_EQ(buffer[0], 0);
  PasteFromClipboard(buffer, 6);
  EXPECT_STREQ(buffer, "linha");
  PasteFromClipboard(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "linha c");
  // The explicit length puts a zero byte inside the copied text, and the paste ends there.
  CopyToClipboard(std::string_view("ab\0cd", 5));
  PasteFromClipboard(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "ab");
}

TEST(Clock, ReadsTheDateAndTimeOfTheSystemClock) {
  ::setenv("ZELTRA_CLOCK", "2026-12-20 12:34:56", 1);
  host::InitHostForTests();
  host::Sleep(789);
  const Date d = ReadDate();
  EXPECT_EQ(d.year, 2026);
  EXPECT_EQ(d.month, 12);
  EXPECT_EQ(d.day, 20);
  EXPECT_EQ(d.dayOfWeek, 0);  // a Sunday
  const Time t = ReadTime();
  EXPECT_EQ(t.hour, 12);
  EXPECT_EQ(t.minute, 34);
  EXPECT_EQ(t.second, 56);
  // The 789 milliseconds are cut to 78 hundredths, not rounded to 79.
  EXPECT_EQ(t.hundredths, 78);
}

}  // namespace

// Playing in-memory WAV images: the format and data found in the image,
// and reads that never leave it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "audio/wave_player.h"
#include "host/sound_log.h"
#include "support/test_support.h"

namespace {

using namespace testing_support;

// Plays WAV images straight from memory and checks the recorded blocks, for sound images as well
// as for sizes that claim more than the image holds. WavePlayImage returns no result that these
// tests look at, so a rejected image shows itself by an empty block list. Play waits for the queue
// to finish, which makes the lengths complete when a test reads them.
class WaveImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    host::ClearInstantPlayedBlocks();
  }
  // The image is copied into a buffer of exactly its size, so a read past
  // it is caught by the address sanitizer.
  static void Play(const std::string& image) {
    std::vector<std::uint8_t> exact = Bytes(image);
    audio::WavePlayImage(exact.data(), static_cast<std::uint32_t>(exact.size()));
    while (audio::WavePlaying()) {
    }
  }
  static std::vector<std::uint32_t> Lengths() {
    std::vector<std::uint32_t> out;
    for (const auto& b : host::InstantPlayedBlocks()) out.push_back(b.length);
    return out;
  }
};

TEST_F(WaveImageTest, PlaysTheDataOfACanonicalImage) {
  const std::string samples = Samples(1000);
  Play(Wav(samples, 22050, 8, 1));
  ASSERT_EQ(Lengths(), (std::vector<std::uint32_t>{1000}));
  std::string heard = samples;
  // At 1000 bytes no padding is needed, but the last sample is still set to the 8-bit middle
  // level.
  heard.back() = static_cast<char>(128);
  EXPECT_EQ(host::InstantPlayedBlocks()[0].checksum, Fnv(heard));
  EXPECT_EQ(host::InstantPlayedBlocks()[0].format.samplesPerSec, 22050u);
}

TEST_F(WaveImageTest, SkipsOtherChunksAndMatchesIdsWithoutCase) {
  // The two extra bytes make the format body 18 long, so the next chunk starts at 38 instead of 36
  // and is found only by following the chunk size.
  Play(Riff(Chunk("fmt ", FmtBody(11025, 8, 1) + "xx") + Chunk("fact", "1234") +
            Chunk("DATA", Samples(500))));
  EXPECT_EQ(Lengths(), (std::vector<std::uint32_t>{500}));
  host::ClearInstantPlayedBlocks();
  std::string lower = Wav(Samples(300));
  lower.replace(0, 4, "riff");
  lower.replace(12, 4, "FmT ");
  Play(lower);
  EXPECT_EQ(Lengths(), (std::vector<std::uint32_t>{300}));
}

TEST_F(WaveImageTest, ALyingDataSizePlaysOnlyWhatTheImageHolds) {
  std::string image = Wav(Samples(400));
  // The data size sits at byte 40 of the 44-byte header, low byte first. With byte 43 already 0 it
  // now reads 0x000FFFFF, or 1048575.
  image[40] = '\xff';
  image[41] = '\xff';
  image[42] = '\x0f';  // about a million bytes claimed
  Play(image);
  EXPECT_EQ(Lengths(), (std::vector<std::uint32_t>{400}));
}

TEST_F(WaveImageTest, ImagesThatCannotBeReadPlayNothing) {
  struct Case { const char* what; std::string image; };
  std::string pastEnd = Wav(Samples(100));
  pastEnd[16] = '\x60';  // the "fmt " chunk claims more than there is
  // The data chunk behind the LIST chunk is intact; playing it would mean that the LIST size had
  // been ignored.
  std::string chunkPastEnd = Riff(Chunk("fmt ", FmtBody(11025, 8, 1)) + "LIST\xff\xff\xff\x7f" +
                                  Chunk("data", Samples(100)));
  // An image without samples is 44 bytes of header: cut at 30 it ends inside the format fields,
  // cut at 36 just after them.
  const Case cases[] = {
      {"too short for a format", Wav("").substr(0, 30)},
      {"not RIFF", "RIFX" + Wav(Samples(10)).substr(4)},
      {"no fmt at 12", Riff(Chunk("LIST", "abcd") + Chunk("fmt ", FmtBody(11025, 8, 1)))},
      {"fmt size past the end", pastEnd},
      {"chunk size past the end", chunkPastEnd},
      {"header without data chunk", Wav("").substr(0, 36)},
  };
  for (const Case& c : cases) {
    host::ClearInstantPlayedBlocks();
    Play(c.image);
    EXPECT_TRUE(Lengths().empty()) << c.what;
  }
  // A null pointer plays nothing even when the length beside it is not 0.
  audio::WavePlayImage(nullptr, 100);
  EXPECT_TRUE(Lengths().empty());
}

TEST_F(WaveImageTest, EachImageIsLoggedWithItsFormat) {
  TempFolder folder;
  const std::string log = folder.path() + "/sound.log";
  host::OpenSoundLog(log);
  Play(Wav(Samples(700), 16000, 16, 2));
  Play("RIFX");
  host::OpenSoundLog("");
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  // The fields are data bytes, rate, bits and channels. The unreadable second image leaves no
  // line.
  EXPECT_EQ(ss.str(), "image 700 16000 16 2\n");
}

}  // namespace

// Playing WAV files: what reaches the device, in which blocks, and what a
// bad file answers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "audio/wave_player.h"
#include "console/console.h"
#include "host/clock.h"
#include "host/sound_log.h"
#include "support/test_support.h"

namespace {

using namespace testing_support;
using namespace std::string_literals;

// Writes bytes to a WAV file, plays it with WavePlayFile and compares the answer and the recorded
// blocks with what is expected. An answer of 0 covers a finished sound, empty data and a sound cut
// short or skipped because of a key; -1 means the file could not be read as claimed, and other
// values come from the device. Most sounds here are 300 bytes, above the 256-byte minimum block,
// so padding does not change their lengths.
class WaveFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    host::ClearInstantPlayedBlocks();
  }
  // Each call writes s.wav again, so one test can play several files in turn.
  std::int32_t Play(const std::string& bytes) {
    return audio::WavePlayFile(folder_.Write("s.wav", bytes));
  }
  static std::vector<std::uint32_t> Lengths() {
    std::vector<std::uint32_t> out;
    for (const auto& b : host::InstantPlayedBlocks()) out.push_back(b.length);
    return out;
  }
  TempFolder folder_;
};

TEST_F(WaveFileTest, ShortSoundIsPaddedWithSilenceAndEndsOn128) {
  const std::string samples = Samples(100);
  EXPECT_EQ(Play(Wav(samples)), 0);
  ASSERT_EQ(Lengths(), (std::vector<std::uint32_t>{256}));
  std::string heard = samples;
  // 128 is the middle level of unsigned 8-bit sound. The last real sample is replaced by it, and
  // 156 more bring the 100 samples up to the smallest block of 256.
  heard.back() = static_cast<char>(128);
  heard += std::string(156, static_cast<char>(128));
  const auto& block = host::InstantPlayedBlocks()[0];
  EXPECT_EQ(block.checksum, Fnv(heard));
  EXPECT_EQ(block.format.samplesPerSec, 11025u);
  EXPECT_EQ(block.format.bitsPerSample, 8);
}

TEST_F(WaveFileTest, LongDataGoesOutInPiecesThatLeaveNoTinyLastBlock) {
  struct Case { std::size_t size; std::vector<std::uint32_t> blocks; };
  // A piece holds 65534 bytes unless that would leave a remainder of 1 to 255; then it is 256
  // shorter. For 65535 bytes the remainder would be 1, so the pieces are 65278 and 257. For 65789
  // it would be 255, giving 65278 and 511, while 65790 leaves exactly 256 and keeps the full first
  // piece.
  for (const Case& c : {Case{65534, {65534}}, Case{65535, {65278, 257}}, Case{65600, {65278, 322}},
                        Case{65789, {65278, 511}}, Case{65790, {65534, 256}},
                        Case{140000, {65534, 65534, 8932}}}) {
    host::ClearInstantPlayedBlocks();
    EXPECT_EQ(Play(Wav(Samples(c.size))), 0) << c.size;
    EXPECT_EQ(Lengths(), c.blocks) << c.size;
  }
}

TEST_F(WaveFileTest, SixteenBitStereoShortBlocksArePaddedWithZeroSilence) {
  const std::string samples = Samples(40);
  EXPECT_EQ(Play(Wav(samples, 22050, 16, 2)), 0);
  ASSERT_EQ(Lengths(), (std::vector<std::uint32_t>{256}));
  // Silence is 0 for signed 16-bit samples. The 40 bytes of sound keep their last sample, unlike
  // the 8-bit case, and 216 zeros fill the block to 256.
  EXPECT_EQ(host::InstantPlayedBlocks()[0].checksum, Fnv(samples + std::string(216, '\0')));
  EXPECT_EQ(host::InstantPlayedBlocks()[0].format.channels, 2);
}

TEST_F(WaveFileTest, BadFilesAnswerMinusOneAndPlayNothing) {
  // A valid format chunk shared by several cases, so that what fails there is the part around it.
  const std::string fmt = Chunk("fmt ", FmtBody(11025, 8, 1));
  struct Case { const char* what; std::string bytes; };
  const Case cases[] = {
      {"empty", ""},
      {"short RIFF header", "RIFF\x10\0\0"s},
      {"not RIFF", "RIFX" + Wav(Samples(10)).substr(4)},
      {"data before fmt", Riff(Chunk("data", Samples(10)) + fmt)},
      {"fmt body past the end", Riff("fmt \x40\0\0\0"s + FmtBody(11025, 8, 1))},
      {"fmt body under 16 bytes", Riff(Chunk("fmt ", FmtBody(11025, 8, 1).substr(0, 8)) +
                                       Chunk("data", Samples(10)))},
      {"no data chunk", Riff(fmt + Chunk("LIST", "abcd"))},
      {"other chunk past the end", Riff(fmt + "LIST\xff\0\0\0abc"s)},
      {"short chunk header", Riff(fmt + "dat")},
  };
  for (const Case& c : cases) {
    host::ClearInstantPlayedBlocks();
    EXPECT_EQ(Play(c.bytes), -1) << c.what;
    EXPECT_TRUE(Lengths().empty()) << c.what;
  }
  // A file that does not exist answers the same -1 as a malformed one.
  EXPECT_EQ(audio::WavePlayFile(folder_.path() + "/missing.wav"), -1);
}

TEST_F(WaveFileTest, ChunksBeforeTheDataAreSkippedWhateverTheirSize) {
  const std::string fmt = Chunk("fmt ", FmtBody(11025, 8, 1));
  EXPECT_EQ(Play(Riff(fmt + Chunk("LIST", "INFOxxxx") + Chunk("data", Samples(300)))), 0);
  EXPECT_EQ(Lengths(), (std::vector<std::uint32_t>{300}));
  host::ClearInstantPlayedBlocks();
  // Larger than the file buffer: read through in pieces.
  EXPECT_EQ(Play(Riff(fmt + Chunk("junk", std::string(70000, 'j')) + Chunk("data", Samples(300)))), 0);
  EXPECT_EQ(Lengths(), (std::vector<std::uint32_t>{300}));
  host::ClearInstantPlayedBlocks();
  // A long "fmt " chunk keeps its fields in its first 16 bytes.
  std::string bigFmt = FmtBody(8000, 8, 1) + std::string(66000, 'x');
  EXPECT_EQ(Play(Riff(Chunk("fmt ", bigFmt) + Chunk("data", Samples(300)))), 0);
  ASSERT_EQ(Lengths(), (std::vector<std::uint32_t>{300}));
  // The rate of 8000 differs from the 11025 used elsewhere, so it can only come from this chunk's
  // leading fields.
  EXPECT_EQ(host::InstantPlayedBlocks()[0].format.samplesPerSec, 8000u);
}

TEST_F(WaveFileTest, IdsMatchWithoutRegardToCase) {
  EXPECT_EQ(Play(Riff(Chunk("FMT ", FmtBody(11025, 8, 1)) + Chunk("Data", Samples(300)))), 0);
  EXPECT_EQ(Lengths(), (std::vector<std::uint32_t>{300}));
}

TEST_F(WaveFileTest, DataSizeLargerThanTheFilePlaysWhatIsThere) {
  const std::string fmt = Chunk("fmt ", FmtBody(11025, 8, 1));
  std::string data = "data";
  Put(data, 1000, 4);
  EXPECT_EQ(Play(Riff(fmt + data + Samples(500))), 0);
  // The claimed 1000 bytes fit in a single piece, so the short read is also the last one and the
  // answer stays 0.
  EXPECT_EQ(Lengths(), (std::vector<std::uint32_t>{500}));
  // Past the first piece the next read finds nothing: played, then -1.
  host::ClearInstantPlayedBlocks();
  data = "data";
  Put(data, 200000, 4);
  EXPECT_EQ(Play(Riff(fmt + data + Samples(70000))), -1);
  // 70000 - 65534 leaves 4466. The header still promises 130000 bytes after that, so another read
  // is tried and its failure gives the -1.
  EXPECT_EQ(Lengths(), (std::vector<std::uint32_t>{65534, 4466}));
}

TEST_F(WaveFileTest, EmptyDataPlaysNothingAndSucceeds) {
  EXPECT_EQ(Play(Wav("")), 0);
  EXPECT_TRUE(Lengths().empty());
}

TEST_F(WaveFileTest, AFormatTheDeviceRefusesGivesItsError) {
  // The file itself is well formed, so the answer is the device's error and not the -1 of a bad
  // file. A rate of 0 and a depth of 12 bits are both refused.
  EXPECT_EQ(Play(Wav(Samples(300), 0)), 32);  // WAVERR_BADFORMAT
  EXPECT_EQ(Play(Wav(Samples(300), 11025, 12)), 32);
}

TEST_F(WaveFileTest, AWaitingKeyPlaysNothing) {
  const std::uint8_t key = 'a';
  console::QueueKeyBytes(&key, 1);
  // A skipped sound also answers 0, so the result does not tell a caller whether anything was
  // heard.
  EXPECT_EQ(Play(Wav(Samples(300))), 0);
  EXPECT_TRUE(Lengths().empty());
  EXPECT_EQ(console::QueuedKeyCount(), 1);
}

TEST_F(WaveFileTest, AKeyTypedDuringASoundStopsItAndStaysQueued) {
  // The key arrives after the second of five full blocks, and the other three are not written.
  KeyDuringSoundAudio* audio = UseKeyDuringSoundAudio(2, 'x', false);
  EXPECT_EQ(Play(Wav(Samples(65534 * 5))), 0);
  EXPECT_EQ(audio->written, 2);
  EXPECT_EQ(console::QueuedKeyCount(), 1);
  EXPECT_FALSE(audio::WavePlaying());
}

TEST_F(WaveFileTest, EachPlayIsLoggedWithThePathAsGivenAndItsResult) {
  const std::string log = folder_.path() + "/sound.log";
  host::OpenSoundLog(log);
  const std::string good = folder_.Write("Letras/_65.wav", Wav(Samples(300)));
  audio::WavePlayFile(good);
  // The folder and file were written as Letras/_65.wav; this path differs in case and uses
  // backslashes.
  audio::WavePlayFile(folder_.path() + "\\letras\\_65.WAV");  // found without regard to case
  audio::WavePlayFile(folder_.path() + "/none.wav");
  host::OpenSoundLog("");
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  // The log keeps the spelling the caller used, not the name found on disk, and the failed play
  // has its line too.
  EXPECT_EQ(ss.str(), "play " + good + " 0\nplay " + folder_.path() + "\\letras\\_65.WAV 0\nplay " +
                          folder_.path() + "/none.wav -1\n");
  // The missing file added a log line but no block.
  EXPECT_EQ(host::InstantPlayedBlocks().size(), 2u);
}

}  // namespace

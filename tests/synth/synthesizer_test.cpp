// The synthesizer over a small unit database, letters folder and rule
// files written by each test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/cp1252.h"
#include "host/host.h"
#include "host/paths.h"
#include "synth/sound_block.h"
#include "synth/synthesizer.h"
#include "synth/unit_index.h"
#include "support/temp_folder.h"
#include "support/wav_builder.h"

namespace {

// Feeds phoneme text to the synthesizer and compares the sample bytes that come out. SetUp points
// the host at a folder of small recordings and rule files and installs Capture as the block
// player; Database then writes the units a test needs, and it must run before SynthStartup for
// them to be found. Speak gathers the blocks Capture has stored in gBlocks and joins them. The
// last test works on the unit index alone, with no files.
std::vector<std::string> gBlocks;  // the samples of each image played

// Drops the 44-byte header and copies the rest, so that blocks can be joined into one run of
// samples. The image must hold at least 44 bytes, because the subtraction is unsigned.
void Capture(const std::uint8_t* image, std::uint32_t size) {
  gBlocks.emplace_back(reinterpret_cast<const char*>(image) + 44, size - 44);
}

// A letter recording with a LIST chunk between its format and its samples,
// as recordings made by common editors have.
std::string Wav(std::string_view samples) {
  using namespace testing_support;
  // The samples start at byte 56 here (12 RIFF, 24 format, 12 LIST, 8 data header), so a reader
  // has to walk the chunks instead of skipping 44 bytes.
  return Riff(Chunk("fmt ", FmtBody(11025, 8, 1)) + Chunk("LIST", "INFO") + Chunk("data", samples));
}

// One recorded unit for Database. The index stores its length in 16 bits, so samples may hold at
// most 65535 bytes.
struct Unit {
  std::string name;
  std::string samples;
};

class SynthesizerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host::InitHostForTests();
    ::setenv("ZELTRA_WINDIR", dir_.path().c_str(), 1);
    // Must follow the setenv, or paths cached earlier would still lead to another folder.
    host::ResetPathCache();
    dir_.Write("ZELTRA.INI", "[TRADUTOR]\r\ndirLetras=" + dir_.path() + "/letras\r\nDIRDIFONES=" +
                                 dir_.path() + "/difones\r\n");
    // Recordings are named by character code: 44 is the comma, 114 is r, 115 is s. Each has its
    // own length and byte, so the output shows which one was played.
    dir_.Write("letras/_44.wav", Wav(std::string(10, '\x2c')));
    dir_.Write("letras/_114.wav", Wav(std::string(20, 'r')));
    dir_.Write("letras/_115.wav", Wav(std::string(30, 's')));
    dir_.Write("letras/_bad.wav", "RIFX....");
    dir_.Write("difones/regras.rgr", "(A)=a\n(C)= k\n(S)= z\n");
    dir_.Write("difones/portug.exc", "");
    synth::SetSynthDatabaseName("TESTE");
    synth::SetBlockPlayer(&Capture);
    // Cut, floor and word gap, in samples: an unstressed unit loses 400, no minimum length is
    // kept, and 100 samples of silence part two words.
    synth::SynthSetVoice(400, 0, 100);
    gBlocks.clear();
  }
  void TearDown() override {
    synth::SynthShutdown();
    synth::SetBlockPlayer(nullptr);
  }

  // Writes a database; units are sorted here, so the test lists them freely.
  void Database(std::vector<Unit> units, std::string extraIndex = "") {
    std::sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) { return a.name < b.name; });
    std::string index, data;
    for (const auto& u : units) {
      // The offset is the data written so far: a 10-byte $A followed by $B gives offsets 0 and 10.
      index += synth::EncodeIndexRecord({u.name, static_cast<std::uint16_t>(u.samples.size()),
                                         static_cast<std::uint32_t>(data.size())});
      data += u.samples;
    }
    dir_.Write("difones/TESTE.IND", index + extraIndex);
    dir_.Write("difones/TESTE.DIF", data);
  }

  // Joining the blocks keeps the expectations independent of where the synthesizer splits its
  // output. It relies on the player having been called for every block before SynthSpeak returns.
  std::string Speak(std::string_view phonemes, bool noPauses = false) {
    gBlocks.clear();
    synth::SynthSpeak(phonemes, noPauses);
    std::string all;
    for (const auto& b : gBlocks) all += b;
    return all;
  }

  // Destroyed after TearDown, so the synthesizer is shut down while its files still exist.
  testing_support::TempFolder dir_{"zeltra-synth"};
};

TEST_F(SynthesizerTest, StartupAnswersWhatIsMissingAndWhichFile) {
  // Each start after taking one more thing away: its code, and the file
  // (or folder) it names, with the system's reason.
  const auto expect = [this](std::int32_t code, const std::string& file) {
    const synth::StartupResult r = synth::SynthStartup();
    synth::SynthShutdown();
    EXPECT_EQ(r.code, code) << file;
    EXPECT_EQ(r.failure.file, file.empty() ? "" : dir_.path() + "/" + file);
    EXPECT_EQ(r.failure.why, file.empty() ? "" : host::Utf8ToCp1252("não existe")) << file;
  };
  Database({{"$A", "aaaa"}});
  expect(0, "");
  std::filesystem::remove(dir_.path() + "/difones/portug.exc");
  expect(2, "difones/portug.exc");
  std::filesystem::remove(dir_.path() + "/difones/regras.rgr");
  expect(2, "difones/regras.rgr");
  std::filesystem::remove(dir_.path() + "/difones/TESTE.DIF");
  expect(1, "difones/TESTE.DIF");
  synth::SetSynthDatabaseName("");  // a missing DIFONESn value
  expect(1, "difones/.IND");
  std::filesystem::remove_all(dir_.path() + "/letras");
  synth::SetSynthDatabaseName("TESTE");
  expect(1, "letras");
  EXPECT_EQ(synth::SynthDatabaseName(), "TESTE");
  // Names are cut to 8 characters.
  synth::SetSynthDatabaseName("DIFONES12345");
  EXPECT_EQ(synth::SynthDatabaseName(), "DIFONES1");
}

TEST_F(SynthesizerTest, StartupKeepsTheCurrentFolder) {
  Database({{"$A", "a"}});
  const std::string before = host::CurrentFolder();
  ASSERT_EQ(synth::SynthStartup().code, 0);
  EXPECT_EQ(host::CurrentFolder(), before);
  // The folder comes back with a backslash at its end, even though the INI value has none.
  EXPECT_EQ(synth::SynthDiphoneFolder(), dir_.path() + "/difones\\");
}

TEST_F(SynthesizerTest, PunctuationAndLetterRecordings) {
  Database({{"$A", "a"}});
  ASSERT_EQ(synth::SynthStartup().code, 0);
  // A comma is 4000 samples of 0x80, the silent level of unsigned 8-bit sound; with noPauses its
  // recording is played instead.
  EXPECT_EQ(Speak("[ /_,]"), std::string(4000, '\x80'));
  EXPECT_EQ(Speak("[ /_,]", true), std::string(10, '\x2c'));
  // The 100 silent samples in the middle are the word gap. All 150 fit in a single block.
  EXPECT_EQ(Speak("[ /_r][ /_s]"), std::string(20, 'r') + std::string(100, '\x80') + std::string(30, 's'));
  EXPECT_EQ(gBlocks.size(), 1u);
  EXPECT_EQ(Speak(""), "");
  EXPECT_TRUE(gBlocks.empty());
}

TEST_F(SynthesizerTest, StressedUnitsAreNotCut) {
  Database({{"$KAZA", std::string(1000, 'k')}, {"$ZA", std::string(1000, 'z')}});
  ASSERT_EQ(synth::SynthStartup().code, 0);
  // The capital A stresses the whole unit, so $KAZA keeps its 1000 samples, while the unstressed
  // $ZA below drops to 1000 - 400 = 600.
  EXPECT_EQ(Speak("[k/A/z/a]"), std::string(1000, 'k'));
  EXPECT_EQ(Speak("[z/a]").size(), 600u);
}

TEST_F(SynthesizerTest, CutAndFloorOfUnstressedUnits) {
  Database({{"$ZA", std::string(1000, 'z')}, {"$KA", std::string(300, 'k')},
            {"$TA", std::string(400, 't')}, {"$A", std::string(100, 'a')}});
  ASSERT_EQ(synth::SynthStartup().code, 0);
  // The floor lifts the 600 left of $ZA to 800, but cannot lengthen $KA beyond its own 300. $TA is
  // cut away entirely, 400 - 400. A negative cut counts as 0, and a cut of 2000 takes no more than
  // the unit has.
  struct Case { int cut, floor; std::string_view text; std::size_t bytes; } cases[] = {
      {400, 0, "[za]", 600},  {400, 800, "[za]", 800}, {400, 800, "[ka]", 300},
      {400, 0, "[ta]", 0},    {400, 0, "[a]", 100},    // names of 2 characters are never cut
      {-50, 0, "[za]", 1000}, {2000, -70, "[za]", 0},  // values out of range stay inside the unit
  };
  for (const auto& c : cases) {
    synth::SynthSetVoice(c.cut, c.floor, 100);
    EXPECT_EQ(Speak(c.text).size(), c.bytes) << c.cut << " " << c.floor << " " << c.text;
  }
}

// Full-scale samples make the fade visible: byte 500 of the 600 kept is still 0xff, and the last
// is below 0x84, close to the silent 0x80.
TEST_F(SynthesizerTest, CutUnitsEndEasedToSilence) {
  Database({{"$ZA", std::string(1000, '\xff')}});
  ASSERT_EQ(synth::SynthStartup().code, 0);
  const std::string s = Speak("[za]");
  ASSERT_EQ(s.size(), 600u);
  EXPECT_EQ(static_cast<unsigned char>(s[500]), 0xffu);
  EXPECT_LT(static_cast<unsigned char>(s.back()), 0x84u);
}

TEST_F(SynthesizerTest, MissingUnitsFallBack) {
  Database({{"$KA", std::string(500, 'k')}, {"$A", std::string(50, 'a')}, {"$NN", std::string(200, 'n')},
            {"$MACIRC", std::string(1000, 'm')}});
  ASSERT_EQ(synth::SynthStartup().code, 0);
  synth::SynthSetVoice(0, 0, 100);
  // $KAZA is missing: $KAZ (missing, silent) then $A.
  EXPECT_EQ(Speak("[kAza]"), std::string(50, 'a'));
  // $MATIL is missing: $MACIRC stressed at 0.9, then the murmur at 0.9.
  const std::string nasal = Speak("[ma~]");
  // 1000 and 200 samples at 0.9 give 900 and 180. The last 50 of each part are not compared, since
  // a shortened unit may be fading there.
  ASSERT_EQ(nasal.size(), 900u + 180u);
  EXPECT_EQ(nasal.substr(0, 850), std::string(850, 'm'));
  EXPECT_EQ(nasal.substr(900, 130), std::string(130, 'n'));
  // Two-character names that are missing, and the unknown-character mark, make noise.
  EXPECT_EQ(Speak("[e]").size(), 300u);
  EXPECT_EQ(Speak("[ /_\x01]").size(), 300u);
  // A letter recording that is not a WAV file is silent.
  EXPECT_EQ(Speak("[ /_\xF0]").size(), 0u);
}

// The gap is rounded down to a multiple of 100: 150 gives 10 + 100 + 10 samples, and 50 gives no
// gap at all.
TEST_F(SynthesizerTest, WordGapInWholeHundreds) {
  Database({{"$A", std::string(10, 'a')}});
  ASSERT_EQ(synth::SynthStartup().code, 0);
  synth::SynthSetVoice(400, 0, 150);
  EXPECT_EQ(Speak("[a][a]").size(), 120u);
  synth::SynthSetVoice(400, 0, 50);
  EXPECT_EQ(Speak("[a][a]").size(), 20u);
}

// 65535 is the longest unit the index can describe. Two-character names are not cut, so the total
// is three full $A, three gaps of 100 and the whole $B, spread over several blocks that each stay
// under kBlockSize with their header.
TEST_F(SynthesizerTest, LongSpeechComesInFullBlocks) {
  Database({{"$A", std::string(40000, 'a')}, {"$B", std::string(65535, 'b')}});
  ASSERT_EQ(synth::SynthStartup().code, 0);
  const std::string s = Speak("[a][a][a][b]");
  EXPECT_EQ(s.size(), 40000u * 3 + 300 + 65535);
  for (const auto& b : gBlocks) EXPECT_LT(b.size() + 44, synth::kBlockSize);
  EXPECT_GE(gBlocks.size(), 4u);
}

TEST_F(SynthesizerTest, ABadIndexNeverReadsOutsideTheData) {
  Database({{"$A", std::string(10, 'a')}});
  // Records past the data file's end, a unit longer than the data, and a
  // name length past 8, appended after the good record.
  std::string bad = synth::EncodeIndexRecord({"$B", 5000, 5});
  // The offset lies near the top of the 32-bit range, so an end computed in 32 bits would wrap
  // round to 84.
  bad += synth::EncodeIndexRecord({"$C", 100, 0xFFFFFFF0u});
  std::string longName = synth::EncodeIndexRecord({"$AAAAAAA", 4, 0});
  // The first byte of a record is its name length. The name is still found as $AAAAAAA, so a
  // length of 200 is read as 8.
  longName[0] = static_cast<char>(200);
  // The records stay in name order, and the three trailing bytes are too few to form another.
  dir_.Write("difones/TESTE.IND", synth::EncodeIndexRecord({"$A", 10, 0}) + longName + bad + "xyz");
  dir_.Write("difones/TESTE.DIF", std::string(10, 'a'));
  ASSERT_EQ(synth::SynthStartup().code, 0);
  synth::SynthSetVoice(0, 0, 0);
  // $B claims 5000 bytes from offset 5 of a 10-byte file, so only the 5 that exist are played. $C
  // starts beyond the end and is silent.
  EXPECT_EQ(Speak("[b]").size(), 5u);
  EXPECT_EQ(Speak("[c]"), "");
  EXPECT_EQ(Speak("[aaaaaaa]"), "aaaa");
}

TEST_F(SynthesizerTest, SpeakingBeforeStartupPlaysNothing) {
  synth::SynthSpeak("[ /_,]", false);
  EXPECT_TRUE(gBlocks.empty());
}

TEST(UnitIndexTest, RecordsRoundTripAndSortOrder) {
  std::vector<synth::UnitRecord> records = {{"$A", 1, 0}, {"$AW", 2, 1}, {"$B", 3, 3}};
  std::string bytes;
  for (const auto& r : records) bytes += synth::EncodeIndexRecord(r);
  // The 14 extra bytes are less than a record and are ignored.
  const auto parsed = synth::ParseIndex(bytes + "12345678901234");
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[1].name, "$AW");
  EXPECT_EQ(parsed[2].size, 3);
  EXPECT_EQ(parsed[2].offset, 3u);
  for (const auto& r : records) EXPECT_TRUE(synth::FindUnit(parsed, r.name)) << r.name;
  // Only an exact name matches: neither a prefix of a stored name nor a longer one does, and an
  // empty index finds nothing.
  EXPECT_FALSE(synth::FindUnit(parsed, "$"));
  EXPECT_FALSE(synth::FindUnit(parsed, "$AWW"));
  EXPECT_FALSE(synth::FindUnit({}, "$A"));
}

}  // namespace

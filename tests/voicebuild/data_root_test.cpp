// The built data root: every recording the system plays is there, the wave
// player reads each as 8-bit mono 11025 Hz with its samples from byte 44 on,
// and each is sound: not silent, not clipped, trimmed, evenly loud.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "audio/wave_player.h"
#include "host/host.h"
#include "host/wave_out.h"
#include "support/test_support.h"

namespace {

// Holds the recordings under the data root to one list of names, which each test builds anew with
// ExpectedFiles. The checks go from presence, through the header and what the wave player sends to
// the device, to the samples themselves: peak, clipping, silence at the ends and loudness. The
// sample checks read a file with ReadFile and centre its bytes on zero with Samples. kRoot must
// stay above the two folders, which are built from it in order of definition.
const std::string kRoot = ZELTRA_TEST_DATA_ROOT;
const std::string kLetters = kRoot + "/kopavi/som/letras/";
const std::string kProgram = kRoot + "/kopavi/som/quiled/";

// Every name the system asks for, by the folder it looks in.
std::vector<std::string> ExpectedFiles() {
  std::vector<std::string> files;
  auto letters = [&](const std::string& name) { files.push_back(kLetters + name + ".wav"); };
  // Codes run from _1 to _255; there is no recording for code 0.
  for (int code = 1; code <= 255; ++code) letters("_" + std::to_string(code));
  // The names are at most eight characters with the underscore, so longer words are cut: _dezeset
  // is dezessete, and _dezesse beside it is another file. Writing a word out in full here would
  // look for a file that is not there.
  for (const char* w :
       {"_zero", "_um", "_uma", "_dois", "_duas", "_tres", "_quatro", "_cinco", "_seis", "_sete", "_oito",
        "_nove", "_dez", "_onze", "_doze", "_treze", "_quatorz", "_quinze", "_dezesse", "_dezeset",
        "_dezoito", "_dezenov", "_vinte", "_trinta", "_quarent", "_cinquen", "_sessent", "_setenta",
        "_oitenta", "_noventa", "_cem", "_cento", "_duzento", "_trezent", "_quatroc", "_quinhen",
        "_seiscen", "_setecen", "_oitocen", "_novecen", "_mil", "_milhao", "_milhoes", "_bilhao",
        "_bilhoes", "_trilhao", "_trilhoe", "_e", "_MENOS"})
    letters(w);
  for (const char* w : {"_Domingo", "_Segunda", "_Terca", "_Quarta", "_Quinta", "_Sexta", "_Sabado",
                        "_Janeiro", "_Feverei", "_Marco", "_Abril", "_Maio", "_Junho", "_Julho",
                        "_Agosto", "_Setembr", "_Outubro", "_Novembr", "_Dezembr", "_primeir", "_de",
                        "_hora", "_horas", "_minuto", "_minutos"})
    letters(w);
  for (const char* w : {"_FALACI", "_FALDLG", "_DEL", "_APFCPO", "_APICPO", "_CPOAPA", "_CPOCHEI", "_VELOC"}) letters(w);
  // _FONA and _FONa are two files, so only a file system that tells case apart can show that one
  // of them is absent.
  for (int c = 'A'; c <= 'Z'; ++c) letters("_FON" + std::to_string(c));
  for (int c = 'a'; c <= 'z'; ++c) letters("_FON" + std::to_string(c));
  for (const char* k : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "#", "X"})
    letters(std::string("dtmf_") + k);
  for (const char* key :
       {"METITULO", "MENOMARQ", "MECANC", "MEARQNOV", "MESEMMEM", "MEERRGRV", "MEUSEF2", "MEARQGRV",
        "MECNFORD", "METXTBUS", "MEAJU01", "MEAJU02", "MEAJU03", "MEAJU04", "MEAJU05", "MEAJU06",
        "MEAJU07", "MEAJU08", "MEAJU09", "MEAJU10", "MEAJU11", "MEAJU12", "METENTER", "MECNFFIM",
        "MEQUERGV", "MEAPTF9", "MEESPERE", "MEOK", "MENOVLIN", "MELINHA", "MENAOACH", "MELINREM", "MELINCHE",
        "MENAOLER", "MESALVO", "MEARQALT"})
    files.push_back(kProgram + key + ".wav");
  return files;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<int> Samples(const std::string& file) {
  std::vector<int> out;
  // Silence is byte 128: 128 becomes 0, 0 becomes -128 and 255 becomes 127. Without the cast, a
  // signed char would turn bytes above 127 negative before the subtraction. A file of 44 bytes or
  // fewer gives no samples.
  for (std::size_t i = 44; i < file.size(); ++i) out.push_back(static_cast<unsigned char>(file[i]) - 128);
  return out;
}

constexpr int kRate = 11025;

TEST(DataRoot, HoldsEveryRecordingTheSystemPlays) {
  for (const std::string& path : ExpectedFiles()) EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
}

TEST(DataRoot, TheWavePlayerReadsEachAsPlain8BitMono11025) {
  host::InitHostForTests();
  for (const std::string& path : ExpectedFiles()) {
    const std::string file = ReadFile(path);
    // The reads up to byte 43 below, and heard.back(), need at least one byte after the header.
    ASSERT_GT(file.size(), 44u) << path;
    // Nothing stands between the format and the samples: "data" at 36.
    EXPECT_EQ(file.substr(36, 4), "data") << path;
    std::uint32_t dataSize = 0;
    // The size is stored lowest byte first: hex 10 27 00 00 gives 0x2710, which is 10000.
    for (int i = 0; i < 4; ++i) dataSize |= static_cast<std::uint32_t>(static_cast<unsigned char>(file[40 + i])) << (8 * i);
    EXPECT_EQ(dataSize, file.size() - 44) << path;

    // Blocks of the file before would otherwise be counted with this one's.
    host::ClearInstantPlayedBlocks();
    EXPECT_EQ(audio::WavePlayFile(path), 0) << path;
    const auto& blocks = host::InstantPlayedBlocks();
    ASSERT_EQ(blocks.size(), 1u) << path;  // every recording fits one block
    EXPECT_EQ(blocks[0].format.samplesPerSec, 11025u) << path;
    EXPECT_EQ(blocks[0].format.bitsPerSample, 8) << path;
    EXPECT_EQ(blocks[0].format.channels, 1) << path;
    // What reached the device is the file from byte 44 on (the player sets
    // the last byte of a block to silence and pads short blocks to 256).
    std::string heard = file.substr(44);
    // The order matters for short files: with 100 bytes of sound, byte 99 is silenced first and
    // 156 bytes of padding follow. Padding first would leave byte 99 as it was and change the
    // checksum.
    heard.back() = static_cast<char>(128);
    if (heard.size() < 256) heard.resize(256, static_cast<char>(128));
    EXPECT_EQ(blocks[0].checksum, testing_support::Fnv(heard)) << path;
  }
}

// A sample is heard from 3 steps of 127 on (about -32 dB).
constexpr int kHeard = 3;

TEST(DataRoot, EachIsSoundNotClippedAndTrimmed) {
  for (const std::string& path : ExpectedFiles()) {
    const std::vector<int> s = Samples(ReadFile(path));
    ASSERT_FALSE(s.empty()) << path;
    int peak = 0;
    for (int v : s) peak = std::max(peak, std::abs(v));
    // A peak of 40 out of 127 is about 10 dB below full scale.
    EXPECT_GE(peak, 40) << path << ": nearly silent";
    const auto rails = std::count_if(s.begin(), s.end(), [](int v) { return v <= -127 || v >= 126; });
    EXPECT_EQ(rails, 0) << path << ": clipped";
    auto heard = [](int v) { return std::abs(v) >= kHeard; };
    // The limit of 30 ms is 330.75 samples, so 330 quiet samples pass and 331 fail. If no sample
    // is heard, the search stops at the end and the whole length counts as silence.
    const auto lead = std::find_if(s.begin(), s.end(), heard) - s.begin();
    const auto trail = std::find_if(s.rbegin(), s.rend(), heard) - s.rbegin();
    EXPECT_LT(lead * 1000.0 / kRate, 30.0) << path << ": leading silence";
    EXPECT_LT(trail * 1000.0 / kRate, 30.0) << path << ": trailing silence";
  }
}

// RMS in dB of full scale over the 10 ms frames that are not silence
// (frames whose own RMS is above -40 dB).
double Loudness(const std::vector<int>& s) {
  // 11025 / 100 gives frames of 110 samples; a shorter rest at the end is not measured.
  const std::size_t frame = kRate / 100;
  // The gate is a mean square, so -40 dB is a factor of 10^-4: 16129 * 0.0001 is about 1.61, an
  // RMS of 1.27 steps.
  const double gate = 127.0 * 127.0 * std::pow(10.0, -4.0);
  double sum = 0;
  std::size_t count = 0;
  for (std::size_t start = 0; start + frame <= s.size(); start += frame) {
    double e = 0;
    for (std::size_t i = start; i < start + frame; ++i) e += static_cast<double>(s[i]) * s[i];
    // Quiet frames are left out of both the sum and the count, so pauses between words do not make
    // a recording look softer.
    if (e / frame < gate) continue;
    sum += e;
    count += frame;
  }
  // With no frame above the gate the logarithm would have nothing to work on, and -200 stands in
  // as a level far below real speech. A steady RMS of 12.7 steps gives -20 dB.
  return count == 0 ? -200.0 : 10 * std::log10(sum / static_cast<double>(count) / (127.0 * 127.0));
}

TEST(DataRoot, LoudnessIsEven) {
  std::vector<std::pair<double, std::string>> levels;
  for (const std::string& path : ExpectedFiles()) levels.emplace_back(Loudness(Samples(ReadFile(path))), path);
  ASSERT_FALSE(levels.empty());
  std::vector<double> sorted;
  for (const auto& l : levels) sorted.push_back(l.first);
  std::sort(sorted.begin(), sorted.end());
  // With an even number of files this is the upper of the two middle values. The median keeps a
  // few stray recordings from moving the level that the others are held to.
  const double median = sorted[sorted.size() / 2];
  for (const auto& [db, path] : levels)
    EXPECT_LE(std::fabs(db - median), 3.0) << path << ": " << db << " dB against a median of " << median;
}

}  // namespace

// Damaged installation data: recordings cut short or garbled, a garbage
// unit index, a data file shorter than its index says, garbage rule and
// exception files. zeltra-say and the editor keep going (speaking less),
// never crash or hang; the start-up failures say their lines, the file
// that failed among them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_program.h"

namespace {

using reliability::Garbage;
using reliability::Installation;
namespace fs = std::filesystem;

// Runs the real programs on installations damaged on purpose and checks how they end. The first
// group applies each entry of kDamages to a fresh Installation, then expects zeltra-say to write a
// sound file and the editor to save its edits, both with exit code 0. The second group removes one
// required path at a time and expects a failing exit code with a message naming the code, the
// database and the path. In both groups the damage must be done before Start, and a timeout counts
// as a failure.
constexpr const char* kDifones = "kopavi/som/difones/";

// The paths are collected before any file is changed. Directory order is unspecified, so which
// recording gets which damage can differ between machines.
std::vector<fs::path> Recordings(const Installation& inst) {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(inst.Data("kopavi/som")))
    if (e.is_regular_file() && e.path().extension() == ".wav") out.push_back(e.path());
  return out;
}

struct Damage {
  const char* name;
  // A plain function pointer, so the lambdas in the table cannot capture anything; all they know
  // is the installation passed in.
  void (*apply)(const Installation&);
};

const Damage kDamages[] = {
    {"recordings cut short",
     [](const Installation& inst) {
       // Counts from 1, so the files keep 1/5, 2/5, 3/5 and then none of their bytes, in turn.
       // Four files of 1000 bytes end up with 200, 400, 600 and 0.
       std::uint32_t i = 0;
       // Some end inside the header, some inside a chunk, some inside the samples.
       for (const auto& p : Recordings(inst)) fs::resize_file(p, fs::file_size(p) * (++i % 4) / 5);
     }},
    {"recordings garbled",
     [](const Installation& inst) {
       // Its parity picks the offset and its next value seeds the noise. The first file sees 7, so
       // its noise starts at byte 4; the second sees 8 and is overwritten from byte 0.
       std::uint32_t seed = 7;
       for (const auto& p : Recordings(inst)) {
         std::string bytes = reliability::ReadAll(p.string());
         // Every other file keeps "RIFF" and loses its chunk sizes; the rest is noise throughout.
         const std::size_t from = (seed & 1) ? 4 : 0;
         const std::string noise = Garbage(std::min<std::size_t>(bytes.size(), 48), ++seed);
         // The count is limited to what is left after the offset. In a 1000-byte file with offset
         // 4, bytes 4 to 51 are replaced and the length stays 1000.
         bytes.replace(from, std::min(noise.size(), bytes.size() - std::min(from, bytes.size())), noise);
         reliability::WriteAll(p.string(), bytes);
       }
     }},
    {"garbage unit index",
     [](const Installation& inst) {
       reliability::WriteAll(inst.Data(std::string(kDifones) + "DIFONES.IND"), Garbage(15 * 400 + 7, 11));
     }},
    {"unit data shorter than its index",
     [](const Installation& inst) { fs::resize_file(inst.Data(std::string(kDifones) + "DIFONES.DIF"), 5000); }},
    {"empty unit data",
     [](const Installation& inst) { fs::resize_file(inst.Data(std::string(kDifones) + "DIFONES.DIF"), 0); }},
    {"garbage rules and exceptions",
     [](const Installation& inst) {
       reliability::WriteAll(inst.Data(std::string(kDifones) + "regras.rgr"),
                             Garbage(6000, 3, "()=|#%[]+&*\\_AEIOUSCRaeiou ~^'\n\n"));
       reliability::WriteAll(inst.Data(std::string(kDifones) + "portug.exc"), Garbage(6000, 5, "=|aeiouscmAE^~ \n"));
     }},
};

// GoogleTest finds this through the parameter's namespace and prints the name in place of the raw
// bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class BadInstallation : public ::testing::TestWithParam<Damage> {};

TEST_P(BadInstallation, ZeltraSayKeepsSpeaking) {
  Installation inst;
  GetParam().apply(inst);
  const auto r = inst.Start("zeltra-say", "-w out.wav 'Quiled é um editor falado: 12 casas, às 9:30!'");
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  // 44 bytes is a plain WAV header, so a file without a single sample still passes: speaking less
  // is accepted, writing no file is not.
  EXPECT_GE(fs::file_size(inst.Run("out.wav")), 44u);
}

TEST_P(BadInstallation, TheEditorEditsAndSaves) {
  Installation inst;
  GetParam().apply(inst);
  reliability::WriteAll(inst.Run("lista.txt"), "primeira\r\nsegunda\r\n");
  // The keys add " linha" to the end of the first line and " fim" to the second, then leave and
  // save. The comparison below also requires the CR LF line ends to survive.
  reliability::WriteAll(inst.Run("keys"), "<End> linha<Down><End> fim<Esc>ss");
  const auto r = inst.Start("quiled", "--headless --keys keys --sound-log sound.log --screen-log screen.log lista.txt");
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(reliability::ReadAll(inst.Run("lista.txt")), "primeira linha\r\nsegunda fim\r\n");
}

INSTANTIATE_TEST_SUITE_P(Damaged, BadInstallation, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& param) {
                           // Test names may not contain blanks, so only letters and digits are
                           // kept: "empty unit data" becomes emptyunitdata. Two damages must not
                           // shrink to the same name.
                           std::string name;
                           for (const char* c = param.param.name; *c; ++c)
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           return name;
                         });

// What the synthesizer cannot start without, and the code it answers.
struct Missing {
  const char* relative;
  int code;
};

void PrintTo(const Missing& m, std::ostream* os) { *os << m.relative; }

class StartupFailure : public ::testing::TestWithParam<Missing> {};

TEST_P(StartupFailure, ZeltraSaySaysTheCodeTheDatabaseAndTheFile) {
  Installation inst;
  // One of the paths is a folder with recordings in it, which a plain remove would refuse to
  // delete.
  fs::remove_all(inst.Data(GetParam().relative));
  const auto r = inst.Start("zeltra-say", "casa");
  EXPECT_FALSE(r.timedOut);
  EXPECT_NE(r.exitCode, 0);
  // The newline closes the number, so code 1 does not match a message with code 10.
  EXPECT_NE(r.output.find("Erro de inicialização: " + std::to_string(GetParam().code) + "\n"), std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("Banco de dados de voz: DIFONES\n"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("zeltra-say: " + inst.Data(GetParam().relative) + ": não existe\n"), std::string::npos)
      << r.output;
}

TEST_P(StartupFailure, TheEditorSaysThemWithTheFileAndEndsWithoutTouchingIt) {
  Installation inst;
  fs::remove_all(inst.Data(GetParam().relative));
  reliability::WriteAll(inst.Run("lista.txt"), "primeira\r\n");
  reliability::WriteAll(inst.Run("keys"), "<Enter>");
  const auto r = inst.Start("quiled", "--headless --keys keys --sound-log sound.log --screen-log screen.log lista.txt");
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 1);
  const std::string screen = reliability::ReadAll(inst.Run("screen.log"));
  EXPECT_NE(screen.find("Erro de inicialização: " + std::to_string(GetParam().code)), std::string::npos) << screen;
  EXPECT_NE(screen.find("Banco de dados de voz: DIFONES"), std::string::npos) << screen;
  // A long name runs on to the next row.
  std::string joined = screen;
  // Joining the rows lets a path split across two of them be found. Only the copy changes; the
  // failure message still shows the screen as logged.
  std::erase(joined, '\n');
  EXPECT_NE(joined.find(inst.Data(GetParam().relative) + ":"), std::string::npos) << screen;
  EXPECT_EQ(reliability::ReadAll(inst.Run("lista.txt")), "primeira\r\n");
}

// The letters folder and the two unit files answer code 1, the rule and exception files code 2.
INSTANTIATE_TEST_SUITE_P(Missing, StartupFailure,
                         ::testing::Values(Missing{"kopavi/som/letras", 1}, Missing{"kopavi/som/difones/DIFONES.IND", 1},
                                           Missing{"kopavi/som/difones/DIFONES.DIF", 1},
                                           Missing{"kopavi/som/difones/regras.rgr", 2},
                                           Missing{"kopavi/som/difones/portug.exc", 2}));

}  // namespace

// The WAV that zeltra-say -w writes on the shipped data root, held to a
// hash per text and voice: the reading of units and recordings, the
// configuration and the file backend may get faster, but not one byte of
// what is heard may change. A change of the voice itself (the rules, the
// word lists, the unit cutting) changes these on purpose: then run the test,
// check by ear, and copy the new figures it prints.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/shipped_data.h"
#include "support/test_support.h"

namespace {

using testing_support::ShellQuote;
using testing_support::Slurp;

// FNV-1a, 64 bits: enough to tell two WAVs apart, and written out here.
std::uint64_t Fnv(const std::string& bytes) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  return h;
}

struct Golden {
  const char* text;  // a text argument, or "-f NAME" for a file under bench/texts
  int voice;
  std::uint64_t size;
  std::uint64_t hash;
};

// Words, sentences and their pauses, numbers, dates and times from the
// word recordings, symbols from the letter recordings, accents and capitals,
// every voice, and a long text through -f.
const Golden kGolden[] = {
    {"casa", 2, 2487, 0x33ab5fed3e5ab332ull},
    {"casa", 1, 4398, 0x3056a5ac9df4ee3aull},
    {"casa", 5, 1658, 0xd2660e6175514c6eull},
    {"Bom dia! São 10 horas.", 2, 16147, 0x58eeba50b159a7b4ull},
    {"O editor fala cada tecla que se digita.", 3, 15884, 0x98ab20d7cd37e65cull},
    {"Quiled é um editor de linhas falado, para quem não enxerga a tela; lê números como 1234 e datas.", 4, 53269, 0x999da063a4d393efull},
    {"Hoje é 25/12/2024, às 10:45; custa R$ 1.999,50 (sem juros).", 2, 114480, 0x6e773d17e6e1f4bdull},
    {"@ # % & * + = < > / \\ | ~ ^ _ { } [ ]", 2, 76074, 0x66232a75b4fb2644ull},
    {"AÇÃO, coração, pães, avó, você, lâmpada, água, ônibus, útil.", 1, 82839, 0x477975d4c301885dull},
    {"-f texto_150.txt", 2, 469323, 0x80ca339b5dc7d385ull},
    {"-f texto_1000.txt", 5, 2666955, 0xac149df3e6e780a7ull},
};

class GoldenAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    ZELTRA_REQUIRE_BUILT_DATA(root + "/kopavi/som/difones/DIFONES.IND");
  }

  // The WAV written for one row, with the shipped configuration; with
  // `standardOutput`, through -w - (and --trace, which must then keep off it).
  std::string Wave(const Golden& g, bool standardOutput = false) {
    const std::string wav = folder.path() + "/say.wav";
    std::string cmd = "ZELTRA_ROOT=" + ShellQuote(root) + " ZELTRA_WINDIR=" + ShellQuote(root + "/windows") + " " +
                      ZELTRA_SAY + " --voice " + std::to_string(g.voice) +
                      (standardOutput ? std::string(" --trace -w -") : " -w " + ShellQuote(wav));
    const std::string text = g.text;
    if (text.rfind("-f ", 0) == 0) cmd += " -f " + ShellQuote(std::string(ZELTRA_BENCH_TEXTS) + "/" + text.substr(3));
    else cmd += " " + ShellQuote(text);
    cmd += " >" + (standardOutput ? ShellQuote(wav) : std::string("/dev/null")) + " 2>" + ShellQuote(folder.path() + "/err.txt");
    const int status = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << Slurp(folder.path() + "/err.txt");
    return Slurp(wav);
  }

  const std::string root = ZELTRA_TEST_DATA_ROOT;
  testing_support::TempFolder folder;
};

TEST_F(GoldenAudio, EveryRowWritesTheSameBytes) {
  std::string table;
  bool same = true;
  for (const Golden& g : kGolden) {
    const std::string bytes = Wave(g);
    char line[64];
    std::snprintf(line, sizeof line, "%llu, 0x%016llxull", static_cast<unsigned long long>(bytes.size()),
                  static_cast<unsigned long long>(Fnv(bytes)));
    std::string escaped;
    for (const char* c = g.text; *c; ++c) escaped += (*c == '\\' || *c == '"') ? std::string("\\") + *c : std::string(1, *c);
    table += "    {\"" + escaped + "\", " + std::to_string(g.voice) + ", " + line + "},\n";
    if (bytes.size() != g.size || Fnv(bytes) != g.hash) {
      same = false;
      ADD_FAILURE() << "\"" << g.text << "\" voice " << g.voice << ": " << line;
    }
  }
  if (!same) std::printf("The WAVs written now:\n%s", table.c_str());
}

TEST_F(GoldenAudio, StandardOutputGetsTheSameWav) {
  for (const Golden& g : {kGolden[3], kGolden[9]}) {
    const std::string bytes = Wave(g, true);
    EXPECT_EQ(bytes.size(), g.size) << g.text;
    EXPECT_EQ(Fnv(bytes), g.hash) << g.text;
    EXPECT_NE(Slurp(folder.path() + "/err.txt").find("phonemes "), std::string::npos) << "the trace goes to standard error";
  }
  // The system's voices write their own file by name: refused, with nothing
  // on standard output and no file named "-".
  const std::string cmd = "cd " + ShellQuote(folder.path()) + " && ZELTRA_ROOT=" + ShellQuote(root) + " ZELTRA_WINDIR=" +
                          ShellQuote(root + "/windows") + " " + ZELTRA_SAY + " --engine sapi5 -w - casa >out.wav 2>err.txt";
  const int status = std::system(cmd.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2);
  EXPECT_EQ(Slurp(folder.path() + "/out.wav"), "");
  EXPECT_NE(Slurp(folder.path() + "/err.txt").find("-w -"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() + "/-"));
}

}  // namespace

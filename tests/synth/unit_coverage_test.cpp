// Needs the built data root: every word of the table speaks from units the
// shipped database holds, with no noise and no silent drop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "host/cp1252.h"
#include "host/host.h"
#include "host/paths.h"
#include "support/shipped_data.h"
#include "synth/sound_block.h"
#include "synth/synthesizer.h"
#include "synth/translator.h"

namespace {

// Speaks each word of words.tsv through the translator and the synthesizer, throws the sound
// blocks away, and collects the trace lines that end in " noise" or " silent". Trace fills gBad
// while the words are spoken, and the test reports what it holds after SynthShutdown. As gBad is a
// set, a line that many words cause is reported once.
std::set<std::string> gBad;

void Trace(std::string_view line) {
  if (line.ends_with(" noise") || line.ends_with(" silent")) gBad.insert(std::string(line));
}

void Discard(const std::uint8_t*, std::uint32_t) {}

TEST(UnitCoverageTest, TheWordTableAsksOnlyForUnitsTheDatabaseHolds) {
  const std::string root = ZELTRA_TEST_DATA_ROOT;
  ZELTRA_REQUIRE_BUILT_DATA(root + "/kopavi/som/difones/DIFONES.IND");
  host::InitHostForTests();
  ::setenv("ZELTRA_ROOT", root.c_str(), 1);
  ::setenv("ZELTRA_WINDIR", (root + "/no-windows-folder").c_str(), 1);
  host::ResetPathCache();
  std::filesystem::create_directories(root + "/kopavi/som/letras");
  synth::SetSynthDatabaseName("DIFONES");
  synth::SetBlockPlayer(&Discard);
  synth::SetSynthTrace(&Trace);
  ASSERT_EQ(synth::SynthStartup().code, 0);
  std::ifstream table(std::string(ZELTRA_SOURCE_DIR) + "/tests/synth/words.tsv");
  std::string line;
  while (std::getline(table, line)) {
    // The table is UTF-8 and the translator takes CP1252. On a line without a tab, find gives npos
    // and the whole line is the word.
    const std::string word = host::Utf8ToCp1252(line.substr(0, line.find('\t')));
    synth::SynthSpeak(synth::TranslateToPhonemes(word), false);
  }
  synth::SynthShutdown();
  for (const auto& bad : gBad) ADD_FAILURE() << bad;
}

}  // namespace

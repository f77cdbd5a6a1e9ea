// The engine's settings through the speech core's ConfigFile lookup.
#include "mbrola_engine/engine_config.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "fixture.h"
#include "host/paths.h"

namespace mbrola {
namespace {

// Reads the settings from a real ZELTRA.INI in a temporary folder: the @ in DIR becomes
// PGMZELTRA's folder, and the database falls back to br4 without a key.
TEST(EngineConfig, ReadsZavoroduAndServfalaFromZeltraIni) {
  testing::DataFolder windows;
  windows.Write("ZELTRA.INI",
                "[ZELTRA]\nPGMZELTRA=c:\\kopavi\n[ZAVORODU]\nDIR=@\\zavorodu\n"
                "[SERVFALA]\nVELOCIDADE=2\nTOM=1\n");
  ::setenv("ZELTRA_WINDIR", windows.PathOf("").c_str(), 1);
  // The folder in ZELTRA_WINDIR has just changed, so paths remembered from before must go.
  host::ResetPathCache();
  const EngineSettings s = ReadEngineSettingsFromConfig();
  EXPECT_EQ(s.ruleFile, "c:\\kopavi\\zavorodu\\portug.nrl");
  EXPECT_EQ(s.database, "br4");
  EXPECT_EQ(s.speed, 2);
  EXPECT_EQ(s.pitch, 1);
}

}  // namespace
}  // namespace mbrola

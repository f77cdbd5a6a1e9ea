// The user's own ZELTRA.INI (~/.config/zeltra): an empty or partial file
// takes every key it lacks from the shipped one, and values that would
// keep the program silent for hours are held to their limits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "run_program.h"

namespace {

using reliability::Installation;

// Seconds of sound in a WAV file zeltra-say wrote (8-bit mono 11025 Hz).
double Seconds(const std::string& wav) {
  return wav.size() <= 44 ? 0.0 : static_cast<double>(wav.size() - 44) / 11025.0;
}

class UserConfig : public ::testing::Test {
 protected:
  void User(const std::string& ini) {
    std::filesystem::create_directories(inst.Root() + "/config/zeltra");
    reliability::WriteAll(inst.Root() + "/config/zeltra/ZELTRA.INI", ini);
  }
  // Seconds of what zeltra-say says for the text with the user's file.
  double Say(const std::string& text) {
    const auto r = inst.Start("zeltra-say", "-w out.wav '" + text + "'", 60);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return Seconds(reliability::ReadAll(inst.Run("out.wav")));
  }
  Installation inst;
};

TEST_F(UserConfig, AnEmptyFileSpeaksWithTheShippedSettings) {
  const double shipped = Say("Bom dia. Tudo bem");
  ASSERT_GT(shipped, 0.5);
  User("");
  EXPECT_DOUBLE_EQ(Say("Bom dia. Tudo bem"), shipped);
  User("; só um comentário\r\n[TRADUTOR]\r\n");
  EXPECT_DOUBLE_EQ(Say("Bom dia. Tudo bem"), shipped);
}

TEST_F(UserConfig, TheEditorStartsAndSavesWithAnEmptyFile) {
  User("");
  reliability::WriteAll(inst.Run("keys"), "novo<F2><Esc>s");
  const auto r = inst.Start("quiled", "--headless --keys keys texto.txt", 60);
  EXPECT_EQ(r.exitCode, 0) << r.output;
  EXPECT_EQ(r.output.find("Erro"), std::string::npos) << r.output;
  EXPECT_EQ(reliability::ReadAll(inst.Run("texto.txt")).substr(0, 4), "novo");
}

TEST_F(UserConfig, AKeyOfItsOwnWinsAndTheRestComesFromTheShippedFile) {
  const double shipped = Say("Bom dia. Tudo bem");
  // Only the full stop's pause of the shipped voice 3, two seconds longer.
  User("[SINTETIZADOR]\r\nPAUSAPONTO3=2500\r\n");
  const double longer = Say("Bom dia. Tudo bem");
  EXPECT_GT(longer, shipped + 1.5);
  EXPECT_LT(longer, shipped + 2.5);
}

TEST_F(UserConfig, PausesAndTheWordGapAreHeldToTheirLimits) {
  // 2^31 - 1 ms is some 24 days of pause, as many samples 54 hours of gap.
  User("[SINTETIZADOR]\r\nPAUSAPONTO3=2147483647\r\nPAUSAVIRG3=2147483647\r\n"
       "PAUSADOISPONTOS3=2147483647\r\nINTERPAL3=2147483647\r\n");
  const double held = Say("Um, dois: três. Quatro cinco seis");
  // Three pauses of five seconds and five gaps of one second at most.
  EXPECT_GT(held, 15.0);
  EXPECT_LT(held, 15.0 + 5.0 + 5.0);
}

}  // namespace

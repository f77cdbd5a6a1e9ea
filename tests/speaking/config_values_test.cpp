// Whole numbers and switches from the ConfigFile, odd values included, and
// a voice's settings read from them.
#include "speech_core/config_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../numbers/recordings_fixture.h"
#include "audio/wave_player.h"
#include "speaking/text_speaking.h"
#include "speaking/voice_parameters.h"
#include "synth/synthesizer.h"

namespace {

TEST(ParseWholeNumber, OnlyASignedRunOfDigitsIsANumber) {
  // A number is one optional sign and then digits up to the end of the text, so "12abc" and "1 2"
  // give nullopt, not the 12 or 1 they begin with. Both ends of the int range parse; one step past
  // either end is refused, neither wrapped nor clamped.
  const std::pair<std::string_view, std::optional<int>> cases[] = {
      {"0", 0}, {"7", 7}, {"+12", 12}, {"-3", -3}, {"007", 7},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt},
      {"12abc", std::nullopt}, {"abc", std::nullopt}, {"1 2", std::nullopt},
      {"1.5", std::nullopt}, {"0x10", std::nullopt}, {"--1", std::nullopt},
      {"2147483648", std::nullopt}, {"-2147483649", std::nullopt},
      {std::string_view("99999999999999999999999999999999999999"), std::nullopt},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(speech::ParseWholeNumber(text), value) << "'" << text << "'";
  EXPECT_EQ(speech::ParseWholeNumber(std::string(255, '9')), std::nullopt);
}

// The switch looks for a no, not for a yes: any first letter but N or n turns it on, so even "0"
// does.
TEST(IsYes, AnythingButEmptyOrN) {
  EXPECT_TRUE(speech::IsYes("S"));
  EXPECT_TRUE(speech::IsYes("sim"));
  EXPECT_TRUE(speech::IsYes("1"));
  EXPECT_TRUE(speech::IsYes("0"));  // only the first letter counts
  EXPECT_FALSE(speech::IsYes(""));
  EXPECT_FALSE(speech::IsYes("N"));
  EXPECT_FALSE(speech::IsYes("nao"));
}

// ReadVoiceParameters leaves its results in state that synth, audio and speech keep, so each test
// first settles the INI file, then calls it, then asks those three.
class VoiceParameters : public ::testing::Test {
 protected:
  testing_support::RecordingsFixture data;
};

TEST_F(VoiceParameters, ReadsTheKeysOfTheVoiceGiven) {
  // The digit ending each key is the voice number. Voice 3's entries are decoys: if they leaked
  // into voice 2, the full stop's pause would read 1 instead of 400.
  data.WriteIni(
      "[SINTETIZADOR]\n"
      "DIFONES2=PORTUGUES\nCORTAFALA2=Sim\nRAPIDINHO2=nao\n"
      "PAUSAPONTO2=400\nPAUSAVIRG2=90\nPAUSADOISPONTOS2=310\n"
      "DIFONES3=OUTRA\nPAUSAPONTO3=1\n");
  speech::ReadVoiceParameters(2);
  EXPECT_EQ(synth::SynthDatabaseName(), "PORTUGUE");  // the first 8 characters
  EXPECT_TRUE(audio::CompressMono());
  EXPECT_FALSE(audio::FastRate());
  EXPECT_EQ(speech::CurrentPauses().fullStop, 400);
  EXPECT_EQ(speech::CurrentPauses().comma, 90);
  EXPECT_EQ(speech::CurrentPauses().colon, 310);
}

TEST_F(VoiceParameters, PausesThatAreNotNumbersTakeTheirDefaultsAndLongOnesAreHeld) {
  // A number out of range is held to 0 or 5000, while text that is no int takes the default. So
  // 2147483647 gives 5000, but 240 sevens, too big for an int, give 250.
  struct Case {
    std::string value;
    int fullStop;  // what PAUSAPONTO1 reads as
  } const cases[] = {
      {"", 250},           {"300", 300},       {"300ms", 250},   {"-40", 0},
      {"5000", 5000},      {"5001", 5000},     {"2147483647", 5000},  // held to five seconds
      {"+60", 60},         {"1 0", 250},       {"abc", 250},     {std::string(240, '7'), 250},
      {"\"120\"", 120},  // quotes are the INI reader's
  };
  for (const Case& c : cases) {
    data.WriteIni("[SINTETIZADOR]\nDIFONES1=X\nPAUSAPONTO1=" + c.value + "\nPAUSAVIRG1=" +
                  c.value + "\n");
    speech::ReadVoiceParameters(1);
    EXPECT_EQ(speech::CurrentPauses().fullStop, c.fullStop) << "'" << c.value << "'";
    // Both keys get the same text but have different defaults, so 250 in the table marks a refused
    // value: "300ms" gives 250 and 150, "5001" gives 5000 for both. A row whose value really was
    // 250 would break this check.
    EXPECT_EQ(speech::CurrentPauses().comma, c.fullStop == 250 ? 150 : c.fullStop)
        << "'" << c.value << "'";
    EXPECT_EQ(speech::CurrentPauses().colon, 200);  // missing
  }
}

TEST_F(VoiceParameters, AMissingConfigFileGivesTheDefaults) {
  data.RemoveIni();
  speech::ReadVoiceParameters(3);
  EXPECT_EQ(synth::SynthDatabaseName(), "");
  EXPECT_FALSE(audio::CompressMono());
  EXPECT_FALSE(audio::FastRate());
  EXPECT_EQ(speech::CurrentPauses().fullStop, 250);
  EXPECT_EQ(speech::CurrentPauses().comma, 150);
  EXPECT_EQ(speech::CurrentPauses().colon, 200);
}

}  // namespace

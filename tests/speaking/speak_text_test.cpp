// The built-in route of SpeakText, piece by piece: zeros, numbers and
// spelled digit runs, hyphens, addresses, repeated symbols and their
// clicks, and the pauses of punctuation.
#include "speaking/text_speaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../numbers/recordings_fixture.h"
#include "host/clock.h"
#include "speech_core/speech_core.h"

namespace {

using Names = std::vector<std::string>;

class SpeakTextRoute : public ::testing::Test {
 protected:
  void SetUp() override {
    data.WriteIni(
        "[TRADUTOR]\nDIRLETRAS=c:\\letras\\\n"
        "[SINTETIZADOR]\nPAUSAPONTO3=400\nPAUSAVIRG3=150\nPAUSADOISPONTOS3=250\n");
    data.AddRecordings({"_zero", "_MENOS", "_um", "_dois", "_tres", "_quatro", "_cinco",
                        "_seis", "_e", "_vinte", "_quarent", "_cento", "_mil", "_quatroc",
                        "_cinquen"});
    for (int code = 1; code < 256; ++code) data.AddRecording("_" + std::to_string(code));
    speech::SetSoundFolders("");
    speech::ReadVoiceParameters(3);
  }

  // What SpeakText played, clicks shown as "click" and the rest of the
  // in-memory images left out.
  Names Spoken(std::string_view text) {
    data.ClearLog();
    speech::SpeakText(text);
    return data.Heard();
  }

  testing_support::RecordingsFixture data;
};

TEST_F(SpeakTextRoute, NumbersAndDigitRuns) {
  const std::pair<std::string_view, Names> cases[] = {
      {"0042", {"_zero", "_zero", "_quarent", "_e", "_dois"}},
      {"0", {"_zero"}},
      {"123456",  // six digits: a number
       {"_cento", "_e", "_vinte", "_e", "_tres", "_mil", "_quatroc", "_e", "_cinquen", "_e",
        "_seis"}},
      {"1234567", {"_49", "_50", "_51", "_52", "_53", "_54", "_55"}},  // seven: spelled
      {"12-34", {"_49", "_50", "_45", "_51", "_52"}},  // a hyphen inside: spelled
      {"-5", {"_MENOS", "_cinco"}},
      {"3.5", {"_tres", "_46", "_cinco"}},
      {"102030", {"_cento", "_e", "_dois", "_mil", "_e", "_trinta"}},
  };
  data.AddRecording("_trinta");
  for (const auto& [text, heard] : cases) EXPECT_EQ(Spoken(text), heard) << text;
}

TEST_F(SpeakTextRoute, SymbolsAndHyphens) {
  const std::pair<std::string_view, Names> cases[] = {
      {"guarda-chuva", {}},       // a hyphen between letters is not spoken
      {"a - b", {"_45"}},         // between blanks it is named
      {"a-1", {"_MENOS", "_um"}},
      {"a-.", {"_45", "_46"}},    // before anything else it is the character
      {"www.ufrj", {"_119", "_119", "_119", "_46"}},
      {"WwW.x", {"_87", "_119", "_87", "_46"}},
      {"www ufrj", {}},           // the group holds the blank: not spelled
      {"http://x", {"_58", "_47", "_47"}},
      {"@#", {"_64", "_35"}},
      {"a\tb", {}},
      {"\x01\x7f", {"_1", "_127"}},
      {"é", {}},                  // letters from 128 on go to the translator
  };
  for (const auto& [text, heard] : cases) EXPECT_EQ(Spoken(text), heard) << text;
}

TEST_F(SpeakTextRoute, RepeatedSymbolsClick) {
  const std::pair<std::string_view, Names> cases[] = {
      {"=====", {"_61", "_61", "_61", "_61", "click"}},
      {"-----", {"_45", "_45", "_45", "_45", "click", "_45"}},  // clicked and named
      {"1.2.3.4.5.6", {"_um", "_46", "_dois", "_46", "_tres", "_46", "_quatro", "_46",
                       "_cinco", "click", "_seis"}},
      {"==a==", {"_61", "_61", "_61", "_61"}},
      {"==+==", {"_61", "_61", "_43", "_61", "_61"}},
  };
  for (const auto& [text, heard] : cases) EXPECT_EQ(Spoken(text), heard) << text;
}

TEST_F(SpeakTextRoute, PunctuationPausesHaveTheirConfiguredLengths) {
  const std::pair<std::string_view, unsigned> cases[] = {
      {"fim. outro", 400}, {"fim.outro", 0},   {"3.5", 0},        {"um, dois", 150},
      {"um,dois", 0},      {"a - b", 150},     {"a: b", 250},     {"(a)", 500},
      {"a;b", 250},        {"fim.", 400},      {"x", 0},
  };
  for (const auto& [text, ms] : cases) {
    const auto before = host::TickMs();
    speech::SpeakText(text);
    EXPECT_EQ(host::TickMs() - before, ms) << text;
  }
}

}  // namespace

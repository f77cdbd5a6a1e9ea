// The date and the time of day: the recordings played, in order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "numbers/date_time_speech.h"
#include "recordings_fixture.h"
#include "speech_core/speech_core.h"

namespace {

using Names = std::vector<std::string>;

// Checks the spoken date and time by comparing the recordings logged as read with the names
// expected, in order. The data member builds a fresh root and log before SetUp adds the recordings
// the cases need. Each test then calls the numbers functions and reads the log back through
// Heard(). Two tests pass their values in; the last takes them from the fixed clock.
class DateTimeSpeech : public ::testing::Test {
 protected:
  // The clock is fixed before anything reads it.
  static void SetUpTestSuite() { ::setenv("ZELTRA_CLOCK", "2026-03-01 21:30:05", 1); }
  void SetUp() override {
    // A number word without a recording is skipped and leaves no log entry, so a new case needs
    // its words listed here.
    data.AddRecordings({"_um", "_uma", "_dois", "_duas", "_tres", "_cinco", "_seis", "_doze",
                        "_quinze", "_vinte", "_trinta", "_noventa", "_nove", "_zero", "_e",
                        "_mil", "_cem", "_primeir", "_de", "_hora", "_horas", "_minuto",
                        "_minutos", "_Domingo", "_Sabado", "_Sexta", "_Quinta", "_Marco",
                        "_Janeiro", "_Dezembr", "_Feverei"});
    speech::SetSoundFolders("");
  }
  testing_support::RecordingsFixture data;
};

// 1999 is said by its last two digits alone, while the years from 2000 on begin with dois mil.
// With month 13 both _de entries remain, side by side.
TEST_F(DateTimeSpeech, Dates) {
  struct Case {
    int day, month, year;
    Names heard;
  } const cases[] = {
      {1, 3, 2026, {"_Domingo", "_primeir", "_de", "_Marco", "_de", "_dois", "_mil", "_e",
                    "_vinte", "_e", "_seis"}},
      {15, 1, 2000, {"_Sabado", "_quinze", "_de", "_Janeiro", "_de", "_dois", "_mil"}},
      {31, 12, 1999, {"_Sexta", "_trinta", "_e", "_um", "_de", "_Dezembr", "_de", "_noventa",
                      "_e", "_nove"}},
      {5, 2, 2009, {"_Quinta", "_cinco", "_de", "_Feverei", "_de", "_dois", "_mil", "_e",
                    "_nove"}},
      // From 2100 on the short form would say "dois mil e"; the year is said whole.
      {1, 1, 2100, {"_Sexta", "_primeir", "_de", "_Janeiro", "_de", "_dois", "_mil", "_e",
                    "_cem"}},
      // A date that does not exist has no weekday; an unknown month no name.
      {30, 2, 2026, {"_trinta", "_de", "_Feverei", "_de", "_dois", "_mil", "_e", "_vinte",
                     "_e", "_seis"}},
      {2, 13, 2026, {"_dois", "_de", "_de", "_dois", "_mil", "_e", "_vinte", "_e", "_seis"}},
  };
  for (const Case& c : cases) {
    // Without this, Heard() would also return the names of earlier cases.
    data.ClearLog();
    numbers::SpeakDateOf(c.day, c.month, c.year);
    EXPECT_EQ(data.Heard(), c.heard) << c.day << "/" << c.month << "/" << c.year;
  }
}

// Hours are feminine and minutes masculine: 1:01 is _uma _hora _um _minuto. Hour zero is singular,
// and zero minutes are not said.
TEST_F(DateTimeSpeech, Times) {
  struct Case {
    int hour, minute;
    Names heard;
  } const cases[] = {
      {0, 0, {"_zero", "_hora"}},
      {1, 1, {"_uma", "_hora", "_um", "_minuto"}},
      {2, 0, {"_duas", "_horas"}},
      {21, 30, {"_vinte", "_e", "_uma", "_horas", "_trinta", "_minutos"}},
      {12, 22, {"_doze", "_horas", "_vinte", "_e", "_dois", "_minutos"}},
  };
  for (const Case& c : cases) {
    data.ClearLog();
    numbers::SpeakTimeOf(c.hour, c.minute);
    EXPECT_EQ(data.Heard(), c.heard) << c.hour << ":" << c.minute;
  }
}

// The log is not cleared between the two calls, so the date's eleven names come first and the
// time's six follow. The clock's seconds are not spoken.
TEST_F(DateTimeSpeech, TodayFromTheClock) {
  numbers::SpeakDate();
  numbers::SpeakTime();
  EXPECT_EQ(data.Heard(), (Names{"_Domingo", "_primeir", "_de", "_Marco", "_de", "_dois",
                                 "_mil", "_e", "_vinte", "_e", "_seis", "_vinte", "_e", "_uma",
                                 "_horas", "_trinta", "_minutos"}));
}

}  // namespace

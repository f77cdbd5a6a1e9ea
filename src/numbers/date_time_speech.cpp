// Today's date and the time of day, spoken from recordings: weekday and
// month names, the small words of the phrase, and the number words.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "numbers/date_time_speech.h"
#include "numbers/number_speech.h"
#include "speech_core/speech_core.h"

namespace numbers {
namespace {

constexpr std::array<std::string_view, 7> kWeekdays = {
    "Domingo", "Segunda", "Terca", "Quarta", "Quinta", "Sexta", "Sabado"};
constexpr std::array<std::string_view, 12> kMonths = {
    "Janeiro", "Fevereiro", "Marco", "Abril", "Maio", "Junho",
    "Julho", "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro"};

void SpeakNumber(int n, std::uint8_t feminine) { SpeakNumberWords(NumberToWords(n), feminine); }

// "dois mil e vinte e seis" for 2026. The century is said only as dois mil,
// and a year before 2000 by its last two digits ("noventa e nove"). A year
// from 2100 on, or a round century before 2000, has no such short form and
// is said whole.
void SpeakYear(int year) {
  if (year >= 2100 || (year < 2000 && year % 100 == 0)) {
    SpeakNumber(year, 0);
    return;
  }
  if (year >= 2000) SpeakNumber(2000, 0);
  if (year > 2000) speech::PlayPrompt("_e");
  if (year % 100 != 0) SpeakNumber(year % 100, 0);
}

}  // namespace

void SpeakDate() {
  const console::Date d = console::ReadDate();
  SpeakDateOf(d.day, d.month, d.year);
}

void SpeakTime() {
  const console::Time t = console::ReadTime();
  SpeakTimeOf(t.hour, t.minute);
}

// "Domingo, primeiro de Março de dois mil e vinte e seis". A date that does
// not exist has no weekday, and a month outside 1..12 no name: those
// recordings are left out and the rest is said.
void SpeakDateOf(std::uint16_t day, std::uint16_t month, std::uint16_t year) {
  const int weekday = WeekdayOf(day, month, year);
  if (weekday >= 0) speech::PlayPrompt("_" + std::string(kWeekdays[weekday]));
  if (day == 1) speech::PlayPrompt("_primeir");
  else SpeakNumber(day, 0);
  speech::PlayPrompt("_de");
  if (month >= 1 && month <= 12) speech::PlayPrompt("_" + std::string(kMonths[month - 1].substr(0, 7)));
  speech::PlayPrompt("_de");
  SpeakYear(year);
}

// "vinte e uma horas trinta minutos": hours are feminine, minutes masculine.
void SpeakTimeOf(std::uint16_t hour, std::uint16_t minute) {
  SpeakNumber(hour, 1);
  speech::PlayPrompt(hour == 0 || hour == 1 ? "_hora" : "_horas");
  if (minute == 0) return;
  SpeakNumber(minute, 0);
  speech::PlayPrompt(minute == 1 ? "_minuto" : "_minutos");
}

}  // namespace numbers

// The weekday of a date of the proleptic Gregorian calendar.
#include <cstdint>

#include "numbers/date_time_speech.h"

namespace numbers {
namespace {

bool IsLeapYear(std::int64_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int month, std::int64_t year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

// Years are astronomical (year 0 is 1 BC), so every int year is a date.
// A month outside 1..12 or a day the month does not have answers -1.
int WeekdayOf(int day, int month, int year) {
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(month, year)) return -1;
  // Count from March so that the leap day ends the counted year.
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t m = month <= 2 ? month + 9 : month - 3;  // March = 0
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yearOfEra = y - era * 400;                                    // 0..399
  const std::int64_t dayOfYear = (153 * m + 2) / 5 + day - 1;                      // 0..365
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // Day 0 of era 0 is Wednesday 1 March of year 0; an era is a whole number
  // of weeks (146097 days), so the era itself drops out.
  return static_cast<int>((dayOfEra + 3) % 7);
}

}  // namespace numbers

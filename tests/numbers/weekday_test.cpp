// The weekday of a Gregorian date, across leap rules, centuries and the
// dates that do not exist.
#include <gtest/gtest.h>

#include "numbers/date_time_speech.h"

namespace {

struct Case {
  int day, month, year, weekday;  // 0 = Sunday
};

TEST(WeekdayOf, KnownDates) {
  const Case cases[] = {
      {1, 3, 2026, 0},   {15, 1, 2000, 6},  {1, 1, 1970, 4},  {1, 1, 2000, 6},
      {29, 2, 2000, 2},  {28, 2, 1900, 3},  {1, 3, 1900, 4},  {29, 2, 2024, 4},
      {31, 12, 1999, 5}, {18, 12, 2026, 5}, {15, 10, 1582, 5},  // the first Gregorian day
      {1, 1, 1, 1},      {31, 12, 9999, 5}, {1, 1, 0, 6},     {1, 3, -1, 1},
      {1, 1, 65535, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numbers::WeekdayOf(c.day, c.month, c.year), c.weekday)
        << c.day << "/" << c.month << "/" << c.year;
}

TEST(WeekdayOf, ConsecutiveDaysFollowEachOther) {
  // Walking day by day across four centuries (one full cycle) never skips.
  int expected = numbers::WeekdayOf(1, 1, 1900);
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int year = 1900; year < 2300; ++year)
    for (int month = 1; month <= 12; ++month) {
      const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
      const int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
      for (int day = 1; day <= days; ++day) {
        ASSERT_EQ(numbers::WeekdayOf(day, month, year), expected)
            << day << "/" << month << "/" << year;
        expected = (expected + 1) % 7;
      }
    }
}

TEST(WeekdayOf, InvalidDatesAnswerMinusOne) {
  const Case cases[] = {
      {0, 1, 2026, -1},  {32, 1, 2026, -1}, {29, 2, 2026, -1}, {29, 2, 1900, -1},
      {31, 4, 2026, -1}, {1, 0, 2026, -1},  {1, 13, 2026, -1}, {-1, 5, 2026, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numbers::WeekdayOf(c.day, c.month, c.year), -1)
        << c.day << "/" << c.month << "/" << c.year;
}

}  // namespace

// Today's date and the time of day, spoken from recordings.
#pragma once

#include <cstdint>

namespace numbers {

void SpeakDate();
void SpeakTime();
void SpeakDateOf(std::uint16_t day, std::uint16_t month, std::uint16_t year);
void SpeakTimeOf(std::uint16_t hour, std::uint16_t minute);
int WeekdayOf(int day, int month, int year);  // 0 = Sunday .. 6 = Saturday

}  // namespace numbers

// The system clock as text, and Gregorian date texts "day.month.year".
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/civil_date.h"
#include "platform/clock.h"

namespace nimbo::base {

// The weekdays by their number 1 (Monday) .. 7 (Sunday); "??" for none (0).
inline constexpr std::array<std::string_view, 8> kWochentage = {"??", "Mo", "Di", "Mi",
                                                                "Do", "Fr", "Sa", "So"};

// "Mo 21.12.2026": weekday, day and month without leading zeros, the year in full; of now or of
// a moment read before.
std::string TodayText();
std::string TodayText(const platform::DateTime& now);
// "21.12.2026": day and month without leading zeros, the year in full; what SplitDate reads.
std::string DateText(const platform::CivilDate& date);

// "09:05:00".
std::string TimeText();

// Reads day "." month "." year, every part limited (day 31, month 12, year 9999; a year of 0..99
// lies in the 1900s). Parts that are no number, or negative, count as 0.
platform::CivilDate SplitDate(std::string_view s);

// True when s names a real Gregorian day.
bool IsDate(std::string_view s);

}  // namespace nimbo::base

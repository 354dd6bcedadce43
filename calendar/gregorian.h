// The real (Gregorian) calendar: leap years, months, weekdays and the phase of the real moon.
#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "platform/civil_date.h"

namespace nimbo::calendar {

// The real calendar's rules under the names and in the argument order of the calendar's
// algorithms, over the civil-date module; inline, as every conversion of a day asks for them.
inline bool IstSchaltjahr(int y) { return platform::IsLeapYear(y); }

// Days of month m (0 counts as 1, above 12 as 12); February has 29 only with with_leap in a
// leap year.
inline int MonatsLaenge(int m, int y, bool with_leap) {
  m = std::clamp(m, 1, 12);
  return with_leap ? platform::MonthLength(y, m)
                   : platform::kMonthDays[static_cast<std::size_t>(m - 1)];
}

// Days of the year before month m (limited the same way).
inline int TageVorMonat(int m, int y, bool with_leap) {
  m = std::clamp(m, 1, 12);
  return with_leap ? platform::DaysBeforeMonth(y, m)
                   : platform::kDaysBeforeMonth[static_cast<std::size_t>(m - 1)];
}

// 1 (Monday) .. 7 (Sunday) from 1600 on, 0 before; days beyond a month's end run on.
int GregWochentag(int d, int m, int y);
// "??", "Mo" .. "So".
std::string_view GregWochentagText(int weekday);

// 1 new moon, 2 waxing (first quarter), 3 full moon, 4 waning (last quarter) on the one or two
// days around each quarter; 0 (or 5) on the others and outside 1700..2199.
int ErdMondphase(int d, int m, int y);
// The phase is one of the days counted through the year from the year's epact: day d of month m
// has the phase of the count MoonCountBase(m, y) + d; nothing in the years without a moon.
std::optional<int> MoonCountBase(int m, int y);
int MoonPhaseOfCount(int count);
// "N", "Z", "V", "A", else " ".
std::string_view ErdMondZeichen(int p);

}  // namespace nimbo::calendar

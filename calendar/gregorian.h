// The real (Gregorian) calendar: leap years, months, weekdays and the phase of the real moon.
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace nimbo::calendar {

// Inline, as the three below: every conversion of a day asks for them.
inline bool IstSchaltjahr(int y) { return y % 100 == 0 ? (y / 100) % 4 == 0 : y % 4 == 0; }

// Days of month m (0 counts as 1, above 12 as 12); February has 29 only with with_leap in a
// leap year.
inline int MonatsLaenge(int m, int y, bool with_leap) {
  static constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
  m = std::clamp(m, 1, 12);
  return m == 2 && with_leap && IstSchaltjahr(y) ? 29 : kMonthDays[m - 1];
}

// Days of the year before month m (limited the same way).
inline int TageVorMonat(int m, int y, bool with_leap) {
  static constexpr std::array<int, 12> kDaysBefore = {0,   31,  59,  90,  120, 151,
                                                      181, 212, 243, 273, 304, 334};
  m = std::clamp(m, 1, 12);
  return kDaysBefore[m - 1] + (with_leap && m > 2 && IstSchaltjahr(y) ? 1 : 0);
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

// The Gregorian calendar on whole days: the date type, leap years, months, the count of days
// and the weekday, for any year (also before the calendar was introduced).
#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>

namespace nimbo::platform {

// A Gregorian day; ordered as time runs. A date read from a text may hold parts out of range
// until it is checked with IsCivilDate; the functions below want a real one.
struct CivilDate {
  int year = 0;
  int month = 0;  // 1 January .. 12 December
  int day = 0;    // 1 .. MonthLength(year, month)
  friend constexpr auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

// Every fourth year, of the full centuries only every fourth.
constexpr bool IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The months of a common year, and the days of such a year before each.
inline constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
inline constexpr std::array<int, 12> kDaysBeforeMonth = [] {
  std::array<int, 12> before{};
  for (std::size_t m = 1; m < before.size(); ++m) before[m] = before[m - 1] + kMonthDays[m - 1];
  return before;
}();

// Days of month 1..12.
constexpr int MonthLength(int year, int month) {
  return month == 2 && IsLeapYear(year) ? 29 : kMonthDays[static_cast<std::size_t>(month - 1)];
}

// Days of the year before month 1..12: 0 .. 335.
constexpr int DaysBeforeMonth(int year, int month) {
  return kDaysBeforeMonth[static_cast<std::size_t>(month - 1)] +
         (month > 2 && IsLeapYear(year) ? 1 : 0);
}

// 1 (1 January) .. 365, or 366 on 31 December of a leap year.
constexpr int DayOfYear(const CivilDate& date) {
  return DaysBeforeMonth(date.year, date.month) + date.day;
}

// A year from 1 on, a month 1..12 and a day in that month.
constexpr bool IsCivilDate(const CivilDate& date) {
  return date.year >= 1 && date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= MonthLength(date.year, date.month);
}

// The day after a real date.
constexpr CivilDate NextDay(CivilDate date) {
  if (++date.day > MonthLength(date.year, date.month)) {
    date.day = 1;
    if (++date.month > 12) {
      date.month = 1;
      ++date.year;
    }
  }
  return date;
}

// The count of days runs in eras of 400 years: the calendar repeats after each, 400 × 365 + 97
// leap days. An era begins on 1 March, so that the leap day is the last day of its year and the
// months before it have the same lengths in every year.
inline constexpr std::int64_t kDaysPerEra = 146097;
// 1 March of the year 0 lies 719468 days before 1 January 1970, where the count begins.
inline constexpr std::int64_t kDaysFromEraToEpoch = 719468;

// Days since 1 January 1970, negative before it.
constexpr std::int64_t DaysFromCivil(const CivilDate& date) {
  // The year that begins on 1 March: January and February count to the year before.
  const std::int64_t y = std::int64_t{date.year} - (date.month <= 2 ? 1 : 0);
  // The era, rounded down also before the year 0.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  // The year of the era: 0 .. 399.
  const std::int64_t year_of_era = y - era * 400;
  // The month from March: 0 (March) .. 11 (February).
  const int month_from_march = date.month > 2 ? date.month - 3 : date.month + 9;
  // The day of the year from 1 March: 0 .. 365. Five months from March hold 153 days (31, 30,
  // 31, 30, 31), and (153 × m + 2) / 5 are the days before month m.
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
  // The day of the era: 0 .. 146096, a leap day every fourth year but not in the 100th.
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * kDaysPerEra + day_of_era - kDaysFromEraToEpoch;
}

// The date of a count of days since 1 January 1970.
constexpr CivilDate CivilFromDays(std::int64_t days) {
  // Days since 1 March of the year 0.
  const std::int64_t z = days + kDaysFromEraToEpoch;
  // The era, rounded down also before it.
  const std::int64_t era = (z >= 0 ? z : z - (kDaysPerEra - 1)) / kDaysPerEra;
  // The day of the era: 0 .. 146096.
  const std::int64_t day_of_era = z - era * kDaysPerEra;
  // The year of the era: 0 .. 399. Without the leap days (one each 1460 days of four years, none
  // each 36524 of a century, the era's last day) every year has 365 days.
  const std::int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / (kDaysPerEra - 1)) / 365;
  // The day of the year from 1 March: 0 .. 365.
  const std::int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // The month from March: 0 .. 11, back from the days before it.
  const std::int64_t month_from_march = (5 * day_of_year + 2) / 153;
  // The day of the month: 1 .. 31.
  const int day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  // The month: 1 .. 12, January and February in the year after the one that began in March.
  const int month =
      static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  return {static_cast<int>(era * 400 + year_of_era + (month <= 2 ? 1 : 0)), month, day};
}

// Weekdays count 1 (Monday) .. 7 (Sunday), as ISO 8601 and the calendar's lines do. The weekday
// of a count of days: 1 January 1970 was a Thursday (4).
constexpr int WeekdayOfDays(std::int64_t days) {
  return static_cast<int>(((days + 3) % 7 + 7) % 7) + 1;
}

constexpr int Weekday(const CivilDate& date) { return WeekdayOfDays(DaysFromCivil(date)); }

}  // namespace nimbo::platform

// The Gregorian arithmetic of the clock, the date texts and the calendar as each had it, kept here
// while they move onto the one civil-date module: every day gives the same answers through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "calendar/gregorian.h"
#include "platform/civil_date.h"

namespace nimbo::calendar {
namespace {

namespace was {

// The clock's.
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  // The year is counted from March, so that the leap day falls at its end; January and February
  // belong to the year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years need the 399 to round down: -1 belongs to
  // era -1.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Five months from March on have 153 days together; the 1st of April gives (153 + 2) / 5 = 31.
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era of 400 years has 146097 days. The last number makes 1.1.1970 day 0, and 1.1.2000 comes
  // out as 10957.
  return era * 146097 + doe - 719468;
}
int ClockMonthLength(int year, int month) {
  // The month is used as an index unchecked, so callers must keep it within 1 to 12.
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}
int DosWeekday(int year, int month, int day) {
  const std::int64_t days = DaysFromCivil(year, month, day);
  // Day 0 was a Thursday, hence the 4 for a week with Sunday as 0. The second remainder keeps days
  // before 1970 from going negative.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

// The date texts'.
bool IsGregorianLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
int GregorianMonthLength(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // A month out of range gives 0 here, whereas MonatsLaenge below clamps it to the nearest one.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsGregorianLeapYear(year) ? 29 : kDays[month - 1];
}

// The calendar's.
bool IstSchaltjahr(int y) { return y % 100 == 0 ? (y / 100) % 4 == 0 : y % 4 == 0; }
int MonatsLaenge(int m, int y, bool with_leap) {
  static constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30,
                                                     31, 31, 30, 31, 30, 31};
  m = std::clamp(m, 1, 12);
  return m == 2 && with_leap && IstSchaltjahr(y) ? 29 : kMonthDays[m - 1];
}
int TageVorMonat(int m, int y, bool with_leap) {
  static constexpr std::array<int, 12> kDaysBefore = {0,   31,  59,  90,  120, 151,
                                                      181, 212, 243, 273, 304, 334};
  m = std::clamp(m, 1, 12);
  // The leap day counts only from March on, as February's own start does not move.
  return kDaysBefore[m - 1] + (with_leap && m > 2 && IstSchaltjahr(y) ? 1 : 0);
}
int GregWochentag(int d, int m, int y) {
  if (y < 1600) return 0;
  // Adding 6 turns Sunday = 0 into Monday = 0. Only the month's 1st is looked up and d is added
  // afterwards, so day 0 of January 1996, whose 1st is a Monday, gives 7, Sunday.
  const int first = (DosWeekday(y, std::clamp(m, 1, 12), 1) + 6) % 7;
  return ((first + d - 1) % 7 + 7) % 7 + 1;
}

}  // namespace was

std::string Text(int d, int m, int y) {
  return std::to_string(d) + "." + std::to_string(m) + "." + std::to_string(y);
}

TEST(GregorianEquivalence, EveryDayFrom1600To9999) {
  for (int y = 1600; y <= 9999; ++y) {
    const bool leap = was::IstSchaltjahr(y);
    ASSERT_EQ(was::IsGregorianLeapYear(y), leap) << y;
    ASSERT_EQ(platform::IsLeapYear(y), leap) << y;
    ASSERT_EQ(IstSchaltjahr(y), leap) << y;
    // Months outside 1 to 12 must be clamped just as the kept copies do it.
    for (int m = -2; m <= 15; ++m) {
      for (const bool with_leap : {false, true}) {
        ASSERT_EQ(MonatsLaenge(m, y, with_leap), was::MonatsLaenge(m, y, with_leap))
            << m << "/" << y;
        ASSERT_EQ(TageVorMonat(m, y, with_leap), was::TageVorMonat(m, y, with_leap))
            << m << "/" << y;
      }
      // Days before the 1st and beyond the month's end run on.
      for (int d = -40; d <= 70; ++d) {
        ASSERT_EQ(GregWochentag(d, m, y), was::GregWochentag(d, m, y)) << Text(d, m, y);
      }
    }
    // The clock's table and the civil-date module are asked about real dates only.
    for (int m = 1; m <= 12; ++m) {
      const int length = was::MonatsLaenge(m, y, true);
      ASSERT_EQ(was::ClockMonthLength(y, m), length) << m << "/" << y;
      ASSERT_EQ(was::GregorianMonthLength(y, m), length) << m << "/" << y;
      ASSERT_EQ(platform::MonthLength(y, m), length) << m << "/" << y;
      for (int d = 1; d <= length; ++d) {
        const int weekday = was::GregWochentag(d, m, y);
        // The clock's Sunday = 0 becomes 7 and Monday 1, to match the calendar's count.
        ASSERT_EQ((was::DosWeekday(y, m, d) + 6) % 7 + 1, weekday) << Text(d, m, y);
        ASSERT_EQ(platform::Weekday({y, m, d}), weekday) << Text(d, m, y);
        ASSERT_EQ(platform::DayOfYear({y, m, d}), was::TageVorMonat(m, y, true) + d)
            << Text(d, m, y);
      }
    }
  }
}

// Before 1600 the calendar gives no weekday.
TEST(GregorianEquivalence, NoWeekdayBefore1600) {
  for (int y = 1; y < 1600; ++y) {
    for (int m = 1; m <= 12; ++m) {
      ASSERT_EQ(GregWochentag(1, m, y), 0) << m << "/" << y;
    }
  }
}

}  // namespace
}  // namespace nimbo::calendar

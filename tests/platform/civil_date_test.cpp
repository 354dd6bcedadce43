#include "platform/civil_date.h"

#include <gtest/gtest.h>

#include <string>

namespace nimbo::platform {
namespace {

std::string Text(const CivilDate& d) {
  return std::to_string(d.day) + "." + std::to_string(d.month) + "." + std::to_string(d.year);
}

TEST(CivilDate, KnownDays) {
  struct Case {
    CivilDate date;
    std::int64_t days;  // since 1.1.1970
    int weekday;
    int day_of_year;
  };
  const Case cases[] = {
      {{1970, 1, 1}, 0, 4, 1},           {{1969, 12, 31}, -1, 3, 365},
      {{1, 1, 1}, -719162, 1, 1},        {{1600, 1, 1}, -135140, 6, 1},
      {{1900, 3, 1}, -25508, 4, 60},     {{1996, 7, 1}, 9678, 1, 183},
      {{2000, 2, 29}, 11016, 2, 60},     {{2024, 12, 31}, 20088, 2, 366},
      {{2026, 12, 21}, 20808, 1, 355},   {{2026, 12, 27}, 20814, 7, 361},
      {{9999, 12, 31}, 2932896, 5, 365},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DaysFromCivil(c.date), c.days) << Text(c.date);
    EXPECT_TRUE(CivilFromDays(c.days) == c.date) << Text(c.date);
    EXPECT_EQ(Weekday(c.date), c.weekday) << Text(c.date);
    EXPECT_EQ(DayOfYear(c.date), c.day_of_year) << Text(c.date);
  }
}

// Every day a date text can name, against a count kept apart: the months by their lengths, the
// leap years by their rule, the weekday and the day of the year running on.
TEST(CivilDate, EveryDayOfTheYears1To9999AgreesWithADayByDayCount) {
  constexpr int kLengths[] = {31, 0, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  CivilDate d{1, 1, 1};
  std::int64_t days = -719162;
  int weekday = 1;  // 1.1.1 was a Monday
  int day_of_year = 1;
  for (;;) {
    const bool leap = d.year % 400 == 0 || (d.year % 4 == 0 && d.year % 100 != 0);
    const int length = d.month == 2 ? (leap ? 29 : 28) : kLengths[d.month - 1];
    ASSERT_EQ(DaysFromCivil(d), days) << Text(d);
    ASSERT_TRUE(CivilFromDays(days) == d) << Text(d);
    ASSERT_EQ(Weekday(d), weekday) << Text(d);
    ASSERT_EQ(DayOfYear(d), day_of_year) << Text(d);
    ASSERT_EQ(MonthLength(d.year, d.month), length) << Text(d);
    ASSERT_EQ(IsLeapYear(d.year), leap) << Text(d);
    ASSERT_TRUE(IsCivilDate(d)) << Text(d);
    if (d == CivilDate{9999, 12, 31}) break;
    CivilDate next{d.year, d.month, d.day + 1};
    if (next.day > length) {
      ASSERT_FALSE(IsCivilDate(next)) << Text(next);
      next = {d.year, d.month + 1, 1};
      if (next.month > 12) next = {d.year + 1, 1, 1};
    }
    ASSERT_TRUE(NextDay(d) == next) << Text(d);
    ASSERT_TRUE(d < next) << Text(d);
    ++days;
    weekday = weekday % 7 + 1;
    day_of_year = next.year == d.year ? day_of_year + 1 : 1;
    d = next;
  }
}

// Far from the years of dates the count still goes there and back, before the year 0 too, and
// the weekday runs on: each step of 99991 days is 14284 weeks and 3 days.
TEST(CivilDate, FarDaysGoThereAndBack) {
  int weekday = WeekdayOfDays(-400'000'000);
  for (std::int64_t days = -400'000'000; days <= 400'000'000; days += 99'991) {
    const CivilDate d = CivilFromDays(days);
    ASSERT_EQ(DaysFromCivil(d), days) << Text(d);
    ASSERT_TRUE(d.month >= 1 && d.month <= 12 && d.day >= 1 &&
                d.day <= MonthLength(d.year, d.month))
        << Text(d);
    ASSERT_EQ(WeekdayOfDays(days), weekday) << Text(d);
    weekday = (weekday + 2) % 7 + 1;
  }
}

// Beyond the month's end the day-by-day count shows it; these are the parts outside any month.
TEST(CivilDate, RefusesPartsOutsideTheirRange) {
  for (const CivilDate& d :
       {CivilDate{2026, 13, 1}, CivilDate{2026, 0, 1}, CivilDate{2026, 1, 0}, CivilDate{0, 1, 1}}) {
    EXPECT_FALSE(IsCivilDate(d)) << Text(d);
  }
}

}  // namespace
}  // namespace nimbo::platform

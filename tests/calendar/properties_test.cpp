// Properties over every day of six centuries and the years of eleven hundred.
#include <gtest/gtest.h>

#include "calendar/calendar_lines.h"
#include "calendar/conversion.h"
#include "calendar/day_of_year.h"
#include "calendar/gregorian.h"
#include "tests/support/messages.h"

namespace nimbo::calendar {
namespace {

TEST(CalendarProperties, EveryDayHasItsLinesAndTheWeekdayRunsOn) {
  testing::RegisterScope scope;
  const Datumsform hal;
  int previous_weekday = 0;
  for (RealDay d{1600, 1, 1}; d.year <= 2199;) {
    const std::string day_text = KalenderTagText(d);
    const std::string line = KalenderZeileZwei(day_text, d, hal);
    ASSERT_EQ(line.substr(0, 11), day_text.substr(2)) << day_text;
    ASSERT_LE(line.size(), 80u) << day_text;
    const bool halves = VorJuli1996(d.month, d.year);
    // The morning part at column 17, the afternoon at 40, then the Novadi date.
    ASSERT_NE(line[16], ' ') << day_text;
    if (halves) {
      ASSERT_NE(line[39], ' ') << day_text;
    }
    ASSERT_NE(line[halves ? 62 : 39], ' ') << day_text;
    ASSERT_LE(KalenderZeileEins(d, true, hal).size(), 80u);
    const int weekday = GregWochentag(d.day, d.month, d.year);
    if (previous_weekday != 0) {
      ASSERT_EQ(weekday, previous_weekday % 7 + 1) << day_text;
    }
    previous_weekday = weekday;
    if (++d.day > MonatsLaenge(d.month, d.year, true)) {
      d.day = 1;
      if (++d.month > 12) {
        d.month = 1;
        ++d.year;
      }
    }
  }
}

TEST(CalendarProperties, TheAventurianWeekdayCyclesThroughTheYears) {
  int previous = 0;
  for (int h = -800; h <= 300; ++h) {
    if (h == 0) continue;  // there is no year 0
    for (int doy = 1; doy <= 360; ++doy) {
      const int w = AvWochentag(doy, h);
      ASSERT_GE(w, 1);
      ASSERT_LE(w, 7);
      // The five Nameless Days count: day 1 follows day 360 five weekdays later.
      if (previous != 0) {
        ASSERT_EQ(w, (previous + (doy == 1 ? 5 : 0)) % 7 + 1) << h << "/" << doy;
      }
      previous = w;
    }
    for (int doy = 361; doy <= 365; ++doy) ASSERT_EQ(AvWochentag(doy, h), 360 - doy);
  }
}

}  // namespace
}  // namespace nimbo::calendar

/*
 * Checks, by rendering each result as one string, that ParseMoment takes a date with an optional
 * time and refuses the rest, and that a fixed clock runs on with the ticks across a year's end.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace nimbo::platform {
namespace {

std::string Show(const std::optional<DateTime>& t) {
  if (!t) return "-";
  char text[40];
  std::snprintf(text, sizeof text, "%d.%d.%d %02d:%02d:%02d wd%d", t->date.day, t->date.month,
                t->date.year, t->hour, t->minute, t->second, Weekday(t->date));
  return text;
}

TEST(Clock, ReadsMomentsAndRefusesOthers) {
  struct Case {
    const char* text;
    const char* read;
  };
  const Case cases[] = {
      {"21.12.2026 09:05:07", "21.12.2026 09:05:07 wd1"},
      {"9.6.2026 10:00", "9.6.2026 10:00:00 wd2"},
      {"29.2.2000", "29.2.2000 00:00:00 wd2"},
      {"1.1.1600 23:59:59", "1.1.1600 23:59:59 wd6"},
      {"29.2.1900", "-"},
      {"31.4.2026", "-"},
      {"1.13.2026", "-"},
      {"1.1.2026 24:00", "-"},
      {"1.1.2026 10:60", "-"},
      {"1.1.2026 10", "-"},
      {"1.1.12026", "-"},
      {"1.1.2026x", "-"},
      {"", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Show(ParseMoment(c.text)), c.read) << c.text;
}

TEST(Clock, AFixedMomentRunsOnWithTheTicksOverMidnight) {
  AdvanceTicks(500);  // ticks before the clock was fixed do not count
  FixClock(ParseMoment("31.12.2026 23:59:59"));
  EXPECT_EQ(Now().second, 59);
  // A second has about 18.2 ticks, so 37 ticks are 2.03 seconds: 23:59:59 becomes 00:00:01 on the
  // next day, with 3 hundredths over.
  AdvanceTicks(37);  // about two seconds
  const DateTime after = Now();
  EXPECT_TRUE(after.date == (CivilDate{2027, 1, 1}));
  EXPECT_EQ(Weekday(after.date), 5);
  EXPECT_EQ(after.hour * 3600 + after.minute * 60 + after.second, 1);
  EXPECT_EQ(after.hundredths, 3);
  // The clock is shared by the process, so the test does not leave its moment fixed.
  FixClock(std::nullopt);
}

}  // namespace
}  // namespace nimbo::platform

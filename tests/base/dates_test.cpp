/*
 * Checks the date and time texts against a fixed clock, and how date texts are split and judged.
 * SplitDate brings parts into range instead of refusing them, and IsDate accepts what is a real
 * day after that.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

#include "platform/clock.h"

namespace nimbo::base {
namespace {

TEST(Dates, TodayAndTimeFromTheClock) {
  platform::FixClock(platform::ParseMoment("5.3.2026 09:07:03"));
  EXPECT_EQ(TodayText(), "Do 5.3.2026");
  EXPECT_EQ(TimeText(), "09:07:03");
  platform::AdvanceTicks(1093);  // a minute
  EXPECT_EQ(TimeText(), "09:08:03");
  // The fixed clock is shared, so it is released for later tests.
  platform::FixClock(std::nullopt);
}

TEST(Dates, SplitLimitsEveryPart) {
  struct Case {
    const char* text;
    int day, month, year;
  };
  // The day is limited to 31 whatever the month. A year of 96 becomes 1996, a missing one 1900,
  // and 12345 is cut to 1234.
  const Case cases[] = {
      {"1.1.1996", 1, 1, 1996},       {" 24.12.1996 ", 24, 12, 1996},
      {"1.1.96", 1, 1, 1996},         {"1.1.", 1, 1, 1900},
      {"32.1.1996", 31, 1, 1996},     {"1.13.1996", 1, 12, 1996},
      {"1.1.12345", 1, 1, 1234},      {"1.1.99999", 1, 1, 9999},
      {"x.y.z", 0, 0, 1900},          {"-5.-1.-3", 0, 0, 1900},
      {"1996", 0, 0, 1996},           {"", 0, 0, 1900},
      {"15.10.1996.7", 15, 10, 1996}, {"1.123456789.2000", 1, 0, 1234},
  };
  for (const Case& c : cases) {
    const platform::CivilDate d = SplitDate(c.text);
    EXPECT_EQ(d.day, c.day) << c.text;
    EXPECT_EQ(d.month, c.month) << c.text;
    EXPECT_EQ(d.year, c.year) << c.text;
  }
}

TEST(Dates, IsDateNamesRealGregorianDays) {
  for (const char* yes :
       {"29.2.1996", "29.2.2000", "1.1.96", "1.1.", "32.1.1996", "1.13.1996", "31.12.9999"}) {
    EXPECT_TRUE(IsDate(yes)) << yes;
  }
  // April has no 31st, 1900 was no leap year, and a zero is not raised to 1.
  for (const char* no : {"29.2.1900", "31.4.1996", "0.1.1996", "1.0.1996", "", "Mo 1.1.1996"}) {
    EXPECT_FALSE(IsDate(no)) << no;
  }
}

}  // namespace
}  // namespace nimbo::base

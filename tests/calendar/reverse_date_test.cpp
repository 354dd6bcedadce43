#include "calendar/reverse_date.h"

#include <gtest/gtest.h>

#include "base/dates.h"
#include "calendar/calendar_lines.h"

namespace nimbo::calendar {
namespace {

using Outcome = RealHalves::Outcome;

// Both directions agree: every real day and half is among the days its Aventurian day gives back,
// and every day given back has that Aventurian day. Every day of six centuries, then every 37th
// day to the end of the calendar, under each conversion.
TEST(ReverseDate, GivesBackEveryDayItsAventurianDayHas) {
  for (int n = 1; n <= 4; ++n) {
    const Conversion conversion = ConversionNumber(n);
    const ReverseDate reverse(conversion);
    const auto check = [&](const RealDay& d, bool morning) {
      const AvTag tag = AvTagOf(conversion, d, morning);
      const RealHalves found = reverse.Find(tag);
      bool among = false;
      for (const RealHalf& half : found.halves) {
        among = among || half == RealHalf{d, morning};
        if (!(AvTagOf(conversion, half.day, half.morning) == tag)) return false;
      }
      return found.outcome == Outcome::kFound && among;
    };
    for (RealDay d = kFirstRealDay; d <= kLastRealDay;) {
      ASSERT_TRUE(check(d, true)) << n << ": " << base::DateText(d);
      if (VorJuli1996(d.month, d.year)) {
        ASSERT_TRUE(check(d, false)) << n << ": " << base::DateText(d) << " afternoon";
      }
      const int step = d.year < 2200 ? 1 : 37;
      for (int i = 0; i < step; ++i) d = NextDay(d);
    }
  }
}

TEST(ReverseDate, NamesEveryDayOrWhyThereIsNone) {
  struct Case {
    int conversion;
    AvTag asked;
    Outcome outcome;
    std::vector<RealHalf> halves;
  };
  const Case cases[] = {
      // Two real days with one Aventurian date: the 31st as the 30th, the leap day as 1 March.
      {4, {30, 210}, Outcome::kFound, {{{2000, 1, 30}}, {{2000, 1, 31}}}},
      {2, {30, 263}, Outcome::kFound, {{{2000, 2, 29}}, {{2000, 3, 1}}}},
      {2, {26, 23}, Outcome::kFound, {{{1996, 1, 1}, true}}},
      {2, {26, 24}, Outcome::kFound, {{{1996, 1, 1}, false}}},
      {1, {26, 362}, Outcome::kFound, {{{1996, 6, 30}, false}}},
      {1, {27, 363}, Outcome::kFound, {{{1996, 7, 1}}}},
      // The year after Hal begins on 1 July from 1996 on, three days before 1 PRA: the last
      // Nameless Days of 26 nH are skipped.
      {1, {26, 363}, Outcome::kNone, {}},
      // The Aventurian messenger has no Nameless Days, and a 29 TSA only in a leap year.
      {4, {30, 361}, Outcome::kNone, {}},
      {4, {30, 239}, Outcome::kFound, {{{2000, 2, 29}}}},
      {4, {31, 239}, Outcome::kNone, {}},
      {4, {30, 240}, Outcome::kNone, {}},
      // The calendar's ends: 1.1.1600 in the morning is 23 PRA 767 vH, 31.12.9999 is in 8030 nH.
      {2, {-767, 23}, Outcome::kFound, {{kFirstRealDay, true}}},
      {2, {-767, 22}, Outcome::kBeforeFirst, {}},
      {2, {-900, 100}, Outcome::kBeforeFirst, {}},
      {2, {-2000000000, 100}, Outcome::kBeforeFirst, {}},
      {1, {8030, 181}, Outcome::kFound, {{kLastRealDay}}},
      {1, {8030, 182}, Outcome::kAfterLast, {}},
      {3, {2000000000, 100}, Outcome::kAfterLast, {}},
  };
  for (const Case& c : cases) {
    const RealHalves found = ReverseDate(ConversionNumber(c.conversion)).Find(c.asked);
    EXPECT_EQ(found.outcome, c.outcome)
        << c.conversion << ": " << c.asked.doy << "/" << c.asked.hal_jahr;
    EXPECT_EQ(found.halves, c.halves)
        << c.conversion << ": " << c.asked.doy << "/" << c.asked.hal_jahr;
  }
}

}  // namespace
}  // namespace nimbo::calendar

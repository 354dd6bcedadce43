/*
 * Checks how a season, a start day, a length and the settings decide whether a period gets a date
 * column, and which start day is proposed when it is refused. The two steps are chained: the
 * answer of DatumsSpalteFuer goes into Vorschlag. Length limits and the reduction of date pairs
 * are checked apart.
 */
#include "weather/period_rules.h"

#include <gtest/gtest.h>

#include "calendar/day_of_year.h"
#include "platform/cp437.h"
#include "tests/weather/weather_state.h"
#include "weather/day_array.h"

namespace nimbo::weather {
namespace {

TEST(PeriodRules, DaysFromOneTo999) {
  EXPECT_FALSE(TageAccepted(0));
  EXPECT_TRUE(TageAccepted(1));
  EXPECT_TRUE(TageAccepted(999));
  EXPECT_FALSE(TageAccepted(1000));
}

config::Settings With(bool mit_datum, bool streng, bool see_mit_datum) {
  config::Settings s;
  s.zeitraum_mit_datum = mit_datum;
  s.strenge_pruefung = streng;
  s.seewetter_mit_datum = see_mit_datum;
  return s;
}

TEST(PeriodRules, DateColumnAndProposal) {
  testing::WeatherState state;  // "Abstand 1PRA zum Sommerbeginn" 0
  struct Case {
    config::Settings settings;
    std::uint8_t season;
    int start;
    int tage;
    bool column;
    int proposal;  // 0: accepted
  };
  // Days past 365 wrap: 459 - 365 = 94, so 10 days cover 94 to 103, which fits Herbst but not
  // Fruehling. Sommer from 1 for 91 days ends on day 91, one too late; for 365 days it passes,
  // though the days between lie in other seasons.
  const Case cases[] = {
      // Strict: the first and the last day must lie in the season.
      {With(true, true, true), kWinter, 100, 40, false, 181},
      {With(true, true, true), kWinter, 181, 40, true, 0},
      {With(true, true, true), kSommer, 1, 91, false, 1},
      {With(true, true, true), kSommer, 1, 365, true, 0},  // day 365 counts as Sommer
      {With(true, true, true), kFruehling, 271, 90, true, 0},
      {With(true, true, true), kFruehling, 459, 10, false, 271},  // "99NAM" is day 94
      {With(true, true, true), kHerbst, 459, 10, true, 0},
      {With(true, true, false), kWueste, 1, 10, false, 0},
      {With(true, true, true), kSee, 200, 10, true, 0},
      // Without strict checking every period has its dates.
      {With(true, false, false), kWinter, 100, 40, true, 0},
      {With(true, false, false), kSee, 100, 40, true, 0},
      // Without dates for land periods only the sea and the desert may have them.
      {With(false, true, true), kWinter, 100, 40, false, 0},
      {With(false, true, true), kWueste, 100, 40, true, 0},
      {With(false, true, false), kSee, 100, 40, false, 0},
  };
  for (const Case& c : cases) {
    const bool column =
        DatumsSpalteFuer(c.season, static_cast<std::uint16_t>(c.start), c.tage, c.settings);
    EXPECT_EQ(column, c.column) << int{c.season} << " from " << c.start << ", " << c.tage;
    EXPECT_EQ(Vorschlag(c.season, column, c.settings).value_or(0), c.proposal)
        << int{c.season} << " from " << c.start << ", " << c.tage;
  }
  // Season starts move back 45 days: Sommer to 1 - 45 + 365 = 321, Herbst from 91 to 46. A 95-day
  // period from 316 ends on 410, which is day 45.
  config::Settings shifted = With(true, true, true);
  shifted.abstand_sommerbeginn = 45;
  EXPECT_EQ(Vorschlag(kSommer, false, shifted), 321);
  EXPECT_EQ(Vorschlag(kHerbst, false, shifted), 46);
  EXPECT_TRUE(DatumsSpalteFuer(kSommer, 316, 95, shifted));
  EXPECT_EQ(platform::Cp437ToUtf8(VorschlagText(calendar::DatumText(181))),
            "Nicht mit Jahreszeit konsistent! Unser Vorschlag:  1FIR.");
}

// Without a start or length only the settings decide. The desert follows zeitraum_mit_datum here,
// but seewetter_mit_datum in the strict rows above. Season 200 gets no column even with both on.
TEST(PeriodRules, DateColumnAtStart) {
  struct Case {
    std::uint8_t season;
    bool mit_datum, see_mit_datum, column;
  };
  const Case cases[] = {
      {kSee, false, true, true},     {kSee, true, false, false},   {kWueste, true, false, true},
      {kWueste, false, true, false}, {kSommer, true, false, true}, {200, true, true, false},
  };
  for (const Case& c : cases) {
    config::Settings s = With(c.mit_datum, true, c.see_mit_datum);
    s.jahreszeit = c.season;
    EXPECT_EQ(DatumsSpalteNachEinstellungen(s), c.column) << int{c.season};
  }
}

// Both days are reduced to 1..365, then an end before the start gains 365: 459 to 10 becomes 94 to
// 375, which is 375 - 94 + 1 = 282 days. 730 becomes 365, not 0.
TEST(PeriodRules, DatedPeriodsRunOverTheYearEnd) {
  struct Case {
    int start, end;
    int first, last, tage;
  };
  const Case cases[] = {
      {300, 20, 300, 385, 86},   {1, 30, 1, 30, 30},      {200, 200, 200, 200, 1},
      {201, 200, 201, 565, 365}, {459, 10, 94, 375, 282}, {365, 1, 365, 366, 2},
      {730, 366, 365, 366, 2},
  };
  for (const Case& c : cases) {
    const DatedPeriod p = DatumsPeriode(c.start, c.end);
    EXPECT_EQ(p.start, c.first) << c.start << "-" << c.end;
    EXPECT_EQ(p.end, c.last) << c.start << "-" << c.end;
    EXPECT_EQ(p.tage, c.tage) << c.start << "-" << c.end;
  }
}

}  // namespace
}  // namespace nimbo::weather

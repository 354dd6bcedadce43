#include "weather/day_correction.h"

#include <gtest/gtest.h>

#include "base/dice.h"
#include "calendar/date_object.h"
#include "calendar/day_of_year.h"
#include "config/settings/settings.h"
#include "tests/weather/weather_state.h"
#include "weather/forecast.h"
#include "weather/forecast_state.h"

namespace nimbo::weather {
namespace {

bool Fixed(const TZeitAry& days, int d) { return RuleOf(days, d).fixed_lage.has_value(); }

// A rolled weather lies in the editor's ranges: its dice are the ones the editor allows. The
// days next to a fixed day are rolled from a situation the days do not keep and are left out.
TEST(DayCorrection, EveryRolledDayFitsItsRanges) {
  const struct {
    std::uint8_t season;
    bool dated;
    std::uint16_t start, end;  // the days of a dated period, or start and count
  } kCases[] = {
      {kSommer, false, 1, 120},   {kHerbst, false, 355, 40}, {kWinter, false, 200, 60},
      {kFruehling, false, 1, 30}, {kWueste, false, 100, 90}, {kSee, false, 10, 90},
      {kSee, true, 80, 140},      {kHerbst, true, 300, 60},  {kSommer, true, 350, 20},
  };
  for (const auto& c : kCases) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      testing::WeatherState state(c.dated ? 1 : c.end);
      AktuelleJahreszeit() = c.season;
      calendar::StartDatum()->SetTagDirect(c.start);
      DatumsModus = c.dated;
      if (c.dated) {
        calendar::EndDatum()->SetTagDirect(c.end);
        ASSERT_TRUE(state.days().SetDays(static_cast<std::uint16_t>(c.end - c.start + 1)));
      }
      base::Dice dice(seed);
      RollCurrentPeriod(dice);
      TZeitAry& days = state.days();
      for (int d = 1; d <= days.Count(); ++d) {
        if (Fixed(days, d) || Fixed(days, d - 1)) continue;
        std::string text;
        EXPECT_FALSE(TagPruefen(days, d, text))
            << "season " << int{c.season} << (c.dated ? " dated" : "") << ", seed " << seed
            << ", day " << d << ":" << text;
      }
    }
  }
}

// The editor takes the drift of day 1 from day 0's own season, which a period that goes on from a
// stored day of another season keeps.
TEST(DayCorrection, TheDayAfterAStoredDayOfAnotherSeasonFitsItsRanges) {
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    testing::WeatherState state(3);
    AktuelleJahreszeit() = kWinter;
    calendar::StartDatum()->SetTagDirect(100);
    base::Dice dice(seed);
    RollCurrentPeriod(dice, {}, ContinuedDay{kSommer, 15, 3, 4});
    std::string text;
    EXPECT_FALSE(TagPruefen(state.days(), 1, text)) << "seed " << seed << ":" << text;
  }
}

// Under a code without weather rules every table gives 0, so the ranges are plain to see.
TEST(DayCorrection, MovesADayIntoItsRangesAndSaysWhich) {
  testing::WeatherState state(3);
  TZeitAry& days = state.days();
  calendar::StartDatum()->SetTagDirect(100);
  AktuelleJahreszeit() = 7;
  std::string text;
  const struct {
    int before_lage, lage, wind, temp;
    int lage_after, wind_after, temp_after;
    std::string text;
  } kCases[] = {
      {18, 10, 0, 8, 4, 1, 6,
       "   Lage : 4 [19..4]             Wind: 1 [1..6]     Temp.: 6 [1..6] "},
      {17, 21, 3, 3, 1, 3, 3,
       "   Lage : 1 [18..3]             Wind: 3 [1..6]     Temp.: 3 [1..6] "},
      {17, 2, 3, 3, 2, 3, 3, "   Lage : 2 [18..3]             Wind: 3 [1..6]     Temp.: 3 [1..6] "},
  };
  for (const auto& c : kCases) {
    days.Lage(1) = static_cast<std::int8_t>(c.before_lage);
    days.Lage(2) = static_cast<std::int8_t>(c.lage);
    days.Wind(2) = static_cast<std::int8_t>(c.wind);
    days.Temperatur(2) = static_cast<std::int8_t>(c.temp);
    const bool moves = c.lage != c.lage_after || c.wind != c.wind_after || c.temp != c.temp_after;
    EXPECT_EQ(TagPruefen(days, 2, text), moves);
    EXPECT_EQ(days.Lage(2), c.lage) << "TagPruefen keeps the day";
    EXPECT_EQ(TagKorrigieren(days, 2, text), moves);
    EXPECT_EQ(days.Lage(2), c.lage_after);
    EXPECT_EQ(days.Wind(2), c.wind_after);
    EXPECT_EQ(days.Temperatur(2), c.temp_after);
    EXPECT_EQ(text, c.text);
  }
  // At sea only the direction has a range: one step around the compass, NW next to W.
  AktuelleJahreszeit() = kSee;
  days.Temperatur(1) = 6;
  days.Lage(2) = 7;
  days.Temperatur(2) = 3;
  EXPECT_TRUE(TagKorrigieren(days, 2, text));
  EXPECT_EQ(days.Temperatur(2), 5);
  EXPECT_EQ(text, "  2 Lage : 7[5..1]");
}

// 1 PRA under weather control keeps its fixed situation whatever the day before says.
TEST(DayCorrection, AFixedDayKeepsItsSituation) {
  testing::WeatherState state(3);
  TZeitAry& days = state.days();
  AktuelleJahreszeit() = kSommer;
  calendar::StartDatum()->SetTagDirect(1);
  days.Lage(0) = 3;
  days.Lage(1) = 15;
  std::string text;
  EXPECT_TRUE(TagKorrigieren(days, 1, text));
  EXPECT_EQ(days.Lage(1), 8);
  EXPECT_NE(text.find("[8..8]"), std::string::npos) << text;
  config::TheSettings().kontrolle_1pra = false;
  days.Lage(1) = 8;
  EXPECT_FALSE(RuleOf(days, 1).fixed_lage.has_value());
}

}  // namespace
}  // namespace nimbo::weather

#include "weather/day_correction.h"

#include <gtest/gtest.h>

#include "base/dice.h"
#include "calendar/date_object.h"
#include "calendar/day_of_year.h"
#include "settings/settings.h"
#include "tests/weather/weather_state.h"
#include "weather/forecast.h"
#include "weather/forecast_state.h"
#include "weather/period_rules.h"

namespace nimbo::weather {
namespace {

bool Fixed(const TZeitAry& days, int d) { return RuleOf(days, d).fixed_lage.has_value(); }

std::int8_t& Field(TZeitAry& days, int field, int d) {
  if (field == 1) return days.Lage(d);
  return field == 2 ? days.Wind(d) : days.Temperatur(d);
}

// What a step of one field of day d up or down moves of the other two once the day is
// corrected, or the empty text. A land day's situation carries the bases of its own wind and
// temperature and is left out, unless the day is fixed: its bases are the rolled situation's.
std::string AnEditThatMovesAnother(TZeitAry& days, int d) {
  std::string text;
  const bool sea = RuleOf(days, d).sea;
  for (int field = 1; field <= 3; ++field) {
    if (field == 1 && !sea && !Fixed(days, d)) continue;
    for (const int step : {1, -1}) {
      const std::int8_t before[] = {days.Lage(d), days.Wind(d), days.Temperatur(d)};
      Field(days, field, d) = static_cast<std::int8_t>(Field(days, field, d) + step);
      TagKorrigieren(days, d, text);
      std::string moved;
      for (int other = 1; other <= 3; ++other) {
        if (other != field && Field(days, other, d) != before[other - 1]) {
          moved = "field " + std::to_string(field) + (step > 0 ? " up" : " down") +
                  " moves field " + std::to_string(other) + ":" + text;
        }
        Field(days, other, d) = before[other - 1];
      }
      Field(days, field, d) = before[field - 1];
      if (!moved.empty()) return moved;
    }
  }
  return "";
}

// The editor allows whatever the forecast's dice may give: every rolled day lies in its ranges,
// the fixed days and the days after them too, and a step of one field moves no other.
TEST(DayCorrection, EveryRolledDayFitsItsRangesAndAnEditMovesNoOtherField) {
  const std::optional<ContinuedDay> kFresh;
  const struct {
    std::uint8_t season;
    bool dated;
    std::uint16_t start, end;  // the first and the last day of a dated period, or start and count
    int shift;
    std::optional<ContinuedDay> continued;
  } kCases[] = {
      {kSommer, false, 350, 40, 0, kFresh},
      {kHerbst, false, 355, 40, 0, kFresh},
      {kWinter, false, 1, 60, 0, kFresh},
      {kFruehling, false, 340, 30, 0, kFresh},
      {kWueste, false, 350, 90, 0, kFresh},
      {kSee, false, 10, 90, 0, kFresh},
      {kSommer, true, 358, 5, 0, kFresh},
      {kHerbst, true, 300, 60, 0, kFresh},
      {kSommer, true, 300, 60, 45, kFresh},
      {kSee, true, 340, 20, 0, kFresh},  // day 0 at sea before a dated period
      {kSee, true, 1, 10, 0, kFresh},
      {kWinter, false, 364, 10, 0, ContinuedDay{kFruehling, 17, 2, 6}},
      {kSommer, true, 365, 4, 0, ContinuedDay{kSommer, 11, 8, 0}},
  };
  for (const auto& c : kCases) {
    // A last day before the first lies in the next year, as the period dialogs take it.
    const DatedPeriod period = DatumsPeriode(c.start, c.end);
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
      testing::WeatherState state(c.dated ? 1 : c.end);
      config::TheSettings().abstand_sommerbeginn = static_cast<std::uint8_t>(c.shift);
      AktuelleJahreszeit() = c.season;
      calendar::StartDatum()->SetTagDirect(c.start);
      DatumsModus = c.dated;
      if (c.dated) {
        calendar::EndDatum()->SetTagDirect(period.end);
        ASSERT_TRUE(state.days().SetDays(static_cast<std::uint16_t>(period.tage)));
      }
      base::Dice dice(seed);
      RollCurrentPeriod(dice, {}, c.continued);
      TZeitAry& days = state.days();
      for (int d = 1; d <= days.Count(); ++d) {
        const std::string where = "season " + std::to_string(c.season) + (c.dated ? " dated" : "") +
                                  " from " + std::to_string(c.start) + ", seed " +
                                  std::to_string(seed) + ", day " + std::to_string(d);
        std::string text;
        ASSERT_FALSE(TagPruefen(days, d, text)) << where << ":" << text;
        const std::string moved = AnEditThatMovesAnother(days, d);
        ASSERT_EQ(moved, "") << where;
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
  // At sea the situation and the wind are any W20, and the direction stays within one step
  // around the compass, NW next to W.
  AktuelleJahreszeit() = kSee;
  days.Temperatur(1) = 6;
  days.Lage(2) = 7;
  days.Temperatur(2) = 3;
  EXPECT_TRUE(TagKorrigieren(days, 2, text));
  EXPECT_EQ(days.Temperatur(2), 5);
  EXPECT_EQ(text, "   Lage : 7 [1..20]             Wind: 3 [1..20]    Richtung: 5 [5..1]");
}

// 1 PRA under weather control keeps its fixed situation whatever the day before says; its wind
// and temperature, and the situation of the day after it, go by every situation its die could
// have rolled before the fixed one replaced it.
TEST(DayCorrection, AFixedDayKeepsItsSituationAndTheRangesOfItsRolledOnes) {
  testing::WeatherState state(3);
  TZeitAry& days = state.days();
  AktuelleJahreszeit() = kSommer;
  for (int d = 0; d <= 3; ++d) days.Jahreszeit(d) = kSommer;
  calendar::StartDatum()->SetTagDirect(1);
  const struct {
    int lage0;  // day 1 may have rolled its base + 1 .. + 6
    int day, lage, wind, temp;
    int lage_after, wind_after, temp_after;
    std::string text;
  } kCases[] = {
      // 12 + drift -1: 12..17, whose bases give winds from 0 to 7 and temperatures from 1 to 8.
      {12, 1, 15, 8, 0, 8, 7, 1,
       "   Lage : 8 [8..8]              Wind: 7 [0..7]     Temp.: 1 [1..8] "},
      // 16 + drift -4: 13..18, which drift on to bases 12, 13, 14 and 19: 13 up to 5 after 20.
      {16, 2, 3, 2, 4, 3, 2, 4,
       "   Lage : 3 [13..5]             Wind: 2 [0..5]     Temp.: 4 [2..7] "},
      {16, 2, 9, 2, 4, 13, 2, 4,
       "   Lage : 13 [13..5]            Wind: 2 [0..4]     Temp.: 4 [3..8] "},
  };
  for (const auto& c : kCases) {
    days.Lage(0) = static_cast<std::int8_t>(c.lage0);
    days.Lage(1) = 8;
    days.Lage(c.day) = static_cast<std::int8_t>(c.lage);
    days.Wind(c.day) = static_cast<std::int8_t>(c.wind);
    days.Temperatur(c.day) = static_cast<std::int8_t>(c.temp);
    std::string text;
    TagKorrigieren(days, c.day, text);
    EXPECT_EQ(days.Lage(c.day), c.lage_after) << c.text;
    EXPECT_EQ(days.Wind(c.day), c.wind_after) << c.text;
    EXPECT_EQ(days.Temperatur(c.day), c.temp_after) << c.text;
    EXPECT_EQ(text, c.text);
  }
  config::TheSettings().kontrolle_1pra = false;
  EXPECT_FALSE(RuleOf(days, 1).fixed_lage.has_value());
}

}  // namespace
}  // namespace nimbo::weather

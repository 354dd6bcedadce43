// The forecast: day 0 and then every day of the period rolled from the day before it, with dice
// and the climate tables.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "base/dice.h"
#include "settings/settings.h"
#include "weather/day_array.h"

namespace nimbo::weather {

// A stored day that a new period goes on from: the season whose rules its weather goes on under
// (the stored weather's current season, which a day that took the weather of the season next to
// it does not show) and its values as stored.
struct ContinuedDay {
  std::uint8_t season = kSommer;
  std::int8_t lage = 0, wind = 0, temperatur = 0;
};

// What the forecast needs to know of the period besides its days.
struct ForecastPeriod {
  std::uint8_t season = kSommer;  // the current season before day 1
  bool datums_modus = false;      // every day takes the calendar season of its date
  std::uint16_t start = 1;        // the day number of day 1
};

// What the screen shows while a period is rolled; each part may be left empty.
struct DayHook {
  std::function<void(int day)> begun;                         // day 1..N, before its dice
  std::function<void(int season, int lage, int drift)> step;  // a land day's step
  std::function<void(const TZeitAry& days, int day)> done;    // day 1..N, rolled
};

// Rolls days 0..N and gives the current season afterwards (in date mode the last day's calendar
// season). The dice are rolled in a fixed order, so that a seed gives one weather. The calendar
// season of a date follows the program's "Abstand 1PRA zum Sommerbeginn".
// A continued day is taken as day 0 instead of a rolled one, so that the weather runs on
// without a jump.
std::uint8_t RollPeriod(TZeitAry& days, const ForecastPeriod& period,
                        const config::Settings& settings, base::Dice& dice,
                        const DayHook& hook = {},
                        const std::optional<ContinuedDay>& continued = std::nullopt);

// Rolls the period of the forecast's state: the current season follows the period, and the
// footer hint describes it.
void RollCurrentPeriod(base::Dice& dice, const DayHook& hook = {},
                       std::optional<ContinuedDay> continued = std::nullopt);

// The seed of a forecast: the given one, else NIMBO_SEED, else the clock.
std::uint64_t ForecastSeed(std::optional<std::uint64_t> given);

}  // namespace nimbo::weather

// The rules of a day's weather that the forecast rolls by and the editor keeps to: sea or land,
// the dice of a day and the values they can give, the base of the next day's situation, which
// seasons have land weather, the days of fixed weather, the season next to a day's own, and the
// temperature of a day that takes that season's weather.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/dice.h"
#include "base/numbers.h"
#include "settings/settings.h"
#include "weather/climate_tables.h"
#include "weather/day_array.h"

namespace nimbo::weather {

// Sea weather has rules of its own for all three values of a day; every other code, the desert's
// and those without tables too, rolls by the land's.
constexpr bool SeaWeather(int season) { return season == kSee; }

// The values from lo to hi.
struct Span {
  int lo, hi;
  // v, or the end of the span nearer to it.
  constexpr int Limit(int v) const { return base::LimitL(v, lo, hi); }
};

// A die of the forecast, a W n: a roll gives one of its faces 1 .. n.
struct Die {
  std::uint8_t sides;
  int Roll(base::Dice& dice) const { return dice.W(sides); }
  constexpr Span Faces() const { return {1, sides}; }
};

// On land a day's die adds a W6 to the base of each value: the situation's is the day before's
// with its drift, the wind's and the temperature's are those of the day's own situation. Wind and
// temperature take the one of two W6 that lies nearer the day before's value, so that either
// die's face may stand.
inline constexpr Die kLandDie{6};

// What a land wind or temperature can be: the sum of base and die is limited to it, and so is a
// temperature moved into a warmer or colder season.
inline constexpr Span kLandScale{0, 8};

// A value from no base is a W20: the situation of day 0 and of every day at sea, the wind at sea,
// and the direction of day 0 at sea through its table.
inline constexpr Die kFreshDie{20};

// The wind direction at sea, round the compass: 1 W, 2 SW, 3 SO, 4 O, 5 NO, 6 NW, and W again.
inline constexpr Span kSeaDirections{1, 6};

// It turns from the day before's by a W6: a 6 one direction on, a 5 one back, any other face not
// at all.
inline constexpr Die kTurnDie{6};
constexpr int SeaTurn(int face) { return face == 6 ? 1 : face == 5 ? -1 : 0; }

// The turns of all its faces: one direction at most a day, either way.
constexpr Span TurnsOf(const Die& die) {
  const Span faces = die.Faces();
  Span turns{SeaTurn(faces.lo), SeaTurn(faces.lo)};
  for (int face = faces.lo; face <= faces.hi; ++face) {
    turns.lo = std::min(turns.lo, SeaTurn(face));
    turns.hi = std::max(turns.hi, SeaTurn(face));
  }
  return turns;
}
inline constexpr Span kSeaTurns = TurnsOf(kTurnDie);

// The base of the situation of the day after a day of season with situation lage: the situation
// with its drift, not yet wrapped. A day at sea has no drift and leaves the next day no base, 0,
// so that on land the die alone gives that day's situation.
inline int LageBase(int season, int lage) {
  return SeaWeather(season) ? 0 : lage + LageDrift(season, lage);
}

// Sommer, Herbst, Winter and Frühling: the seasons of the calendar, with land weather.
bool LandSeason(int season);

// Under weather control the Nameless Days and 1 PRA (doy, the day of the year) keep the season
// of their date.
bool FixedWeatherDay(int doy, const config::Settings& settings);

// Their situation in a land season: 11 on the Nameless Days, 8 on 1 PRA; nothing on any other
// day and in any other season.
std::optional<int> FixedLage(int season, int doy, const config::Settings& settings);

// The season step seasons after season (step −1: the one before) in the year's order Sommer,
// Herbst, Winter, Frühling, round the year.
int SeasonAfter(int season, int step);

// The temperature steps that a day gains when it takes the weather of season now instead of its
// own: up when now is warmer, down when it is colder, 0 when it is the same.
int TempShift(int now, int own, const config::Settings& settings);

}  // namespace nimbo::weather

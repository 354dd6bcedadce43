// The rules of a day's weather that the forecast rolls by and the editor keeps to: sea or land,
// which seasons have land weather, the days of fixed weather, the season next to a day's own, and
// the temperature of a day that takes that season's weather.
#pragma once

#include <optional>

#include "settings/settings.h"
#include "weather/day_array.h"

namespace nimbo::weather {

// Sea weather has rules of its own for all three values of a day; every other code, the desert's
// and those without tables too, rolls by the land's.
constexpr bool SeaWeather(int season) { return season == kSee; }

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

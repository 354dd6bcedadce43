/*
 * Settles which days have a fixed situation and what a neighbouring season does to a day's
 * temperature. The forecast and the day correction both ask here, so a rolled day and its
 * permitted ranges follow the same rules.
 */
#include "weather/day_rules.h"

#include "base/numbers.h"
#include "weather/day_array.h"

namespace nimbo::weather {
namespace {

constexpr int kLageNamenlos = 11;
constexpr int kLage1Pra = 8;

bool Namenlos(int doy, const config::Settings& settings) {
  return doy > 360 && settings.kontrolle_namenlose;
}

bool Pra1(int doy, const config::Settings& settings) { return doy == 1 && settings.kontrolle_1pra; }

// Sommer is the warmest season, Winter the coldest; Frühling counts as Herbst.
int Coldness(int season) {
  if (season == kSommer) return 1;
  if (season == kWinter) return 3;
  return 2;
}

}  // namespace

bool LandSeason(int season) { return season >= kSommer && season <= kFruehling; }

bool FixedWeatherDay(int doy, const config::Settings& settings) {
  return Namenlos(doy, settings) || Pra1(doy, settings);
}

std::optional<int> FixedLage(int season, int doy, const config::Settings& settings) {
  // The season is tested before the day, so desert and sea get no fixed situation even under
  // weather control.
  if (!LandSeason(season)) return std::nullopt;
  if (Namenlos(doy, settings)) return kLageNamenlos;
  if (Pra1(doy, settings)) return kLage1Pra;
  return std::nullopt;
}

// One step after Frühling (4) wraps to Sommer (1).
int SeasonAfter(int season, int step) { return base::WrapL(season + step, kSommer, kFruehling); }

int TempShift(int now, int own, const config::Settings& settings) {
  if (now == own) return 0;
  if (Coldness(now) > Coldness(own)) return -settings.jzue_abzug_kaelter;
  // Seasons one step apart never share a coldness, so for them this line means now is warmer.
  return settings.jzue_zuschlag_waermer;
}

}  // namespace nimbo::weather

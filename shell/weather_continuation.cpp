#include "shell/weather_continuation.h"

#include "calendar/date_object.h"
#include "calendar/day_of_year.h"
#include "platform/cp437.h"
#include "settings/settings.h"
#include "shell/batch_options.h"
#include "weather/forecast_state.h"
#include "weather/weather_file.h"

namespace nimbo::shell {
namespace {

bool KnownSeason(std::uint8_t code) { return code >= weather::kSommer && code <= weather::kSee; }

// Every day's code is one of the six: the rules of any other would be guesswork.
bool SeasonsKnown(const weather::TZeitAry& days) {
  if (!KnownSeason(weather::AktuelleJahreszeit())) return false;
  for (int d = 0; d <= days.Count(); ++d) {
    if (!KnownSeason(days.Jahreszeit(d))) return false;
  }
  return true;
}

}  // namespace

std::optional<Continuation> ReadContinuation(const std::string& path, int& exit_code) {
  // The file brings its own date form; the new period keeps the one of NIMBO.INI.
  const bool novadi = config::TheSettings().novadi_datumsformat;
  const weather::WeatherRead read = weather::LoadWeatherFile(path);
  config::TheSettings().novadi_datumsformat = novadi;
  if (read != weather::WeatherRead::kRead) {
    exit_code = LoadFailed(path, weather::LoadReason(read));
    return std::nullopt;
  }
  const weather::TZeitAry& days = *weather::ZeitAry();
  if (!SeasonsKnown(days)) {
    exit_code = LoadFailed(path, "Die Datei enthält eine unbekannte Jahreszeit."_cp);
    return std::nullopt;
  }
  const int last = days.Count();
  Continuation c;
  c.season = weather::AktuelleJahreszeit();
  // The weather went on from the last day under the file's current season, its calendar season,
  // also when that day took the weather of the season next to it.
  c.day = {c.season, days.Lage(last), days.Wind(last), days.Temperatur(last)};
  c.dated = weather::DatumsModus;
  c.next = static_cast<std::uint16_t>(calendar::NormTag(calendar::StartDatum()->HoleTag() + last));
  return c;
}

}  // namespace nimbo::shell

/*
 * Decides from its arguments alone whether a period gets a date column, which start is proposed
 * for a land period that misses its season, and how long a period between two dates is. No state
 * is kept here. SetzeSaisonPeriode passes the answer of DatumsSpalteFuer on to Vorschlag, so the
 * season check itself stands in one place.
 */
#include "weather/period_rules.h"

#include "calendar/day_of_year.h"
#include "weather/day_array.h"
#include "weather/day_rules.h"

namespace nimbo::weather {
namespace {

std::uint8_t SeasonOf(int day, const config::Settings& settings) {
  return calendar::JahreszeitVonTag(static_cast<std::uint16_t>(calendar::NormTag(day)),
                                    settings.abstand_sommerbeginn);
}

}  // namespace

bool DatumsSpalteFuer(std::uint8_t season, std::uint16_t start, int tage,
                      const config::Settings& settings) {
  if (settings.seewetter_mit_datum && (season == kWueste || season == kSee)) return true;
  if (!settings.zeitraum_mit_datum) return false;
  if (!settings.strenge_pruefung) return true;
  // A date read from a text may lie beyond the year ("99NAM"): it counts by its day of the year.
  const int first = calendar::NormTag(start);
  // The first day counts as well: 10 days from day 360 end on 369, which SeasonOf folds to day 4.
  return LandSeason(season) && SeasonOf(first, settings) == season &&
         SeasonOf(first + tage - 1, settings) == season;
}

bool DatumsSpalteNachEinstellungen(const config::Settings& settings) {
  if (settings.jahreszeit == kSee) return settings.seewetter_mit_datum;
  return settings.jahreszeit < kSee && settings.zeitraum_mit_datum;
}

std::optional<std::uint16_t> Vorschlag(std::uint8_t season, bool datums_spalte,
                                       const config::Settings& settings) {
  // datums_spalte has to come from DatumsSpalteFuer for the same season: with dates and strict
  // checking on, a land season without the column is one whose first or last day lies outside it.
  if (!LandSeason(season) || !settings.zeitraum_mit_datum || !settings.strenge_pruefung ||
      datums_spalte) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(
      calendar::JahreszeitBeginn(season, settings.abstand_sommerbeginn));
}

std::string VorschlagText(std::string_view date) {
  return "Nicht mit Jahreszeit konsistent! Unser Vorschlag: " + std::string(date) + ".";
}

DatedPeriod DatumsPeriode(int start, int end) {
  // Unfolded, a first day of 459 ("99NAM") and a last of 10 would give a negative length.
  const int first = calendar::NormTag(start);
  int last = calendar::NormTag(end);
  // From day 360 to day 10 the last becomes 375 and the length 375 - 360 + 1 = 16 days; equal
  // dates give 1.
  if (last < first) last += calendar::kDaysPerYear;
  return {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(last), last - first + 1};
}

}  // namespace nimbo::weather

// The rules of a new period: how many days it may have, whether its list gets a date column,
// whether a dated season period fits its season, and how long a period from date to date is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace nimbo::weather {

inline constexpr int kMinTage = 1;
inline constexpr int kMaxTage = 999;

constexpr bool TageAccepted(int tage) { return tage >= kMinTage && tage <= kMaxTage; }

// The date column of a period of tage days in a season, from day number start: always for the
// desert and the sea when "Seewetter mit Datum" is on; never without "Zeitraum mit Datum";
// always without strict checking; else only when the first and the last day lie in the season.
bool DatumsSpalteFuer(std::uint8_t season, std::uint16_t start, int tage,
                      const config::Settings& settings);

// The date column at start, before any period is entered: by the season of the settings and
// the date setting that goes with it.
bool DatumsSpalteNachEinstellungen(const config::Settings& settings);

// A land period that is to have dates but does not fit its season gets a start proposed: the
// first day of the season. Nothing when the period is accepted as it is.
std::optional<std::uint16_t> Vorschlag(std::uint8_t season, bool datums_spalte,
                                       const config::Settings& settings);
// The hint with the proposed start's text.
std::string VorschlagText(std::string_view date);

// A period from a first to a last date: both folded into the year first, the last moved into
// the next year when it lies before the first.
struct DatedPeriod {
  std::uint16_t start;  // 1..365
  std::uint16_t end;    // start .. start + 364
  int tage;             // 1..365
};
DatedPeriod DatumsPeriode(int start, int end);

}  // namespace nimbo::weather

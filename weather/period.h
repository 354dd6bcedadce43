// A new period put into the forecast's state as the period entry puts it: days, season, dates,
// flags; the weather is then to be computed.
#pragma once

#include <cstdint>
#include <string>

namespace nimbo::weather {

struct PeriodOutcome {
  // False when a dated land period does not fit its season: the start date then holds the
  // proposed start and the entry is to be made again.
  bool accepted = true;
  std::string hint;      // the proposal when not accepted
  std::string shortage;  // "Speichermangel: ..." when memory gave fewer days
};

// tage days (1..999) in a season (1..6) from the start date's day. A refused period changes
// nothing but the start date, which then holds the proposal.
[[nodiscard]] PeriodOutcome SetzeSaisonPeriode(std::uint16_t tage, std::uint8_t season);

// The days from the start date to the end date, the end moved into the next year when it lies
// before the start; both dates keep their days of the year.
[[nodiscard]] PeriodOutcome SetzeDatumsPeriode();

}  // namespace nimbo::weather

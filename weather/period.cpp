#include "weather/period.h"

#include "base/numbers.h"
#include "calendar/date_object.h"
#include "platform/cp437.h"
#include "settings/settings.h"
#include "weather/forecast_state.h"
#include "weather/period_rules.h"

namespace nimbo::weather {
namespace {

// The days for the period; the message when memory gave fewer.
std::string SetDays(std::uint16_t tage) {
  TZeitAry* days = ZeitAry();
  if (days == nullptr || days->SetDays(tage)) return {};
  return "Speichermangel: Nur " + base::IntStr(days->Count()) + " Tage möglich!"_cp;
}

int Count() { return ZeitAry() != nullptr ? ZeitAry()->Count() : 0; }

// A new period has no weather yet, and so nothing of one to save.
void NewPeriod() {
  WetterStatus = 1;
  WetterGeaendert = false;
  WetterDatei.clear();
}

}  // namespace

PeriodOutcome SetzeSaisonPeriode(std::uint16_t tage, std::uint8_t season) {
  PeriodOutcome outcome;
  calendar::TDatum* start = calendar::StartDatum();
  const config::Settings& settings = config::TheSettings();
  const std::uint16_t first = start != nullptr ? start->HoleTag() : kStartdatumDefault;
  // Checked before anything changes: a refused period leaves the current weather as it was.
  if (const auto proposal =
          Vorschlag(season, DatumsSpalteFuer(season, first, tage, settings), settings)) {
    if (start != nullptr) start->SetzeTag(*proposal);
    outcome.accepted = false;
    outcome.hint = VorschlagText(start != nullptr ? start->Datum() : "");
    return outcome;
  }
  AktuelleJahreszeit() = season;
  outcome.shortage = SetDays(tage);
  DatumsModus = false;
  NewPeriod();
  DatumsSpalte = DatumsSpalteFuer(season, first, Count(), settings);
  return outcome;
}

PeriodOutcome SetzeDatumsPeriode() {
  PeriodOutcome outcome;
  calendar::TDatum* start = calendar::StartDatum();
  calendar::TDatum* end = calendar::EndDatum();
  if (start == nullptr || end == nullptr) return outcome;
  const DatedPeriod period = DatumsPeriode(start->HoleTag(), end->HoleTag());
  start->SetzeTag(period.start);
  end->SetzeTag(period.end);
  outcome.shortage = SetDays(static_cast<std::uint16_t>(period.tage));
  DatumsSpalte = true;
  DatumsModus = true;
  NewPeriod();
  return outcome;
}

}  // namespace nimbo::weather

/*
 * Keeps the state that the forecast and the day correction share: one day array, the mode flags
 * and the footer hint. The period's description and the list layout are put together from it on
 * each call, together with the settings and the start and end dates.
 */
#include "weather/forecast_state.h"

#include "base/command_line.h"
#include "calendar/date_object.h"
#include "platform/cp437.h"
#include "settings/settings.h"

namespace nimbo::weather {
namespace {

TZeitAry* the_days = nullptr;

constexpr std::size_t kHintLength = 60;

}  // namespace

std::uint8_t WetterStatus = 0;
bool DatumsModus = false;
bool DatumsSpalte = false;
bool WetterGeaendert = false;
std::string WetterDatei;
std::string FooterHint(kStartHint);

// The reference leads into the settings themselves, so the season that a rolled period assigns
// here changes them.
std::uint8_t& AktuelleJahreszeit() { return config::TheSettings().jahreszeit; }

TZeitAry* ZeitAry() { return the_days; }

void SetZeitAry(TZeitAry* days) { the_days = days; }

bool MakeZeitAry(std::uint16_t tage) {
  // The old days go first, so that their heap budget is free for the new ones; if Init then fails,
  // no array is left.
  if (the_days != nullptr) the_days->Done();
  the_days = TZeitAry::Init(tage);
  return the_days != nullptr;
}

void SetFooterHint(std::string_view text) { FooterHint = std::string(text.substr(0, kHintLength)); }

std::string PeriodeBeschreibung() {
  const int count = the_days != nullptr ? the_days->Count() : 0;
  if (!DatumsModus) return PeriodeSaison(count, AktuelleJahreszeit());
  const calendar::TDatum* start = calendar::StartDatum();
  const calendar::TDatum* end = calendar::EndDatum();
  return PeriodeDatum(count, start != nullptr ? start->Datum() : "",
                      end != nullptr ? end->Datum() : "");
}

ListLayout CurrentLayout() {
  ListLayout layout;
  layout.datums_spalte = DatumsSpalte;
  const config::Settings& settings = config::TheSettings();
  layout.novadi = settings.novadi_datumsformat;
  layout.abstand_sommerbeginn = settings.abstand_sommerbeginn;
  // Without a start date the layout keeps its default start.
  if (const calendar::TDatum* start = calendar::StartDatum()) layout.start = start->HoleTag();
  layout.verbose = base::Verbose();
  return layout;
}

}  // namespace nimbo::weather

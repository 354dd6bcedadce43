/*
 * Lets the user enter a period, as a number of days in a season or as two dates, and puts it into
 * force. Both ways take one path: WeatherMayGo may stop them, OpenPeriodDialog makes the frame,
 * PutValues hands over the entries, a function of weather/period.h sets the forecast's state, and
 * Accepted prepares the footer and the menu entry. Finish comes last, because it may start the
 * forecast, which draws on the screen that the dialog has to leave first.
 */
#include "weather/ui/period_dialogs.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "calendar/date_object.h"
#include "calendar/day_of_year.h"
#include "calendar/ui/date_fields.h"
#include "platform/cp437.h"
#include "settings/settings.h"
#include "tui/dialog_frame.h"
#include "tui/echo_line.h"
#include "tui/help.h"
#include "tui/lister.h"
#include "weather/forecast_state.h"
#include "weather/period.h"
#include "weather/ui/forecast_screen.h"
#include "weather/ui/unsaved_weather.h"
#include "weather/weather_texts.h"

namespace nimbo::weather {
namespace {

// A date text such as "99NAM" has five characters.
constexpr int kDateLength = 5;
constexpr int kItemWidth = 20;

void Alert(std::string_view text) {
  if (tui::TEchoZeile* footer = tui::FooterLine()) footer->Echo(text);
}

std::optional<tui::DialogFrame> OpenPeriodDialog(int x1, int y1, int x2, int y2,
                                                 std::string_view title, int help_page) {
  // Footer and help are set only once the frame exists; when it cannot be made, this function
  // touches neither.
  auto frame = tui::OpenDialogFrame(x1, y1, x2, y2, title, false);
  if (!frame) return std::nullopt;
  tui::SetFooter(" <Esc>=Abbruch");
  tui::SetHelpContext(22, 3, 78, 23, help_page);
  return frame;
}

// The footer after the dialog tells the new period; the main menu's weather entry waits for it.
void Accepted(const tui::DialogFrame& frame, const std::string& description,
              std::string_view relabel_failure) {
  // Written into the footer copy that the frame keeps, not onto the line itself, where the
  // dialog's own text still stands.
  if (frame.saved_footer != nullptr && tui::FooterLine() != nullptr) {
    frame.saved_footer->SetText(" F1=Hilfe │"_cp + description + " │ Bitte Berechnung starten"_cp,
                                *tui::FooterLine());
  }
  if (RelabelWeatherEntry != nullptr && !RelabelWeatherEntry()) Alert(relabel_failure);
}

void Finish(const tui::DialogFrame& frame) {
  tui::CloseDialogFrame(frame);
  tui::MainHelpContext();
  // Finish also runs after a cancelled dialog: a period entered earlier and still at status 1 is
  // then rolled.
  if (WetterStatus == 1 && config::TheSettings().rechnen_sofort) Wettervorhersage();
}

int DayCount() { return ZeitAry() != nullptr ? ZeitAry()->Count() : 0; }

// The six seasons, the current one marked (Sommer when the current one is none of them).
tui::TBulLister* SeasonList() {
  tui::TBulLister* list = tui::TBulLister::Init(6);
  if (list == nullptr) return nullptr;
  for (std::uint8_t code = kSommer; code <= kSee; ++code) {
    // RunSeasonDialog takes the marked position as the season code, so the items must follow the
    // order of the codes without a gap. One that cannot be added would shift those after it, hence
    // no list at all.
    if (!list->AddItem(calendar::JahreszeitName(code))) return nullptr;
  }
  const std::uint8_t season = AktuelleJahreszeit();
  list->SetMark(season >= kSommer && season <= kSee ? season : kSommer);
  return list;
}

// Which seasons the date field is for, beneath the season item, which is drawn over it at once:
// the hint is for a glance.
void DateFieldHint(const tui::TDialogItem& season_item, tui::TScreenWindow& window) {
  // With both settings on, the date field serves all the seasons; with both off, there is no date
  // field. Neither case needs a hint.
  const config::Settings& s = config::TheSettings();
  if (s.zeitraum_mit_datum && !s.seewetter_mit_datum) {
    season_item.WriteBeneath(window, "Nur für Landwetter:"_cp);
  }
  if (!s.zeitraum_mit_datum && s.seewetter_mit_datum) {
    season_item.WriteBeneath(window, "Nur für See-/Wüstenwetter:"_cp);
  }
}

// Runs the dialog until a period is accepted (true) or the user leaves it.
bool RunSeasonDialog(tui::TDialog& dialog, tui::TScreenWindow& window, tui::TBulLister& seasons,
                     std::uint16_t& tage) {
  for (;;) {
    if (!dialog.Run(true, window)) return false;
    // Has to come before SetzeSaisonPeriode, which reads the start date and tage that the entries
    // go into.
    dialog.PutValues();
    const PeriodOutcome outcome =
        SetzeSaisonPeriode(tage, static_cast<std::uint8_t>(seasons.GetMarked()));
    if (outcome.accepted) {
      if (!outcome.shortage.empty()) Alert(outcome.shortage);
      return true;
    }
    // The start date already holds the proposal here. The hint waits for a key, then the dialog
    // runs again; only an accepted period or leaving the dialog ends the loop.
    if (tui::TEchoZeile* footer = tui::FooterLine()) footer->WaitKey(outcome.hint);
  }
}

}  // namespace

void ZeitraumEingeben() {
  if (!WeatherMayGo()) return;
  const auto frame = OpenPeriodDialog(5, 5, 38, 14, "Zeitraum in einer Jahreszeit", 5);
  if (!frame) return;
  tui::TBulLister* seasons = SeasonList();
  if (seasons == nullptr) {
    Alert("Konnte Jahreszeiten-Auswahl nicht bereitstellen!");
    tui::CloseDialogFrame(*frame);
    return;
  }
  calendar::TDatum* start = calendar::StartDatum();
  // A refused entry writes its proposal into the shared start date. If the user then leaves the
  // dialog, the old day must come back, since the period in force has not changed. The 0 is never
  // put back, as the restore needs a start date too.
  const std::uint16_t saved_start = start != nullptr ? start->HoleTag() : 0;
  std::uint16_t tage = static_cast<std::uint16_t>(DayCount());
  const config::Settings& s = config::TheSettings();
  tui::TDialog& dialog = *frame->dialog;
  // The item keeps the address of tage, so the variable must live as long as the dialog is run and
  // read.
  dialog.AddItem(tui::TWordItem::Init(6, 2, "~Z~ahl der Tage", kItemWidth, &tage, 1, 999));
  if ((s.zeitraum_mit_datum || s.seewetter_mit_datum) && start != nullptr) {
    dialog.AddItem(
        calendar::TDatumFeld::Init(6, 3, "~B~eginn am: ", kItemWidth, start, kDateLength));
  }
  std::unique_ptr<tui::TChoiceItem> season_item =
      tui::TChoiceItem::Init(6, 4, "~J~ahreszeit", kItemWidth, seasons);
  // Must come before the move below, which leaves season_item empty.
  if (season_item != nullptr) DateFieldHint(*season_item, *frame->window);
  dialog.AddItem(std::move(season_item));
  dialog.AddItem(tui::TOKButton::Init(20, 6));
  if (RunSeasonDialog(dialog, *frame->window, *seasons, tage)) {
    // DayCount() and not tage, because memory may have given fewer days: with 300 asked for and
    // 200 given, the description says 200.
    Accepted(*frame, PeriodeSaison(DayCount(), AktuelleJahreszeit()),
             "Dieser Fehler dürfte nie auftreten. Was nun?"_cp);
  } else if (start != nullptr) {
    start->SetzeTag(saved_start);
  }
  Finish(*frame);
}

void DatumsspanneEingeben() {
  if (!WeatherMayGo()) return;
  const auto frame = OpenPeriodDialog(12, 8, 45, 15, "Anfangs- bis Enddatum", 6);
  if (!frame) return;
  calendar::TDatum* start = calendar::StartDatum();
  calendar::TDatum* end = calendar::EndDatum();
  if (start == nullptr || end == nullptr) {
    tui::CloseDialogFrame(*frame);
    return;
  }
  tui::TDialog& dialog = *frame->dialog;
  dialog.AddItem(calendar::TDatumFeld::Init(5, 2, "~A~nfang: ", kItemWidth, start, kDateLength));
  dialog.AddItem(calendar::TDatumFeld::Init(5, 3, "~E~nde  : ", kItemWidth, end, kDateLength));
  dialog.AddItem(tui::TOKButton::Init(19, 5));
  if (dialog.Run(false, *frame->window)) {
    dialog.PutValues();
    // Two dates always make a period, since an end before the start counts in the next year. So
    // there is no refusal and no loop as in RunSeasonDialog.
    const PeriodOutcome outcome = SetzeDatumsPeriode();
    if (!outcome.shortage.empty()) Alert(outcome.shortage);
    // Built after SetzeDatumsPeriode has folded the dates, so the description shows them as the
    // period uses them.
    Accepted(*frame, PeriodeDatum(DayCount(), start->Datum(), end->Datum()),
             "Diesen Fehler gibt es nicht. Dies ist ein virtueller Zustand.");
  }
  Finish(*frame);
}

}  // namespace nimbo::weather

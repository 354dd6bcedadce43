#include "printer/list_printout.h"

#include <algorithm>

#include "base/command_line.h"
#include "base/dates.h"
#include "base/memory_register.h"
#include "base/numbers.h"
#include "base/strings.h"
#include "config/settings_dialogs.h"
#include "platform/cp437.h"
#include "platform/waits.h"
#include "settings/settings.h"
#include "tui/echo_line.h"
#include "tui/question_windows.h"
#include "weather/forecast_state.h"
#include "weather/weather_texts.h"

namespace nimbo::printer {
namespace {

PrinterSetup SetupFromSettings(int entries) {
  const config::Settings& s = config::TheSettings();
  PrinterSetup setup;
  setup.charset = s.zeichensatz;
  setup.page_length = s.seitenlaenge;
  setup.indent = s.einrueckung;
  setup.pitch = 2;
  setup.large_spacing = s.grosser_zeilenabstand;
  setup.form_feed_by_hand = s.form_feed_per_hand;
  setup.entries = static_cast<std::uint16_t>(entries);
  return setup;
}

// The date of the printout and the number of its lines, printed whole however many there are.
std::string DateLine(int entries) {
  return base::PadRight("Ausdruck vom " + base::TodayText(), 63, ' ') + " (" +
         base::PadLeft(base::IntStr(entries), 3, ' ') + " Einträge)"_cp;
}

tui::TEchoZeile* Footer(Waiting waiting) {
  return waiting == Waiting::kAskOnKey ? tui::FooterLine() : nullptr;
}

bool Wanted(TPrinter& printer, Waiting waiting) {
  if (waiting == Waiting::kSilent) return true;
  return tui::JaNeinFenster(
             8, 10, "Wollen Sie die ganze Liste (" + printer.PageCountText(0) + ") ausdrucken") &&
         !base::Testlauf();
}

// A key pressed while the lines go out asks whether to stop.
bool StopAsked(Waiting waiting) {
  tui::TEchoZeile* footer = Footer(waiting);
  if (footer == nullptr || !platform::KeyPressed()) return false;
  platform::WaitForKey();
  return footer->Ask("Druck abbrechen [J/N] ?");
}

// Between the pages of a printout by hand the user puts in a new sheet; no sheet, no more page.
bool NextSheet(TPrinter& printer, Waiting waiting, bool by_hand) {
  printer.EndPage(false);
  tui::TEchoZeile* footer = Footer(waiting);
  if (by_hand && footer != nullptr &&
      !footer->Ask("Bitte eine neue Seite einlegen und <Return> drücken!"_cp)) {
    return false;
  }
  printer.PrintHeaders();
  return true;
}

// The lines: false when the printout failed; the last page is ended unless the user refused a
// sheet for it.
bool PrintLines(TPrinter& printer, const base::THeapList& lines, Waiting waiting) {
  const bool by_hand = config::TheSettings().form_feed_per_hand;
  printer.PrintHeaders();
  const int n = lines.Count();
  for (int i = 1; i <= n; ++i) {
    if (tui::TEchoZeile* footer = Footer(waiting)) {
      footer->Info("Drucke Tag " + base::IntStr(i) + " ...");
    }
    printer.PrintEntry(lines.GetElement(i));
    if (!printer.Deliver()) return false;
    if (printer.PageFull() && i < n && !NextSheet(printer, waiting, by_hand)) {
      return printer.Finish();
    }
    if (StopAsked(waiting)) break;
  }
  printer.EndPage(true);
  return printer.Finish();
}

}  // namespace

bool WetterDrucken(std::string_view titel, std::string_view kopf, const base::THeapList& lines,
                   Waiting waiting) {
  if (!base::OpenLevel()) return false;
  const std::uint8_t level = base::SpeicherRegister()->Level();
  bool ok = false;
  if (TPrinter* printer = TPrinter::Init(SetupFromSettings(lines.Count()), waiting)) {
    const SequenceTable& seq = printer->Sequences();
    // A printout without its headers, for lack of memory, is none.
    const bool headers = printer->AddHeader(std::string(seq[kBoldOn]) + std::string(titel) +
                                            std::string(seq[kBoldOff])) &&
                         printer->AddHeader(DateLine(lines.Count())) && printer->AddHeader(kopf);
    printer->SetSeparator(config::TheSettings().abstand_trennlinien);
    // Declined or a test run: nothing printed, and nothing failed.
    ok = headers && (!Wanted(*printer, waiting) ||
                     (printer->CheckStatus() && PrintLines(*printer, lines, waiting)));
  }
  if (base::SpeicherRegister()->Level() == level) base::CloseLevel();
  if (tui::TEchoZeile* footer = tui::FooterLine()) footer->Restore();
  return ok;
}

std::string WeatherTitle() { return "NIMBO 1.35 von QdR - Wetter für"_cp + weather::FooterHint; }

std::string WeatherHeader() {
  return " " + weather::WetterKopf(weather::AktuelleJahreszeit(), weather::DatumsSpalte);
}

void DruckeWetterAnsicht(weather::TWetterLister& view) {
  // A printout that failed has said why; the view stays as it was.
  if (config::PrinterSettings()) {
    static_cast<void>(WetterDrucken(WeatherTitle(), WeatherHeader(), view, Waiting::kAskOnKey));
  }
}

bool DruckeWetter() {
  const weather::TZeitAry* days = weather::ZeitAry();
  if (days == nullptr) return false;
  base::RegisteredPtr<base::THeapList> lines =
      base::THeapList::Init(std::max<std::uint16_t>(1, days->Count()));
  if (lines == nullptr) return false;
  const weather::ListLayout layout = weather::CurrentLayout();
  bool ok = true;
  for (int d = 1; d <= days->Count() && ok; ++d) {
    ok = lines->InitElement(weather::WetterZeile(*days, d, days->Jahreszeit(d), layout));
  }
  ok = ok && WetterDrucken(WeatherTitle(), WeatherHeader(), *lines, Waiting::kSilent);
  base::DoneIfRegistered(lines);
  return ok;
}

}  // namespace nimbo::printer

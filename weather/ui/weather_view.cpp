/*
 * Builds the list of the current weather, one line a day, and runs it on the screen.
 * WetterAnzeigen drives it: it opens a memory level, makes the view, loads a file when asked, then
 * fills and shows the list. Keys come back through ScrollKey, which starts printing, editing and
 * saving. The days stay in the array behind ZeitAry(); the list holds text made from them, so a
 * changed day needs RenewLine before the list shows it.
 */
#include "weather/ui/weather_view.h"

#include <algorithm>

#include "base/command_line.h"
#include "base/memory_register.h"
#include "base/numbers.h"
#include "platform/cp437.h"
#include "tui/echo_line.h"
#include "tui/help.h"
#include "tui/keyboard.h"
#include "weather/forecast_state.h"
#include "weather/ui/forecast_screen.h"
#include "weather/ui/unsaved_weather.h"
#include "weather/ui/weather_editor.h"
#include "weather/ui/weather_file_dialogs.h"
#include "weather/weather_texts.h"

namespace nimbo::weather {
namespace {

void Alert(std::string_view text) {
  if (tui::TEchoZeile* footer = tui::FooterLine()) footer->Echo(text);
}

void RestoreFooter() {
  if (tui::TEchoZeile* footer = tui::FooterLine()) footer->Restore();
}

// The lines of every day; false (after the alert) when one could not be had.
bool FillLines(TWetterLister& view) {
  const TZeitAry& days = *ZeitAry();
  const ListLayout layout = CurrentLayout();
  for (int d = 1; d <= days.Count(); ++d) {
    if (!view.InitElement(WetterZeile(days, d, days.Jahreszeit(d), layout))) {
      Alert("Konnte Tag " + base::IntStr(d) + " nicht mehr belegen.");
      // The lines stored so far stay in the view, but WetterAnzeigen then skips ShowLines.
      return false;
    }
  }
  return true;
}

void ShowLines(TWetterLister& view) {
  tui::SetHelpContext(30, 4, 77, 23, 7);
  if (tui::TEchoZeile* footer = tui::FooterLine()) {
    footer->SetText(" F1=Hilfe │"_cp + FooterHint + " │ Fertig berechnet"_cp);
  }
  tui::TKeyRec rec;
  tui::SetNormalEnds(rec, tui::Keys({tui::ascii::kEsc}));
  // The header follows the current season, each line the season of its own day, so the two can
  // differ.
  view.Place(2, 3, 77, 23, WetterKopf(AktuelleJahreszeit(), DatumsSpalte), true, false);
  view.Choose(1, rec, 4);
}

}  // namespace

void (*PrintView)(TWetterLister& view) = nullptr;

TWetterLister* TWetterLister::Init(std::uint16_t capacity) {
  return MakeListOf<TWetterLister>(capacity, 50);
}

TWetterLister::TWetterLister() : TLLister(tui::Alignment::kLeft, false) {
  SetTypName("TWetterLister");
}

TWetterLister::~TWetterLister() { RestoreFooter(); }

void TWetterLister::ScrollKey(std::string& search) {
  if (tui::TEchoZeile* footer = tui::FooterLine()) {
    footer->InfoLeft(" F1=Hilfe │"_cp + FooterHint + " │ Alt-D=Drucken   Alt-E=Editor"_cp);
  }
  TLLister::ScrollKey(search);
  // The base class has dealt with the key by now. The codes below are scan codes, which a plain
  // key's code could match by chance.
  if (!KeyRecord().extended) return;
  if (KeyRecord().code == tui::scan::kAltD && PrintView != nullptr) PrintView(*this);
  if (KeyRecord().code == tui::scan::kAltE) WetterEditor(*this);
  if (KeyRecord().code == tui::scan::kAltS && !base::Testlauf()) WetterSpeichern(*this);
}

bool TWetterLister::RenewLine(int d) {
  const TZeitAry& days = *ZeitAry();
  return SetElement(d, WetterZeile(days, d, days.Jahreszeit(d), CurrentLayout()));
}

void WetterAnzeigen(bool load) {
  if (!base::OpenLevel()) return;
  const std::uint8_t level = base::SpeicherRegister()->Level();
  const TZeitAry* days = ZeitAry();
  TWetterLister* view =
      TWetterLister::Init(std::max<std::uint16_t>(1, days != nullptr ? days->Count() : 0));
  if (view == nullptr) return;
  if (load) WetterLadenDatei(*view);
  // A cancelled or failed load comes here too: weather that was current before it is still shown;
  // with none, the level opened above is closed again.
  if (WetterStatus != 2 || ZeitAry() == nullptr) {
    base::CloseLevel();
    return;
  }
  if (RelabelWeatherEntry != nullptr && !RelabelWeatherEntry()) {
    Alert("Keine Panik. Diesen Fehler gibt es gar nicht.");
  }
  if (FillLines(*view)) ShowLines(*view);
  // Closed only while the level noted after OpenLevel is still the current one; otherwise this
  // would close a different level.
  if (base::SpeicherRegister()->Level() == level) base::CloseLevel();
  RestoreFooter();
  tui::MainHelpContext();
}

void WetterLaden() {
  if (WeatherMayGo()) WetterAnzeigen(true);
}

}  // namespace nimbo::weather

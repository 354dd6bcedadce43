/*
 * Builds the menus, runs the main one and carries out its weather entry. CreateMenus must come
 * first, since BuildMenus and RunMainLoop work on the pointers it sets; BuildMenus then fills the
 * menus before the loop runs. The weather status steers both the label and the action of one
 * entry: RelabelWeatherEntry renews the text by the number kept in weather_entry, and WetterZeigen
 * chooses between computing and showing.
 */
#include "shell/main_menu.h"

#include <array>
#include <string_view>

#include "base/command_line.h"
#include "base/messages.h"
#include "calendar_tool/calendar_storage.h"
#include "calendar_tool/new_calendar.h"
#include "config/settings_dialogs.h"
#include "platform/cp437.h"
#include "platform/program_exit.h"
#include "settings/settings.h"
#include "tui/echo_line.h"
#include "tui/help.h"
#include "tui/lister.h"
#include "weather/forecast_state.h"
#include "weather/ui/forecast_screen.h"
#include "weather/ui/period_dialogs.h"
#include "weather/ui/unsaved_weather.h"
#include "weather/ui/weather_view.h"

namespace nimbo::shell {
namespace {

tui::TMenu* main_menu = nullptr;
tui::TMenu* info_menu = nullptr;
tui::TMenu* options_menu = nullptr;
tui::TMenu* calendar_menu = nullptr;
// The line of the weather entry in the main menu.
int weather_entry = 0;

constexpr std::string_view kWeatherLabel = " Wetter zeigen/drucken";

// The actions in the table take no argument, so each page number becomes a function of its own.
template <int Page>
void ShowHelpPage() {
  HelpPage(Page);
}

struct InfoEntry {
  std::string_view label;
  void (*action)();
};

// The order is that of the menu, the numbers are pages for HelpPage. The size must follow the
// list: a larger one would add entries with an empty label and a null action.
constexpr std::array<InfoEntry, 18> kInfoEntries{{
    {" Allgemeines", ShowHelpPage<2>},
    {" Credits", ShowHelpPage<1>},
    {" Programmbedienung", ShowHelpPage<3>},
    {" Zeitraum eingeben", ShowHelpPage<5>},
    {" Anfangs-/Enddatum eingeben", ShowHelpPage<6>},
    {" Wetter zeigen", ShowHelpPage<7>},
    {" Editor für das Wetter"_cpv, ShowHelpPage<15>},
    {" Optionen Wetter", ShowHelpPage<8>},
    {" Optionen allgemein", ShowHelpPage<9>},
    {" Drucker-Einstellungen", ShowHelpPage<13>},
    {" F1 (Informationen)", ShowHelpPage<11>},
    {" INI-Datei NIMBO.INI", ShowHelpPage<4>},
    {" Aventurische Klimainformation ", ShowHelpPage<10>},
    {" Kalender-Tool, Eingabe", ShowHelpPage<14>},
    {" Kalender-Tool, Anzeige", ShowHelpPage<12>},
    {" Editor für den Kalender"_cpv, ShowHelpPage<16>},
    {" Laden von Kalendern", ShowHelpPage<17>},
    {" Speichern von Kalendern", ShowHelpPage<18>},
}};

void Alert(std::string_view text) {
  if (tui::TEchoZeile* footer = tui::FooterLine()) footer->Echo(text);
}

bool BuildMainEntries() {
  if (!main_menu->AddAction(" Zeitraum eingeben", weather::ZeitraumEingeben) ||
      !main_menu->AddAction(" Anfangs-/Enddatum eingeben ", weather::DatumsspanneEingeben) ||
      !main_menu->AddAction(" Laden eines Wetters", weather::WetterLaden) ||
      !main_menu->AddAction(WeatherEntryLabel(weather::WetterStatus), WetterZeigen)) {
    return false;
  }
  // Read right after the weather entry went in as the fourth, so the count is its number. An entry
  // added between the two would make RelabelWeatherEntry change the wrong line.
  weather_entry = main_menu->Count();
  // With its blanks the rule is 28 characters wide, like the date entry above, and choosing it
  // does nothing.
  return main_menu->AddAction(" " + std::string(26, '\xC4') + " ", base::NoAction) &&
         main_menu->AddSubmenu(" Kalender-Tool", calendar_menu) &&
         main_menu->AddSubmenu(" Optionen", options_menu) &&
         main_menu->AddSubmenu(" Informationen", info_menu);
}

bool BuildInfoEntries() {
  for (const InfoEntry& entry : kInfoEntries) {
    if (!info_menu->AddAction(entry.label, entry.action)) return false;
  }
  return true;
}

bool BuildCalendarEntries() {
  return calendar_menu->AddAction(" Neuen Kalender berechnen   ", calendar::NeuerKalender) &&
         calendar_menu->AddAction(" Laden eines Kalenders", calendar::KalenderLaden) &&
         calendar_menu->AddAction(" Löschen eines Kalenders"_cp, calendar::KalenderLoeschen);
}

bool BuildOptionEntries() {
  return options_menu->AddAction(" Wetter-Einstellungen ", config::WetterEinstellungen) &&
         options_menu->AddAction(" Allgemein", config::AllgemeineEinstellungen);
}

}  // namespace

bool CreateMenus() {
  // The other three menus are given this pointer, so it must exist before them.
  main_menu = tui::TMenu::Init(7, nullptr, 21, 2, 60, 18, "Hauptmenü"_cp, false);
  if (main_menu == nullptr) return false;
  info_menu = tui::TMenu::Init(20, main_menu, 32, 3, 68, 23, "Informationen", false);
  if (info_menu == nullptr) return false;
  options_menu = tui::TMenu::Init(2, main_menu, 35, 8, 65, 15, "Programmeinstellungen", true);
  if (options_menu == nullptr) return false;
  calendar_menu = tui::TMenu::Init(3, main_menu, 15, 9, 45, 16, "Kalender-Tool", true);
  return calendar_menu != nullptr;
}

tui::TMenu* MainMenu() { return main_menu; }
tui::TMenu* OptionsMenu() { return options_menu; }

void RunMainLoop() {
  // In a test run the loop condition stops at this flag: WeatherMayGo is not asked, and the loop
  // has no end of its own.
  const bool testlauf = base::Testlauf();
  do {
    main_menu->Run();
  } while (testlauf || !weather::WeatherMayGo());
}

void BuildMenus() {
  if (!BuildMainEntries()) {
    Alert("Konnte Hauptmenü nicht erstellen!"_cp);
    platform::Halt(0);
  }
  if (!BuildInfoEntries()) Alert("Vergessen Sie's! Es gibt keine Infos.");
  if (!BuildOptionEntries()) Alert("Vergessen Sie's! Es gibt keine Schalter.");
  if (!BuildCalendarEntries()) Alert("Vergessen Sie's! Es gibt keinen Kalender.");
}

// Status 1 gives " [ Wetter zeigen/drucken ]", status 0 the same with one more blank at the end;
// the blank after the opening bracket belongs to kWeatherLabel.
std::string WeatherEntryLabel(std::uint8_t status) {
  const std::string label(kWeatherLabel);
  if (status == 2) return label;
  return " [" + label + (status == 1 ? " ]" : " ] ");
}

bool RelabelWeatherEntry() {
  // The number stays 0 until BuildMainEntries has added the entry; before that there is no line to
  // change.
  if (main_menu == nullptr || weather_entry == 0) return false;
  return main_menu->SetElement(weather_entry, WeatherEntryLabel(weather::WetterStatus));
}

void HelpPage(int page) {
  // ShowHelp takes no page, so the context has to be set first.
  tui::SetHelpContext(10, 3, 70, 23, page);
  tui::ShowHelp();
}

void WetterZeigen() {
  if (weather::WetterStatus == 1) {
    weather::Wettervorhersage();
    // With "Rechnen bei Bedarf sofort starten" on the forecast shows the weather itself.
    if (config::TheSettings().rechnen_sofort) return;
  }
  // The status is read again here: if Wettervorhersage left it at 2, the new weather is shown in
  // the same call.
  if (weather::WetterStatus == 2 && weather::ShowWeatherView != nullptr) {
    weather::ShowWeatherView();
  }
}

}  // namespace nimbo::shell

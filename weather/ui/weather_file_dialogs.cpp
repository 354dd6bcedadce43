/*
 * Saves and loads a weather under a name the user picks. WetterSpeichernUnter is the shared way of
 * saving, for the view and for WeatherMayGo; an empty name from it stands for a cancelled choice
 * as well as a failed save.
 */
#include "weather/ui/weather_file_dialogs.h"

#include <string>

#include "platform/cp437.h"
#include "tui/echo_line.h"
#include "tui/file_select.h"
#include "weather/ui/forecast_screen.h"
#include "weather/weather_file.h"

namespace nimbo::weather {
namespace {

constexpr std::string_view kExtension = "AGW";

void Alert(std::string_view text) {
  if (tui::TEchoZeile* footer = tui::FooterLine()) footer->Echo(text);
}

std::string WeatherLine(const std::string& directory, const platform::DirEntry& entry) {
  return WetterDateiInfo(directory, entry);
}

}  // namespace

std::string WetterSpeichernUnter(std::string_view suggestion) {
  const std::string name = tui::NameToSave(suggestion, kExtension);
  if (name.empty()) return name;
  if (!SaveWeatherFile(name)) {
    // The failure is told here, because the empty name does not show the caller which of the two
    // happened.
    Alert(kNichtGespeichert);
    return {};
  }
  if (tui::TEchoZeile* footer = tui::FooterLine()) {
    footer->InfoPause("Gespeichert: " + tui::ShownName(name));
  }
  return name;
}

void WetterSpeichern(TWetterLister& view) {
  const std::string name = WetterSpeichernUnter(view.FileName());
  if (!name.empty()) view.SetFileName(name);
}

void WetterLadenDatei(TWetterLister& view) {
  const std::string name = tui::SelectFile(view.FileName(), kExtension);
  if (name.empty()) return;
  const WeatherRead read = LoadWeatherFile(name);
  // The view takes the new name only after a successful read; otherwise it keeps its old one.
  if (read != WeatherRead::kRead) {
    Alert(LoadMessage(read));
    return;
  }
  ShowFooterHint(" │ Fertig berechnet"_cp);
  view.SetFileName(name);
}

void RegisterWeatherFileLines() { tui::SetFileLineBuilder(kExtension, WeatherLine); }

}  // namespace nimbo::weather

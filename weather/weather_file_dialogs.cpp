/*
 * Connects the weather view with the file windows and with the reading and writing of weather
 * files. The view's file name serves both directions: it is the suggestion, and it changes only
 * after a save or load has succeeded. Leaving a window without a name ends the action silently; a
 * failure ends it with a message in the footer.
 */
#include "weather/weather_file_dialogs.h"

#include <string>

#include "base/file_names.h"
#include "platform/cp437.h"
#include "platform/heap.h"
#include "tui/echo_line.h"
#include "tui/file_select.h"
#include "tui/question_windows.h"
#include "weather/weather_file.h"

namespace nimbo::weather {
namespace {

constexpr std::string_view kExtension = "AGW";
constexpr std::int32_t kFileListMemory = 5000;

void Alert(std::string_view text) {
  if (tui::TEchoZeile* footer = tui::FooterLine()) footer->Echo(text);
}

std::string WeatherLine(const std::string& directory, const platform::DirEntry& entry) {
  return WetterDateiInfo(directory, entry);
}

// A name to save under: from the file list while memory allows it, else typed; asked again
// while the user declines to overwrite. Empty when the user gives none.
std::string NameToSave(const std::string& suggestion) {
  for (;;) {
    // Free memory is asked anew in each round; at 5000 or less the name is typed.
    const std::string name = platform::MaxAvail() > kFileListMemory
                                 ? tui::SelectFile(suggestion, kExtension)
                                 : tui::AskFileName(suggestion, kExtension);
    if (name.empty() || !base::FileExists(name)) return name;
    // After a refusal the next round starts from the original suggestion, not from the refused
    // name.
    if (tui::JaNeinFenster(10, 10, "Die Datei existiert schon. Überschreiben"_cp)) return name;
  }
}

}  // namespace

void WetterSpeichern(TWetterLister& view) {
  const std::string name = NameToSave(view.FileName());
  if (name.empty()) return;
  if (!SaveWeatherFile(name)) {
    Alert(kNichtGespeichert);
    return;
  }
  view.SetFileName(name);
}

// Does not ask about unsaved edits itself; WetterLaden does so through WeatherMayGo before it gets
// here.
void WetterLadenDatei(TWetterLister& view) {
  const std::string name = tui::SelectFile(view.FileName(), kExtension);
  if (name.empty()) return;
  const WeatherRead read = LoadWeatherFile(name);
  if (read != WeatherRead::kRead) {
    Alert(LoadMessage(read));
    return;
  }
  view.SetFileName(name);
}

void RegisterWeatherFileLines() { tui::SetFileLineBuilder(kExtension, WeatherLine); }

}  // namespace nimbo::weather

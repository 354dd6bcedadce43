/*
 * Settles whether an edited weather may be dropped, asking until there is a clear answer; an empty
 * name from WetterSpeichernUnter means that nothing was saved.
 */
#include "weather/ui/unsaved_weather.h"

#include "base/command_line.h"
#include "platform/cp437.h"
#include "tui/question_windows.h"
#include "weather/forecast_state.h"
#include "weather/ui/weather_file_dialogs.h"

namespace nimbo::weather {

bool WeatherMayGo() {
  if (!WetterGeaendert || WetterStatus != 2 || base::Testlauf()) return true;
  for (;;) {
    switch (tui::JaNeinEscFenster(10, 10, "Das Wetter wurde geändert. Speichern"_cp)) {
      case tui::Answer::kYes:
        if (!WetterSpeichernUnter(WetterDatei).empty()) return true;
        // Leaves only the switch, so the loop asks again.
        break;
      case tui::Answer::kNo:
        return true;
      case tui::Answer::kEsc:
        return false;
    }
  }
}

}  // namespace nimbo::weather

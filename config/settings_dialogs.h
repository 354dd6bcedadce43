// The dialogs that change the settings: the weather and the general settings of the menu, and
// the printer settings before every printout. OK stores the edited values, Esc keeps the old.
#pragma once

#include <string_view>

namespace nimbo::config {

inline constexpr std::string_view kWetterEinstellungen = "Wetter-Einstellungen";
inline constexpr std::string_view kAllgemeineEinstellungen = "Allgemeine Einstellungen";

// The weather or the general settings, as the title says, in the window from column, row to
// column + width, row + height. Afterwards, also after Esc, the date conversion, the clock, the
// kind of the period dates and the beginning of summer follow the settings.
void SettingsDialog(std::string_view title, int column, int row, int width, int height,
                    int help_page);

// The two entries of the menu "Programmeinstellungen".
void WetterEinstellungen();
void AllgemeineEinstellungen();

// The printer settings; true when the user confirmed, which orders the printout.
bool PrinterSettings();

}  // namespace nimbo::config

// The state of the current forecast, alive for the whole run: the one day array, whether a
// weather exists, how its period was entered, and the hint that the footer shows for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "weather/day_array.h"
#include "weather/weather_texts.h"

namespace nimbo::weather {

// 0 no period yet, 1 a period entered but not computed, 2 a weather available.
extern std::uint8_t WetterStatus;
// The period was entered as a first and a last date: every day takes its calendar season.
extern bool DatumsModus;
// The weather list shows a date column.
extern bool DatumsSpalte;
// The weather was changed in the editor and not saved since; a new period and a loaded weather
// start without it.
extern bool WetterGeaendert;
// The file the weather was last loaded from or saved to; empty for the weather of a new period.
extern std::string WetterDatei;

// The season chosen for the period, which is the setting "Jahreszeit"; while a dated period is
// rolled the calendar season of the day, afterwards that of the last day.
std::uint8_t& AktuelleJahreszeit();

// The day arrays of the program; nothing before they are made or after the register released
// them.
TZeitAry* ZeitAry();
void SetZeitAry(TZeitAry* days);
// Makes them with tage days; false (after the message) when they cannot be made.
[[nodiscard]] bool MakeZeitAry(std::uint16_t tage);

// The first and the last day of the period until NIMBO.INI gives others.
inline constexpr std::uint16_t kStartdatumDefault = 1;
inline constexpr std::uint16_t kEndDatumDefault = 30;

// The status text behind " F1=Hilfe │" in the footer line, at most 60 characters. The shell
// sets it at start; a forecast and a loaded weather file put their period's description there.
inline constexpr std::string_view kStartHint = " Bitte Zeitraum oder Datumsspanne eingeben";
extern std::string FooterHint;
void SetFooterHint(std::string_view text);

// The description of the current period: by its dates in date mode, else by its season.
std::string PeriodeBeschreibung();

// The layout of the current weather list.
ListLayout CurrentLayout();

}  // namespace nimbo::weather

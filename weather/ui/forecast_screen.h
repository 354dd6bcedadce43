// The forecast on the screen: the menu action that rolls the current period with its progress,
// and the footer line that shows the period's hint.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nimbo::weather {

// The footer line with the hint and a tail such as " │ Fertig berechnet", shown at once;
// nothing while there is no footer line.
void ShowFooterHint(std::string_view tail);

// A seed for every later forecast of the menu action in place of NIMBO_SEED and the clock.
void FixForecastSeed(std::optional<std::uint64_t> seed);

// What the forecast asks of the main menu, which lies above it: the fourth entry's new label
// (false when it cannot be given), and the weather view. Each does nothing while the shell has
// not set it.
extern bool (*RelabelWeatherEntry)();
extern void (*ShowWeatherView)();

// The menu action: rolls the current period with the footer's hint, the progress box and,
// under VERBOSE, the "Verbose" window; then the weather view when the settings ask for it.
void Wettervorhersage();

}  // namespace nimbo::weather

// The printout of a list view: a bold title, the date of the printout with the number of
// entries, the column header, and the lines page after page.
#pragma once

#include <string>
#include <string_view>

#include "base/lists.h"
#include "printer/printer.h"
#include "weather/ui/weather_view.h"

namespace nimbo::printer {

// Prints the lines under the title and header with the printer settings. Interactively it asks
// first, may ask for sheets and can be stopped by a key; a batch run does none of that. False
// when the printout failed (after its message); true also when the user declined it.
[[nodiscard]] bool WetterDrucken(std::string_view titel, std::string_view kopf,
                                 const base::THeapList& lines, Waiting waiting);

// The title and header of the current weather's printout.
std::string WeatherTitle();
std::string WeatherHeader();

// Alt-D of the weather view: the printer settings, then the printout of the view's lines.
void DruckeWetterAnsicht(weather::TWetterLister& view);

// The current weather printed as its view would print it, for a batch command; false when the
// printout failed or its lines could not be had.
[[nodiscard]] bool DruckeWetter();

}  // namespace nimbo::printer

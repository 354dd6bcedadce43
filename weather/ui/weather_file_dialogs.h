// Saving the weather of a view to a file the user chooses, and loading one into it.
#pragma once

#include <string>
#include <string_view>

#include "weather/ui/weather_view.h"

namespace nimbo::weather {

// Asks for a name (the suggestion first), asks before overwriting, saves and says so in the
// footer. The name written; empty when the user gave none or the save failed (after its message).
std::string WetterSpeichernUnter(std::string_view suggestion);

// The same from the view, with its file as suggestion; the view keeps the name once the file is
// written.
void WetterSpeichern(TWetterLister& view);

// Lets the user choose a weather file and loads it as the current weather; the view keeps the
// name once the file is loaded. A failure says so and changes nothing.
void WetterLadenDatei(TWetterLister& view);

// The information column of weather files in the file selection.
void RegisterWeatherFileLines();

}  // namespace nimbo::weather

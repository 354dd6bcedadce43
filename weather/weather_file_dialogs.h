// Saving the weather of a view to a file the user chooses, and loading one into it.
#pragma once

#include "weather/weather_view.h"

namespace nimbo::weather {

// Asks for a name (the view's file as suggestion), asks before overwriting, and saves; the view
// keeps the name once the file is written.
void WetterSpeichern(TWetterLister& view);

// Lets the user choose a weather file and loads it as the current weather; the view keeps the
// name once the file is loaded. A failure says so and changes nothing.
void WetterLadenDatei(TWetterLister& view);

// The information column of weather files in the file selection.
void RegisterWeatherFileLines();

}  // namespace nimbo::weather

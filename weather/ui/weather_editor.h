// The weather editor: the days of the view changed one value at a time, each kept within what
// the forecast's dice allow after the day before, and the following days corrected to fit.
#pragma once

#include "weather/ui/weather_view.h"

namespace nimbo::weather {

// Edits the day under the view's bar until Return (the changes stay) or Esc (they go).
void WetterEditor(TWetterLister& view);

}  // namespace nimbo::weather

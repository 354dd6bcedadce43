// The year reckoning chosen in the settings, the one the calendar lines are written in.
#pragma once

#include "calendar/reckoning.h"

namespace nimbo::calendar {

// Where the choice is kept: the year-reckoning list sets it when it is built; nothing before.
extern const TJahresrechnung* (*ReckoningChoice)();

// The chosen reckoning, or nothing while no list keeps the choice.
const TJahresrechnung* GewaehlteJahresrechnung();

}  // namespace nimbo::calendar

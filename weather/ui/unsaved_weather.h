// The question before a weather the user has edited and not saved is replaced or dropped.
#pragma once

namespace nimbo::weather {

// Whether the current weather may go. An edited weather not saved since asks "Das Wetter wurde
// geändert. Speichern [J/N] ?": yes saves it (and asks again when the save was cancelled or
// failed), no lets it go, Esc keeps it (false). No question in a test run, which cannot save.
bool WeatherMayGo();

}  // namespace nimbo::weather

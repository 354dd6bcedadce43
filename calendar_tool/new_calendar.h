// Computing a new calendar, and deleting a calendar file (which keeps it as a backup).
#pragma once

namespace nimbo::calendar {

// The menu's " Neuen Kalender berechnen   ": asks for the range and the layout, computes one
// line a day (or the elements that make them) and shows the calendar.
void NeuerKalender();

// The menu's " Löschen eines Kalenders": renames the chosen file to the extension BAK after two
// questions; never over an existing backup.
void KalenderLoeschen();

}  // namespace nimbo::calendar

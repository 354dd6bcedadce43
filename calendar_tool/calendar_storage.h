// Calendars in files: saving the view's calendar, loading one into a view, the menu's
// "Laden eines Kalenders", and the information column of calendar files in the file selection.
#pragma once

#include <string>
#include <string_view>

#include "calendar_tool/calendar_view.h"
#include "platform/files.h"

namespace nimbo::calendar {

// Asks for a name and saves; the view's title and its changed mark follow only a save that
// succeeded, and a failed one leaves an old file as it was.
void KalenderSpeichern(TKalenderLister& view);

// Asks for a calendar file and reads it into the view. The settings "Beginn" and "Ende" and the
// view's layout take the file's only when lines came; a failed load changes nothing.
void KalenderDateiLesen(TKalenderLister& view);

// The main menu's " Laden eines Kalenders".
void KalenderLaden();

// The file list's line of a calendar file: name, range, layout and size, or name and "???".
std::string KalenderDateiInfo(const std::string& directory, const platform::DirEntry& entry);

// The calendar tool's start: its information column in the file selection.
void StartCalendarTool();

}  // namespace nimbo::calendar

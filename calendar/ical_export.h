// The calendar for calendar programs: an iCalendar file (RFC 5545) with one all-day event per
// real day, its summary the day's Aventurian date.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "calendar/conversion.h"
#include "calendar/reckoning.h"
#include "platform/clock.h"

namespace nimbo::calendar {

// What one export holds: the real days from begin to end, under a conversion and a year
// reckoning (their numbers are part of every event's UID, so that exporting again replaces the
// events of the same settings and never those of others), stamped with a moment in UTC.
struct IcalExport {
  RealDay begin;
  RealDay end;
  Datumsform form;
  platform::DateTime stamp;
};

// A text value with backslash, semicolon, comma and line end escaped.
std::string IcalEscape(std::string_view utf8);

// Appends a content line ended by CR LF, folded into lines of at most 75 octets, each
// continuation begun by a blank; a fold never splits a UTF-8 character.
void AppendIcalLine(std::string& out, std::string_view line);

// The morning's Aventurian date, before July 1996 morning " / " afternoon (code page 437).
std::string IcalSummary(const RealDay& d, const Datumsform& form);

// Takes the next piece of the file; 0 or a DOS error, which ends the export.
using IcalSink = std::function<int(std::string_view)>;

// The whole file in pieces of about 64 KiB; 0 or the sink's first error.
[[nodiscard]] int WriteIcal(const IcalExport& calendar, const IcalSink& sink);

// The file written whole or not at all; 0 or a DOS error, the old file untouched on failure.
[[nodiscard]] int SaveIcal(std::string_view path, const IcalExport& calendar);

}  // namespace nimbo::calendar

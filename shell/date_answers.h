// The answers of "nimbo datum" beside the line of a real date: the real days of an Aventurian
// date, and a real day as a row for other programs.
#pragma once

#include <string>

#include "calendar/aventurian_date.h"
#include "calendar/conversion.h"
#include "calendar/reckoning.h"
#include "shell/batch_formats.h"

namespace nimbo::shell {

// The real days (and halves) on which the date falls under the form's conversion, each with the
// date's line in its reckoning; text is the date as given, for the messages. 0, or 2 after the
// one line that says why there is none.
int PrintRealDaysOf(const std::string& text, const calendar::AventurianDate& date,
                    const calendar::Datumsform& form, Format format, bool raw);

// The row of a real day, naming the half asked for before July 1996.
void PrintDayRow(Format format, const calendar::RealDay& day, const calendar::Datumsform& form,
                 bool morning);

}  // namespace nimbo::shell

// The days of a calendar for other programs: csv, json or markdown, one row per real day, under
// a conversion and a year reckoning.
#pragma once

#include <string>
#include <string_view>

#include "calendar/calendar_day.h"
#include "shell/batch_formats.h"
#include "shell/batch_options.h"

namespace nimbo::shell {

class CalendarRows {
 public:
  // Writes the head, which names the form's numbers. with_half adds the field that names the half
  // a date is asked for.
  CalendarRows(Format format, bool with_half, const calendar::Datumsform& form, BatchOutput& out);
  CalendarRows(const CalendarRows&) = delete;
  CalendarRows& operator=(const CalendarRows&) = delete;
  // Writes the end.
  ~CalendarRows();

  // half: "vormittags", "nachmittags", or empty for a whole day.
  void Row(const calendar::KalenderTag& day, std::string_view half = {});

 private:
  Format format_;
  bool with_half_;
  BatchOutput& out_;
  std::string held_;  // the last json row, until it is known whether another follows
};

// The rows of the real days from begin to last.
void PrintCalendarRows(Format format, const calendar::RealDay& begin, const calendar::RealDay& last,
                       const calendar::Datumsform& form);

}  // namespace nimbo::shell

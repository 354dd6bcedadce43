// The lines of a calendar: one per real day in two columns (morning, afternoon, Novadi), or one
// per Aventurian day in one column; the range a calendar may cover, and the loop that fills it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/line_buffer.h"
#include "base/lists.h"
#include "calendar/reckoning.h"

namespace nimbo::calendar {

// The title and the column header of a calendar's printout; the file title is ": " + its file
// name, or empty for a calendar never saved.
std::string KalenderDruckTitel(std::string_view datei_titel);
std::string KalenderDruckKopf(bool zwei_spalten);

// "     1.1.1996": the date right-aligned in 13 characters, the year in 4.
std::string KalenderTagText(const RealDay& d);

// "   1.1.1996  Mo Er 23PRA 26nH Hel      Ma 24PRA 26nH          9T27G/1T28G ".
std::string KalenderZeileZwei(std::string_view day_text, const RealDay& d, const Datumsform& form);
// "Er 23PRA 26nH Hel     9T27G".
std::string KalenderZeileEins(const RealDay& d, bool morning, const Datumsform& form);

// The lines of a day: one in two columns; in one column one per Aventurian day, two where a
// real day has two halves (before July 1996).
constexpr int LinesOfDay(bool two_columns, bool two_halves) {
  return two_columns || !two_halves ? 1 : 2;
}

// Walks the real days from a first day on and makes the calendar lines of each. What a month
// gives all its days (the date's end, the weekday, the moon's count, the era) and the Aventurian
// years that the halves of the days fall in are worked out when the walk comes to them, not for
// every line.
class CalendarCursor {
 public:
  CalendarCursor(const RealDay& first, bool two_columns, const Datumsform& form);

  const RealDay& Day() const { return day_; }
  const Datumsform& Form() const { return form_; }
  int Lines() const { return LinesOfDay(two_columns_, two_halves_); }
  // Puts line 0 or 1 of the day; in one column line 0 is the morning.
  void PutLine(base::LineBuffer& out, int line);
  // The two-column line after its date: moon, weekday, the Aventurian dates, the Novadi date.
  void PutZweiAfterDate(base::LineBuffer& out);
  // To the next real day.
  void Advance();

 private:
  void EnterMonth();
  void PutDate(base::LineBuffer& out);
  // The Aventurian date of a half of the day, at most 20 characters in a column of width.
  void PutPart(base::LineBuffer& out, int doy, bool morning, std::size_t width);

  RealDay day_;
  bool two_columns_;
  Datumsform form_;
  int month_length_ = 0;
  bool two_halves_ = false;
  // The day text of the month's days from the 1st to the 99th, with the digits of the day at
  // day_digits_; none for a month or year of another length.
  std::optional<std::array<char, 13>> day_text_;
  std::size_t day_digits_ = 0;
  std::optional<int> moon_count_base_;
  int weekday_ = 0;
  // The years of the morning and of the afternoon.
  std::array<AvYear, 2> years_;
};

// The calendar's first year.
inline constexpr int kFirstYear = 1600;
// A calendar covers at most 44 calendar years.
inline constexpr int kMaxYears = 44;

// Begin and end as real days: both must be real dates, the begin from 1600 on and strictly
// before the end (compared as year, month, day).
bool RangeAccepted(std::string_view beginn, std::string_view ende);
RealDay ReadRealDay(std::string_view text);

// The end moved back to 44 calendar years after the begin's year when it lies later; the 29th of
// February of a year without it becomes the 28th.
RealDay CutToMaxYears(const RealDay& begin, const RealDay& end);

// Lines that are made when they are shown, to keep a few bytes a day instead of the text: the
// day and the numbers of the conversion and reckoning it is written in.
class KalenderElement : public base::ListElement {
 public:
  std::int16_t GetNr() const override;

 protected:
  void Keep(const RealDay& d, const Datumsform& form);
  RealDay Day() const { return {year_, month_, day_}; }
  Datumsform Form() const;

 private:
  std::uint8_t day_ = 0, month_ = 0;
  std::uint16_t year_ = 0;
  std::uint8_t umrechnung_ = 0, jahresrechnung_ = 0;
};

class KalenderElementZwei : public KalenderElement {
 public:
  static std::unique_ptr<KalenderElementZwei> Init(const RealDay& d, const Datumsform& form);
  std::string GetText() const override;
};

class KalenderElementEins : public KalenderElement {
 public:
  static std::unique_ptr<KalenderElementEins> Init(const RealDay& d, bool morning,
                                                   const Datumsform& form);
  std::string GetText() const override;

 private:
  bool morning_ = true;
};

struct CalendarFill {
  bool cut = false;  // the loop stopped before the end
  bool any = false;  // at least one line
  std::string ende;  // the last day with a line: the last 10 characters of its day text
  RealDay last;      // that day
};

// Adds the lines of every real day from begin to end to the list: text lines, or in the
// memory-saving way elements that make their line when asked. Stops when a line cannot be
// added, or after a day when less than 5000 bytes are free in one block. on_day sees each day
// text before its lines (the progress).
CalendarFill FillCalendar(base::TList& list, const RealDay& begin, const RealDay& end,
                          bool two_columns, bool memory_saving, const Datumsform& form,
                          const std::function<void(const std::string&)>& on_day = {});

// What FillCalendar gives for a list that can take most_lines, found without making a line, when
// the list would surely have the memory for them all (else nothing): only its size can then cut
// the calendar, and its lines can go out as they are made instead.
[[nodiscard]] std::optional<CalendarFill> PlanCalendar(const RealDay& begin, const RealDay& end,
                                                       bool two_columns, std::size_t most_lines);
// Gives put the calendar as text, in blocks of whole lines: every line that FillCalendar adds to
// such a list, without its trailing blanks and ended by a line feed.
void PutCalendar(const RealDay& begin, const RealDay& end, bool two_columns, const Datumsform& form,
                 std::size_t most_lines, const std::function<void(std::string_view)>& put);

}  // namespace nimbo::calendar

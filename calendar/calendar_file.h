// The calendar file (AGK): a header of five text lines, then one line per calendar line, each
// ended by CR LF. Two older formats are still read.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/lists.h"

namespace nimbo::calendar {

inline constexpr int kCalendarFormat = 3;
inline constexpr std::string_view kCalendarSignature = "Nimbo Kalender";

struct CalendarHeader {
  bool zwei_spalten = false;
  std::string beginn;  // first day, at most 10 characters
  std::string ende;    // last day
  friend bool operator==(const CalendarHeader&, const CalendarHeader&) = default;
};

// The next line of a file, or nothing at its end (or after a read error).
using NextLine = std::function<std::optional<std::string>()>;

// Reads the header: format 1 (first and last day, one column), 2 (flag, first, last) or
// 3 ("Nimbo Kalender", flag, first, last). Nothing when the lines do not make one, a missing
// line included.
[[nodiscard]] std::optional<CalendarHeader> KalenderKopfLesen(const NextLine& next);

// The five header lines of the current format.
std::vector<std::string> KalenderKopf(const CalendarHeader& header);

struct CalendarFileContents {
  CalendarHeader header;
  std::vector<std::string> lines;
  friend bool operator==(const CalendarFileContents&, const CalendarFileContents&) = default;
};

// A whole calendar file read from its bytes, by the rules of the program's text files.
[[nodiscard]] std::optional<CalendarFileContents> ReadCalendarBytes(std::string_view bytes);

// A calendar file read whole: nothing when it is none (error then 0) or cannot be read (error then
// the DOS error).
[[nodiscard]] std::optional<CalendarFileContents> ReadCalendarFile(std::string_view path,
                                                                   int& error);

// Writes header and the texts of every element of the list, whole or not at all; 0 or a DOS
// error, the old file untouched on failure. failed_line, when given, receives the element whose
// line could not be written (0 for a failure outside the lines).
[[nodiscard]] int SaveCalendarFile(std::string_view path, const CalendarHeader& header,
                                   const base::TList& list, int* failed_line = nullptr);

}  // namespace nimbo::calendar

// The three character sets' control sequences as the printers know them, written out for the
// tests on their own, and the lines of a printout with the default indent.
#pragma once

#include <string>

#include "base/dates.h"
#include "base/strings.h"
#include "printer/printer.h"

namespace nimbo::testing {

inline const std::string kEsc = "\x1b";
inline const std::string kCrLf = "\r\n";
inline const std::string kFf = "\f";
inline const std::string kIndent(7, ' ');

struct Set {
  int number;
  std::string setup;  // reset, character table, large spacing, 94 columns
  std::string bold_on, bold_off, underline_on, underline_off;
  char line_char;
};

inline const Set kPclSet{printer::kRoman8,
                         kEsc + "E" + kEsc + "&s1C" + kEsc + "(10U" + kEsc + "&l6D" + kEsc + "&k4S",
                         kEsc + "(s3B",
                         kEsc + "(s0B",
                         kEsc + "&d0D",
                         kEsc + "&d@",
                         '\xC4'};
inline const Set kEscPSet{printer::kIso21,
                          kEsc + "@" + kEsc + "t\x01" + kEsc + "6" + kEsc + "R" +
                              std::string(1, '\0') + kEsc + "2" + kEsc + "M",
                          kEsc + "E",
                          kEsc + "F",
                          kEsc + "-\x01",
                          kEsc + "-" + std::string(1, '\0'),
                          '\xC4'};
// No line spacing of its own: its empty sequence goes out like text, as the indent's blanks.
inline const Set kAsciiSet{printer::kAscii,
                           kEsc + "@" + kEsc + "t\x01" + kEsc + "\x06" + kIndent + kEsc + "M",
                           kEsc + "E",
                           kEsc + "F",
                           "",
                           "",
                           '-'};

inline std::string Line(const std::string& text) { return kIndent + text + kCrLf; }

// "Ausdruck vom ..." with today's date and the number of lines.
inline std::string DateLine(int n) {
  return base::PadRight("Ausdruck vom " + base::TodayText(), 63, ' ') + " (" +
         base::PadLeft(std::to_string(n), 3, ' ') + " Eintr\x84ge)";
}

// The three header lines as a set prints them: the column header underlined, or a dashed line
// below it where the set cannot underline.
inline std::string Headers(const Set& set, const std::string& title, int n,
                           const std::string& kopf) {
  const std::string top = Line(set.bold_on + title + set.bold_off) + Line(DateLine(n));
  if (!set.underline_on.empty()) return top + set.underline_on + Line(kopf) + set.underline_off;
  return top + Line(kopf) + Line(std::string(87, set.line_char));
}

}  // namespace nimbo::testing

// The batch commands of the calendar: "nimbo datum" and "nimbo kalender".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbo::shell {

// A real day as the command line gives it: "T.M.JJJJ" with a four-digit year, a weekday of two
// letters and a blank before it allowed. Gives the date without the weekday.
[[nodiscard]] std::optional<std::string> DateArgument(const std::string& text);

// nimbo datum [DATUM|AVENTURISCHES-DATUM] [--nachmittags] [--umrechnung 1..4]
//   [--jahresrechnung 1..4] [--format text|csv|json|markdown] [--cp437]
[[nodiscard]] int RunDatum(const std::vector<std::string>& args);

// nimbo kalender [--von DATUM] [--bis DATUM] [--einspaltig|--zweispaltig] [--umrechnung N]
//   [--jahresrechnung N] [--format text|csv|json|markdown] [--speichern DATEI.AGK]
//   [--ical DATEI.ics] [--cp437] [--drucken]
[[nodiscard]] int RunKalender(const std::vector<std::string>& args);

// nimbo zeige DATEI.AGK [--cp437] [--drucken]: the lines of a calendar file as "kalender" gives
// them, or printed under the title that names the file.
[[nodiscard]] int RunZeigeKalender(const std::string& path, bool raw, bool print);

extern const std::string_view kDatumHelp;
extern const std::string_view kKalenderHelp;

}  // namespace nimbo::shell

// Aventurian dates with their year, read as the program writes them and in the plain spellings:
// "Fe 30HES 1048nBF", "30 HES 1048 BF", "12PRA 26nH", "2515 Ho", "Er 23PRA 26nH Hel".
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "calendar/reckoning.h"

namespace nimbo::calendar {

struct AventurianDate {
  std::string weekday;  // the code in front in upper case, or empty
  int doy = 0;          // 1..365
  int year = 0;         // the number as written, negative for the years before ("5vBF" is -5)
  YearForm form = YearForm::kHal;
  int mada = 0;  // the Mada phase 1..4 written behind ("Neu", "Kel", "Rad", "Hel"), or 0
};

// The date of a text; nothing for a text that is none (a day the month does not have, a year
// without its reckoning, anything left over). Month codes and the rest in any letter case.
std::optional<AventurianDate> ReadAventurianDate(std::string_view text);

// The year after Hal of a date's year, or nothing for a year its form does not have (0 nH).
std::optional<int> HalJahrOf(const AventurianDate& date);

// True when the weekday and the Mada written beside the date (if any) are those that the day
// has in the reckoning.
bool FitsTheDay(const AventurianDate& date, int hal_jahr, const Jahresrechnung& reckoning);

}  // namespace nimbo::calendar

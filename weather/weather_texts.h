// The texts of a weather day as the list shows them, the header above the list, and the
// one-line descriptions of a period.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "weather/day_array.h"

namespace nimbo::weather {

// The three texts of a day: its situation, its wind, and the third column (temperature word,
// at sea the wind direction). Every stored byte has one, often the empty text.
struct DayTexts {
  std::string_view lage;
  std::string_view wind;
  std::string_view third;  // emptied at sea when there is no wind to have a direction
};
DayTexts TagesTexte(std::uint8_t code, int lage, int wind, int temperatur);

// What the lines of a weather list depend on besides the days.
struct ListLayout {
  bool datums_spalte = false;
  bool novadi = false;      // dates as "3T07G" instead of "12PRA"
  std::uint16_t start = 1;  // the day number of day 1
  bool verbose = false;     // marks the days whose season is not their calendar season
  std::uint8_t abstand_sommerbeginn = 0;  // the season shift the calendar seasons are read with
};

// The date of a day of the period, 5 characters; day 0 is the day before the start.
std::string TagesDatum(const ListLayout& layout, int day);

// The list line of a day under its season code: 68 characters on land, 65 at sea, 6 more with
// the date column.
std::string WetterZeile(const TZeitAry& days, int day, std::uint8_t code, const ListLayout& layout);

// The header above the lines, by the current season.
std::string WetterKopf(std::uint8_t season, bool datums_spalte);

// " 12 Tage von 1PRA bis 12PRA": a period given by its first and last date (texts of the date
// objects).
std::string PeriodeDatum(int count, std::string_view start, std::string_view end);
// " 90 Tage im Sommer", " 3 Tage auf See": a period given by a season.
std::string PeriodeSaison(int count, std::uint8_t season);

}  // namespace nimbo::weather

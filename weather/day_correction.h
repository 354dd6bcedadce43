// What the dice of the forecast could have made of a day after the day before it, and the moving
// of a day into those ranges, which keeps an edited weather one the forecast could have rolled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "weather/day_array.h"

namespace nimbo::weather {

// How the forecast rolled day d (d >= 1) of the current period.
struct DayRule {
  bool sea = false;
  std::uint8_t base_season = 0;   // the tables of the day's wind and temperature bases
  std::uint8_t drift_season = 0;  // the season in which day d − 1 left day d its base
  std::optional<int> fixed_lage;  // 1 PRA and the Nameless Days under weather control
  int temp_shift = 0;             // a day shifted into a warmer or colder season
};

// The rule of day d: in a period given by dates each day has the season of its date, and the day
// before left it its base in the season of that day's date; otherwise every day has the current
// season.
DayRule RuleOf(const TZeitAry& days, int d);

// Moves the values of day d into their ranges after day d − 1; text receives the ranges as the
// bottom line of the view shows them. True when a value changed.
bool TagKorrigieren(TZeitAry& days, int d, std::string& text);

// Whether TagKorrigieren would change day d; the day keeps its values.
bool TagPruefen(TZeitAry& days, int d, std::string& text);

}  // namespace nimbo::weather

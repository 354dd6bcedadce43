// Days of the Aventurian year: twelve months of 30 days and the five Nameless Days, the four
// seasons, and the two text forms of a day ("12PRA" and the Novadi "3T07G").
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nimbo::calendar {

inline constexpr int kDaysPerYear = 365;
inline constexpr int kNovadiNewYear = 143;  // 23 BOR

// The day of the year 1..365 of a day number (0 stays 0, no date). Inline: a calendar line asks
// for it a dozen times.
inline std::int16_t NormTag(std::int32_t n) {
  if (n >= 1 && n <= kDaysPerYear) return static_cast<std::int16_t>(n);
  // The double-time era counts two Aventurian days a real day: a year's days run to 730.
  if (n > kDaysPerYear && n <= 2 * kDaysPerYear) return static_cast<std::int16_t>(n - kDaysPerYear);
  return static_cast<std::int16_t>((static_cast<std::int64_t>(n) - 1) % kDaysPerYear + 1);
}

// The season 1..4 of a day, with summer beginning shift days early ("Abstand 1PRA zum
// Sommerbeginn").
std::uint8_t JahreszeitVonTag(std::uint16_t d, int shift);
// The first day of the year of a season (folded into 1..4) under that shift.
std::int16_t JahreszeitBeginn(std::int32_t s, int shift);

// The three letters of month 1..13; blanks for any other month.
std::string MonatsKuerzel(int m);
// The month of a code in any letter case, 0 for none.
int MonatAusKuerzel(std::string_view text);

// " 1PRA", "23BOR", " 5NAM": always 5 characters.
std::string DatumText(std::int32_t d);
// The same in a table, whose texts stand at the start of kDayTextChunk characters that can all
// be read.
inline constexpr std::size_t kDayTextChunk = 8;
std::string_view DatumTextView(std::int32_t d);
// The day of a month-code text ("12pra", "5NAM"); 0 when it is no date. The day of the month is
// not limited: "35PRA" is 35.
int DatumAusText(std::string_view text);

// "1T01G" .. "9T40G" and "1RHEL" .. "5RHEL".
std::string NovadiText(std::int32_t d);
// The same in a table, as DatumTextView.
std::string_view NovadiTextView(std::int32_t d);
// The day 1..365 of a Novadi text, 0 when it is none.
int NovadiAusText(std::string_view text);

// The day 1..365 of a text of either form, the month-code form read first, so that every text
// either writer gives is read as it was written ("1RON" would be a Novadi closing day too). Days
// beyond a month fold into the year ("35PRA" is 5 RON); 0 when the text is no date.
int DayOfEitherForm(std::string_view text);

// The day delta months after day d (1..365), round the year, on the same day of the month; the
// Nameless Days are a month of five days, whose last day stands in for the later ones.
int MonthStepped(int d, int delta);

// "Sommer" .. "Seewetter" for 1..6, empty for 0, "Niederhöllen-Pandämonium" for the rest.
std::string JahreszeitName(int j);

}  // namespace nimbo::calendar

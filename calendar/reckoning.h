// The Aventurian year of a real date in four reckonings, the Aventurian weekday and the Mada,
// and the one-line Aventurian text of a real date.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/line_buffer.h"
#include "calendar/conversion.h"
#include "calendar/day_of_year.h"

namespace nimbo::config {
struct Settings;
}  // namespace nimbo::config

namespace nimbo::calendar {

// The year after Hal, without a year 0. doy is the day of the year; 0 makes it be computed by
// the conversion (and handed back) where the double-time era needs it. The text is read whole:
// only its month and year count.
int HalJahr(std::string_view date, int& doy, bool morning, Conversion conversion);
// From July 1996 one Hal year a real year, July to June, counted from 1970: 1 July 1996 begins
// 1996 − 1970 + 1 = 27 Hal.
inline constexpr int kHalEpochYear = 1970;
// Before it two a real year, one a half-year, counted from 1983 so that the second half of 1996
// is 27 Hal as well: (1996 − 1983) × 2 + 1.
inline constexpr int kDoubleTimeEpochYear = 1983;
// An Aventurian year of the double-time era begins up to a few weeks from 1 January or 1 July,
// as the conversion puts it: in the months beside those a day late in the year (above 250) is
// still in the year before, one early in it (below 100) already in the next; no day between
// them comes there.
inline constexpr int kLateInTheYear = 250;
inline constexpr int kEarlyInTheYear = 100;

// The Hal year of a real day whose Aventurian day of the year is known. Inline: each half of a
// calendar line asks for it.
inline int HalJahr(const RealDay& date, int doy) {
  if (!VorJuli1996(date.month, date.year)) {
    return date.year - kHalEpochYear + (date.month > 6 ? 1 : 0);
  }
  // The half of the real year: 0 for January to June, 1 for July to December, −1 and 2 for days
  // near its ends that lie in a neighbouring half's Aventurian year.
  int c = date.month <= 6 ? 0 : 1;
  if (date.month == 1 && doy > kLateInTheYear) c = -1;
  if (date.month == 6 && doy < kEarlyInTheYear) c = 1;
  if (date.month == 7 && doy > kLateInTheYear) c = 0;
  if (date.month == 12 && doy < kEarlyInTheYear) c = 2;
  const int h = (date.year - kDoubleTimeEpochYear) * 2 + c;
  // There is no year 0: the year before 1 Hal is 1 vH (−1).
  return h < 1 ? h - 1 : h;
}
int BFJahr(int h);
int HorasJahr(int h);
std::string HalJahrText(int h);    // "26nH", "3vH"
std::string BFJahrText(int h);     // "1019nBF", "5vBF"
std::string HorasJahrText(int h);  // "2512 Ho", "5vHo"

// 1..7, or −1..−5 for the Nameless Days 361..365.
int AvWochentag(int doy, int h);
// The day of the year (1..7) of the first Erdstag.
int MadaZyklusStart(int h);
// 1 Neumond, 2 Kelch, 3 Rad, 4 Helm on the day a phase begins, else 0.
int MadaPhase(int doy, int h);
// Seven characters: "Neumond", "Kelch  ", "Rad    ", "Helm   ", or blanks.
std::string MadaWort(int p);

// The weekday codes of a reckoning for the values −5..7, at most 7 characters each.
using WeekdayCodes = std::array<std::string, 13>;

// The plain codes: "--" for the Nameless Days and 0, then Wi Er Ma PR Ro Fe Wa.
WeekdayCodes PlainWeekdayCodes();

// How a year is written: after Hal ("26nH", "3vH"), after Bosparans Fall ("1048nBF", "1048BF",
// "5vBF"), which the demonologists' count writes too, or after Horas ("2515 Ho", "5vHo").
enum class YearForm : std::uint8_t { kHal, kBosparansFall, kHoras };

// The year as the program writes it in a form: "1048nBF", "2515 Ho".
std::string YearTextIn(YearForm form, int hal_jahr);

// One of the four year reckonings of "Jahresrechnung nach": its number, weekday codes and years.
class Jahresrechnung {
 public:
  Jahresrechnung(int number, const WeekdayCodes& codes, YearForm form);

  int Nr() const { return number_; }
  // The code of a weekday; values outside −5..7 count as 0.
  const std::string& WeekdayCode(int w) const;
  // The year of a Hal year in the reckoning, and its text.
  int Jahr(int h) const;
  std::string YearText(int h) const;

 private:
  WeekdayCodes codes_;
  std::uint8_t number_;
  YearForm form_;
};

inline constexpr int kJahresrechnungen = 4;
// Reckoning 1..4: 1 Hal, 2 Bosparans Fall, 3 Horas, 4 the demonologists' count; nothing for any
// other number.
const Jahresrechnung* JahresrechnungNr(int n);
// Its title as the settings show it ("Hal (nH)"); empty for no reckoning.
std::string_view JahresrechnungTitel(int n);

// How real days are written as Aventurian ones: the conversion and the year reckoning.
struct Datumsform {
  Conversion umrechnung = AufSonnenwende;
  const Jahresrechnung* jahresrechnung = JahresrechnungNr(1);
};
// Conversion and reckoning by their numbers, 1..4 each; nothing when either is none.
std::optional<Datumsform> DatumsformNr(int umrechnung, int jahresrechnung);
// Those that settings choose. Settings read from a file or a dialog hold only numbers that name
// a conversion and a reckoning; any other counts as the default.
Datumsform DatumsformOf(const config::Settings& settings);

// What an Aventurian year gives each of its days: its text in a reckoning, the weekday of its
// days and their Mada. The loops that walk days make it once a year, not once a day.
class AvYear {
  // A weekday code (at most 7 characters) and a blank; a blank and the year's text (at most 16).
  static constexpr std::size_t kCodePiece = 8;
  static constexpr std::size_t kYearPiece = 24;

 public:
  AvYear() = default;
  AvYear(int h, const Jahresrechnung& reckoning);

  // The Hal year; 0 for none (there is no year 0).
  int Hal() const { return h_; }
  // As AvWochentag and MadaPhase of the day in this year.
  int Wochentag(int doy) const;
  int Mada(int doy) const;
  // Writes the line of a day of the year at p, which has room for kRoom characters; where the
  // line ends (it is at most 34 long; what lies behind it is no part of it).
  static constexpr std::size_t kRoom = kCodePiece + kDayTextChunk + kYearPiece + 4;
  char* WriteZeile(char* p, int doy) const;

 private:
  int h_ = 0;
  std::array<std::array<char, kCodePiece>, 13> codes_{};
  std::array<std::uint8_t, 13> code_sizes_{};
  std::array<char, kYearPiece> year_{};
  std::size_t year_size_ = 0;
  int weekday_shift_ = 0;
  int mada_start_ = 0;
  int mada_shift_ = 0;
};

// "Er 23PRA 26nH Hel": weekday, day, year and the first three letters of the Mada word.
std::string AvDatumZeile(std::string_view date, const Datumsform& form, bool morning);
// Puts it for a day whose Aventurian day of the year is known.
void PutAvDatumZeile(base::LineBuffer& out, const RealDay& date, int doy,
                     const Jahresrechnung& reckoning);
// Puts it for a day of the year in its Aventurian year.
void PutAvDatumZeile(base::LineBuffer& out, int doy, const AvYear& year);

}  // namespace nimbo::calendar

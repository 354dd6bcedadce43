#include "calendar/conversion.h"

#include <algorithm>

#include "base/dates.h"
#include "calendar/day_of_year.h"
#include "calendar/gregorian.h"

namespace nimbo::calendar {

RealDay RealDayOfWholeText(std::string_view text) { return base::SplitDate(text); }

RealDay RealDayOfText(std::string_view date) {
  return RealDayOfWholeText(date.substr(std::min<std::size_t>(3, date.size())));
}

namespace {

// Days of the year are counted without the leap day: 1 (1 January) .. 365 (31 December).
// January to June: 31 + 28 + 31 + 30 + 31 + 30 days; 1 July is day 182.
constexpr int kDaysBeforeJuly = 181;
// Before July 1996 the afternoon of 21 June, the summer solstice (day 172), is 2 × 172 and
// becomes 1 PRA: 366 − 344.
constexpr int kSolsticeShift = 22;
// The morning of 1 July, the middle of the year (day 182), is 2 × 182 − 1 before July 1996 and
// becomes 1 PRA: 366 − 363 (and so does 1 July from then on: 182 + 181 + 3 = 366).
constexpr int kMidyearShift = 3;
// The Aventurian Bote counts every month as 30 days, a 31st as the 30th: 12 × 30.
constexpr int kBoteYear = 360;
constexpr int kBoteMonth = 30;

// UmrechnungVersatz, inline in the conversions: a calendar converts each half of each day.
inline int Versatz(const RealDay& r, bool morning, int k) {
  // The day of the year: 1 .. 365.
  const int days = TageVorMonat(r.month, r.year, false) + r.day;
  // Before July 1996 two Aventurian days a real day, the morning first: 1 + k .. 730 + k. From
  // then on one a day, 181 further, so that 1 July 1996 (182 + 181) follows the afternoon of
  // 30 June (2 × 181): 182 + k .. 546 + k.
  const int v =
      VorJuli1996(r.month, r.year) ? days * 2 + k - (morning ? 1 : 0) : days + kDaysBeforeJuly + k;
  // Folded into the Aventurian year: 1 .. 365.
  return NormTag(v);
}

}  // namespace

int UmrechnungVersatz(const RealDay& r, bool morning, int k) { return Versatz(r, morning, k); }

int AufJahresbeginn(const RealDay& date, bool morning) { return Versatz(date, morning, 0); }

int AufSonnenwende(const RealDay& date, bool morning) {
  return NormTag(Versatz(date, morning, 0) + kSolsticeShift);
}

int AufJahresmitte(const RealDay& date, bool morning) {
  return Versatz(date, morning, kMidyearShift);
}

int NachAventurischemBoten(const RealDay& r, bool morning) {
  // The day of the month: 1 .. 30.
  const int d = r.day == 31 ? kBoteMonth : r.day;
  // Aventurian days a real day: 2 before July 1996, 1 from then on.
  const int f = VorJuli1996(r.month, r.year) ? 2 : 1;
  // Before July 1996 the afternoon of the real day: 2 .. 720, each half-year a year. From then
  // on half a year further, so that 1 July 1996 (181 + 180) follows 30 June (2 × 180): 181 ..
  // 540.
  int v = f * d + f * (r.month - 1) * kBoteMonth + (2 - f) * kBoteYear / 2;
  // Folded into the Bote's year: 1 .. 360, no Nameless Day.
  if (v > kBoteYear) v -= kBoteYear;
  // The morning comes first: 1 .. 359.
  if (f == 2 && morning) --v;
  return NormTag(v);
}

Conversion ConversionNumber(int n) {
  switch (n) {
    case 1:
      return AufJahresbeginn;
    case 2:
      return AufSonnenwende;
    case 3:
      return AufJahresmitte;
    case 4:
      return NachAventurischemBoten;
    default:
      return nullptr;
  }
}

int NumberOfConversion(Conversion conversion) {
  for (int n = 1; n <= kUmrechnungen; ++n) {
    if (conversion != nullptr && ConversionNumber(n) == conversion) return n;
  }
  return 0;
}

int AvTagVonDatum(std::string_view date, bool morning, Conversion conversion) {
  return conversion(RealDayOfText(date), morning);
}

}  // namespace nimbo::calendar

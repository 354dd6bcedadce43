#include "calendar/conversion.h"

#include <algorithm>

#include "base/dates.h"
#include "calendar/day_of_year.h"
#include "calendar/gregorian.h"

namespace nimbo::calendar {

Conversion Umrechnung = AufSonnenwende;

RealDay RealDayOfWholeText(std::string_view text) {
  const base::SplitDateResult d = base::SplitDate(text);
  return {d.day, d.month, d.year};
}

RealDay RealDayOfText(std::string_view date) {
  return RealDayOfWholeText(date.substr(std::min<std::size_t>(3, date.size())));
}

namespace {

// UmrechnungVersatz, inline in the conversions: a calendar converts each half of each day.
inline int Versatz(const RealDay& r, bool morning, int k) {
  const int days = TageVorMonat(r.month, r.year, false) + r.day;
  const int v = VorJuli1996(r.month, r.year) ? days * 2 + k - (morning ? 1 : 0) : days + 181 + k;
  return NormTag(v);
}

}  // namespace

int UmrechnungVersatz(const RealDay& r, bool morning, int k) { return Versatz(r, morning, k); }

int AufJahresbeginn(const RealDay& date, bool morning) { return Versatz(date, morning, 0); }

int AufSonnenwende(const RealDay& date, bool morning) {
  return NormTag(Versatz(date, morning, 0) + 22);
}

int AufJahresmitte(const RealDay& date, bool morning) { return Versatz(date, morning, 3); }

int NachAventurischemBoten(const RealDay& r, bool morning) {
  const int d = r.day == 31 ? 30 : r.day;
  const int f = VorJuli1996(r.month, r.year) ? 2 : 1;
  int v = f * d + f * (r.month - 1) * 30 + (2 - f) * 180;
  if (v > 360) v -= 360;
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

int AvTagVonDatum(std::string_view date, bool morning) {
  return Umrechnung(RealDayOfText(date), morning);
}

}  // namespace nimbo::calendar

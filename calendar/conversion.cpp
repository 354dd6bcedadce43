#include "calendar/conversion.h"

#include "base/dates.h"
#include "calendar/day_of_year.h"
#include "calendar/gregorian.h"

namespace nimbo::calendar {
namespace {

// The date after its weekday: the first three characters are dropped.
base::SplitDateResult RealDate(std::string_view date) {
  return base::SplitDate(date.substr(std::min<std::size_t>(3, date.size())));
}

}  // namespace

Conversion AvTagVonDatum = AufSonnenwende;

bool VorJuli1996(int m, int y) { return y < 1996 || (y == 1996 && m < 7); }

int UmrechnungVersatz(std::string_view date, bool morning, int k) {
  const base::SplitDateResult r = RealDate(date);
  const int days = TageVorMonat(r.month, r.year, false) + r.day;
  const int v = VorJuli1996(r.month, r.year) ? days * 2 + k - (morning ? 1 : 0) : days + 181 + k;
  return NormTag(v);
}

int AufJahresbeginn(std::string_view date, bool morning) {
  return UmrechnungVersatz(date, morning, 0);
}

int AufSonnenwende(std::string_view date, bool morning) {
  return NormTag(UmrechnungVersatz(date, morning, 0) + 22);
}

int AufJahresmitte(std::string_view date, bool morning) {
  return UmrechnungVersatz(date, morning, 3);
}

int NachAventurischemBoten(std::string_view date, bool morning) {
  const base::SplitDateResult r = RealDate(date);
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

}  // namespace nimbo::calendar

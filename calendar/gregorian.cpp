#include "calendar/gregorian.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/clock.h"

namespace nimbo::calendar {
namespace {

constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<int, 12> kDaysBefore = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr std::array<std::string_view, 8> kWeekdays = {"??", "Mo", "Di", "Mi",
                                                       "Do", "Fr", "Sa", "So"};
constexpr std::array<std::string_view, 5> kMoonSigns = {" ", "N", "Z", "V", "A"};

// The moon's age at the start of the year by the golden number n = y mod 19 + 1, at index n mod
// 19 (0 .. 18), for 1700..1899: 11 × (n − 1) mod 30, eleven days more each year of the cycle.
constexpr std::array<int, 19> kEpactsA = {18, 0,  11, 22, 3,  14, 25, 6,  17, 28,
                                          9,  20, 1,  12, 23, 4,  15, 26, 7};
// For 1900..2199 a day less, (11 × (n − 1) − 1) mod 30: 1900 had no leap day, the moon kept on.
constexpr std::array<int, 19> kEpactsB = {17, 29, 10, 21, 2,  13, 24, 5,  16, 27,
                                          8,  19, 0,  11, 22, 3,  14, 25, 6};

constexpr double kSynodicMonth = 29.51223565;

int ClampMonth(int m) { return std::clamp(m, 1, 12); }

// The rest after subtracting step as often as it fits.
double Reduced(double value, double step) {
  while (value >= step) value -= step;
  return value;
}

}  // namespace

bool IstSchaltjahr(int y) { return y % 100 == 0 ? (y / 100) % 4 == 0 : y % 4 == 0; }

int MonatsLaenge(int m, int y, bool with_leap) {
  m = ClampMonth(m);
  return m == 2 && with_leap && IstSchaltjahr(y) ? 29 : kMonthDays[m - 1];
}

int TageVorMonat(int m, int y, bool with_leap) {
  m = ClampMonth(m);
  return kDaysBefore[m - 1] + (with_leap && m > 2 && IstSchaltjahr(y) ? 1 : 0);
}

int GregWochentag(int d, int m, int y) {
  if (y < 1600) return 0;
  // The weekday of the month's first day, 0 = Monday; a calendar asks for one month a month.
  static int cached_year = 0;
  static int cached_month = 0;
  static int first = 0;
  if (y != cached_year || m != cached_month) {
    first = (platform::Weekday(y, ClampMonth(m), 1) + 6) % 7;
    cached_year = y;
    cached_month = m;
  }
  return ((first + d - 1) % 7 + 7) % 7 + 1;
}

std::string_view GregWochentagText(int weekday) {
  return kWeekdays[static_cast<std::size_t>(std::clamp(weekday, 0, 7))];
}

int ErdMondphase(int d, int m, int y) {
  if (y < 1700 || y > 2199) return 0;
  // The index of the golden number: (y mod 19 + 1) mod 19.
  const int g = (y + 1) % 19;
  const int e = y < 1900 ? kEpactsA[g] : kEpactsB[g];
  const int n = TageVorMonat(m, y, true) + d + e;
  const double r = std::round(Reduced(n, kSynodicMonth));
  const double quarter = kSynodicMonth / 4;
  if (std::round(Reduced(r, quarter)) > 1) return 0;
  int times = 0;
  for (double rest = r; rest >= quarter; rest -= quarter) ++times;
  return times + 1;
}

std::string_view ErdMondZeichen(int p) {
  return p >= 1 && p <= 4 ? kMoonSigns[static_cast<std::size_t>(p)] : " ";
}

}  // namespace nimbo::calendar

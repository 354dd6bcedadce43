#include "calendar/gregorian.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "base/dates.h"
#include "platform/civil_date.h"

namespace nimbo::calendar {
namespace {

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
constexpr double Reduced(double value, double step) {
  while (value >= step) value -= step;
  return value;
}

// The nearest whole number, halves away from zero; exact, because the part after the point of a
// double this small is exact.
constexpr double Rounded(double value) {
  const auto whole = static_cast<double>(static_cast<std::int64_t>(value));
  const double part = value - whole;
  if (part >= 0.5) return whole + 1;
  if (part <= -0.5) return whole - 1;
  return whole;
}

constexpr int PhaseOfCount(int count) {
  const double r = Rounded(Reduced(count, kSynodicMonth));
  const double quarter = kSynodicMonth / 4;
  if (Rounded(Reduced(r, quarter)) > 1) return 0;
  int times = 0;
  for (double rest = r; rest >= quarter; rest -= quarter) ++times;
  return times + 1;
}

// The phases of every count a real day can have (the last day of a leap year with the greatest
// epact), worked out by the compiler.
constexpr int kCounts = 335 + 31 + 29 + 1;
constexpr std::array<std::uint8_t, kCounts> kPhases = [] {
  std::array<std::uint8_t, kCounts> phases{};
  for (int n = 0; n < kCounts; ++n) phases[static_cast<std::size_t>(n)] = PhaseOfCount(n);
  return phases;
}();

}  // namespace

int GregWochentag(int d, int m, int y) {
  if (y < 1600) return 0;
  return platform::WeekdayOfDays(platform::DaysFromCivil({y, ClampMonth(m), 1}) + d - 1);
}

std::string_view GregWochentagText(int weekday) {
  return base::kWochentage[static_cast<std::size_t>(std::clamp(weekday, 0, 7))];
}

std::optional<int> MoonCountBase(int m, int y) {
  if (y < 1700 || y > 2199) return std::nullopt;
  // The index of the golden number: (y mod 19 + 1) mod 19.
  const int g = (y + 1) % 19;
  return TageVorMonat(m, y, true) + (y < 1900 ? kEpactsA[g] : kEpactsB[g]);
}

int MoonPhaseOfCount(int count) {
  if (count >= 0 && count < kCounts) return kPhases[static_cast<std::size_t>(count)];
  return PhaseOfCount(count);
}

int ErdMondphase(int d, int m, int y) {
  const std::optional<int> base = MoonCountBase(m, y);
  return base ? MoonPhaseOfCount(*base + d) : 0;
}

std::string_view ErdMondZeichen(int p) {
  return p >= 1 && p <= 4 ? kMoonSigns[static_cast<std::size_t>(p)] : " ";
}

}  // namespace nimbo::calendar

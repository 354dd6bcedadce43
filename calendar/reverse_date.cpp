#include "calendar/reverse_date.h"

#include <algorithm>
#include <tuple>

#include "calendar/calendar_lines.h"
#include "calendar/gregorian.h"
#include "calendar/reckoning.h"

// Why learning two template years is enough, so that no real day is missed:
//
// 1. Within one era (before July 1996 and from then on) a conversion's day of the year depends
//    on the month, the day and the half only, never on the year: the conversions count the days
//    of the year without the leap day, or take month and day as they are. So in every year of an
//    era the days (and halves) that give a day of the year are among those that give it in one
//    leap year of that era, which has every month and day, 29 February included.
// 2. For one such day and half, the Hal year counted without the gap of year 0 grows by the same
//    amount with every real year (two before July 1996, one from then on): it is the real year
//    times that rise plus a term of month, half and day of the year. Its value in the template
//    year and four years later give the only real year in which the day can have the Hal year
//    asked for; where the difference does not divide, there is none.
// 3. Every candidate is then converted forward and taken only when it gives the day asked for,
//    so that every answer has that day whatever the reasoning above.
//
// The property tests walk every real day of six centuries under all four conversions.

namespace nimbo::calendar {
namespace {

// Leap years of the two eras: the template years whose days are learnt.
constexpr int kDoubleTimeTemplate = 1604;
constexpr int kSingleTimeTemplate = 2000;
// Real years beyond which a candidate is not converted: far outside the calendar either way.
constexpr long long kFarthestYear = 99999;

long long CountedYear(int h) { return h < 0 ? h + 1 : h; }

// The morning before the afternoon.
bool ByTime(const RealHalf& a, const RealHalf& b) {
  return std::make_tuple(a.day, !a.morning) < std::make_tuple(b.day, !b.morning);
}

}  // namespace

AvTag AvTagOf(Conversion conversion, const RealDay& day, bool morning) {
  const int doy = conversion(day, morning);
  const int h = HalJahr(day, doy);
  return {h, doy};
}

ReverseDate::ReverseDate(Conversion conversion) : conversion_(conversion) {
  Learn(kDoubleTimeTemplate, true);
  Learn(kSingleTimeTemplate, false);
  std::ranges::sort(entries_, {}, &Entry::doy);
}

void ReverseDate::Learn(int template_year, bool double_time) {
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= MonatsLaenge(month, template_year, true); ++day) {
      for (const bool morning : {true, false}) {
        if (!morning && !double_time) continue;
        const AvTag there = AvTagOf(conversion_, {template_year, month, day}, morning);
        const AvTag later = AvTagOf(conversion_, {template_year + kRiseYears, month, day}, morning);
        entries_.push_back({there.doy, month, day, morning, double_time,
                            CountedYear(there.hal_jahr),
                            CountedYear(later.hal_jahr) - CountedYear(there.hal_jahr)});
      }
    }
  }
}

RealHalves ReverseDate::Find(const AvTag& asked) const {
  RealHalves found;
  bool before = false;
  bool after = false;
  const auto first = std::partition_point(entries_.begin(), entries_.end(),
                                          [&](const Entry& e) { return e.doy < asked.doy; });
  for (auto it = first; it != entries_.end() && it->doy == asked.doy; ++it) {
    const Entry& entry = *it;
    const long long steps = (CountedYear(asked.hal_jahr) - entry.counted_year) * kRiseYears;
    if (entry.rise <= 0 || steps % entry.rise != 0) continue;
    const long long year =
        (entry.double_time ? kDoubleTimeTemplate : kSingleTimeTemplate) + steps / entry.rise;
    if (year < 1 || year > kFarthestYear) {
      (year < 1 ? before : after) = true;
      continue;
    }
    const RealDay day{static_cast<int>(year), entry.month, entry.day};
    if (day.day > MonatsLaenge(day.month, day.year, true) ||
        VorJuli1996(day.month, day.year) != entry.double_time ||
        !(AvTagOf(conversion_, day, entry.morning) == asked)) {
      continue;
    }
    if (day < kFirstRealDay) {
      before = true;
    } else if (kLastRealDay < day) {
      after = true;
    } else {
      found.halves.push_back({day, entry.morning});
    }
  }
  std::ranges::sort(found.halves, ByTime);
  using Outcome = RealHalves::Outcome;
  found.outcome = !found.halves.empty() ? Outcome::kFound
                  : before              ? Outcome::kBeforeFirst
                  : after               ? Outcome::kAfterLast
                                        : Outcome::kNone;
  return found;
}

}  // namespace nimbo::calendar

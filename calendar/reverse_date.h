// The real days on which an Aventurian day of a year falls under a conversion: the conversion
// turned round, so that both directions agree.
#pragma once

#include <vector>

#include "calendar/conversion.h"

namespace nimbo::calendar {

// An Aventurian day of the year (1..365) and its year after Hal.
struct AvTag {
  int hal_jahr = 0;
  int doy = 0;
  friend bool operator==(const AvTag&, const AvTag&) = default;
};

// A real day and, before July 1996, its half; from then on morning is always true.
struct RealHalf {
  RealDay day;
  bool morning = true;
  friend bool operator==(const RealHalf&, const RealHalf&) = default;
};

// The Aventurian day of a real day (or half) under a conversion.
AvTag AvTagOf(Conversion conversion, const RealDay& day, bool morning);

// The real days that the calendar knows.
inline constexpr RealDay kFirstRealDay{1600, 1, 1};
inline constexpr RealDay kLastRealDay{9999, 12, 31};

struct RealHalves {
  enum class Outcome {
    kFound,
    kNone,         // no real day falls on it
    kBeforeFirst,  // it falls before kFirstRealDay
    kAfterLast,    // it falls after kLastRealDay
  };
  Outcome outcome = Outcome::kNone;
  std::vector<RealHalf> halves;  // in the order of time, when found
};

// The lookup for one conversion; it learns the conversion once, from the conversion itself.
class ReverseDate {
 public:
  explicit ReverseDate(Conversion conversion);

  RealHalves Find(const AvTag& day) const;

 private:
  // A day (or half) of a template year of one era, and the Hal year it gets there.
  struct Entry {
    int doy;
    int month, day;
    bool morning;
    bool double_time;
    long long counted_year;  // the Hal year counted without the gap of year 0
    long long rise;          // how much that count grows in kRiseYears real years
  };
  static constexpr int kRiseYears = 4;

  void Learn(int template_year, bool double_time);

  Conversion conversion_;
  std::vector<Entry> entries_;  // by day of the year
};

}  // namespace nimbo::calendar
